// The profile functions over a temporary configuration home.

#include "platform/wnd/app.h"
#include "tests/support/file_modes_honoured.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <iterator>
#include <memory>
#include <pwd.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/un.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

class ProfileTest : public QObject {
    Q_OBJECT

private:
    // What stands where the store is before a save.
    enum class Hostile {
        None,
        PlantedLink,   // "MyOrba.conf.new" is a link to another file
        StaleNew,      // "MyOrba.conf.new" is a file left by a crash
        LinkedStore,   // the store is a relative link to a private file elsewhere
        PrivateMode,   // the store is at 0600
        GroupMode,     // the store is at 0640
        ReadOnly,      // the player made the store read-only
        ByteOrderMark, // an editor put the UTF-8 mark at the start
    };

    // Owns the directory tree; destroying it deletes whatever a test left there.
    std::unique_ptr<QTemporaryDir> m_home;
    std::unique_ptr<CWinApp> m_app;

    // The test's own idea of the path: the registry key names the directory and the application
    // name the file. It is worked out apart from ProfileStore, so a store that went elsewhere
    // would fail the checks on this file.
    QString StoreFile() const { return m_home->path() + QStringLiteral("/Orba_2004/MyOrba.conf"); }

    // Overwrites the file in place, past the profile code, as an editor would. A failing QVERIFY
    // returns from this helper only; the calling test runs on, though it is already marked as
    // failed.
    void WriteStoreFile(const QByteArray& bytes) {
        QDir().mkpath(m_home->path() + QStringLiteral("/Orba_2004"));
        QFile file(StoreFile());
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }
    QByteArray StoreBytes() const { return StoreBytesAt(StoreFile()); }
    // A file that cannot be opened gives the same empty array as an empty file, so comparisons
    // should expect some content.
    static QByteArray StoreBytesAt(const QString& path) {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    static bool WriteFile(const QString& path, const QByteArray& bytes) {
        QFile file(path);
        return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
    }
    // chmod sets the exact bits, whereas the mode of a newly created file depends on the umask.
    static bool SetMode(const QString& path, mode_t mode) {
        return ::chmod(QFile::encodeName(path).constData(), mode) == 0;
    }

    // Sets up the store for the case with the table "HeroName1=Li, HeroPoint1=3"; the file
    // that holds the table.
    QString Plant(Hostile hostile, const QString& victim) {
        const QByteArray table = "[MyOrba]\nHeroName1=Li\nHeroPoint1=3\n";
        WriteStoreFile(hostile == Hostile::ByteOrderMark ? "\xEF\xBB\xBF" + table : table);
        // Fixes the starting mode, so that the modes expected later do not vary with the umask of
        // whoever runs the test.
        SetMode(StoreFile(), 0644);
        switch (hostile) {
        case Hostile::PlantedLink:
            // The first argument is what the link points to: "MyOrba.conf.new" leads to the
            // victim, and a writer that opened it without care for links would overwrite the
            // victim's text.
            QFile::link(victim, StoreFile() + ".new");
            break;
        case Hostile::StaleNew:
            WriteFile(StoreFile() + ".new", "[MyOrba]\nHeroPoint1=1\n");
            break;
        case Hostile::LinkedStore: {
            const QString target = m_home->path() + "/dotfiles/MyOrba.conf";
            QDir().mkpath(m_home->path() + "/dotfiles");
            QFile::rename(StoreFile(), target);
            SetMode(target, 0600);
            // The relative target is resolved from the link's own directory, so
            // Orba_2004/../dotfiles/MyOrba.conf is the file moved just above. The function returns
            // that file, since its mode, contents and ".new" sibling are the ones to check.
            QFile::link("../dotfiles/MyOrba.conf", StoreFile());
            return target;
        }
        case Hostile::PrivateMode:
            SetMode(StoreFile(), 0600);
            break;
        case Hostile::GroupMode:
            SetMode(StoreFile(), 0640);
            break;
        case Hostile::ReadOnly:
            SetMode(StoreFile(), 0444);
            break;
        case Hostile::None:
        case Hostile::ByteOrderMark:
            break;
        }
        return StoreFile();
    }

    // Texts that meet a special rule of the INI format: commas make lists, outer blanks are
    // trimmed unless quoted, a leading "@" marks a typed value, and quotes, backslashes and
    // control characters need escapes. Both directions, store to QSettings and back, use the same
    // rows.
    static void AddTrickyTexts() {
        QTest::addColumn<QString>("text");
        QTest::newRow("plain") << QStringLiteral("PC-1");
        QTest::newRow("chinese") << QStringLiteral("张三");
        QTest::newRow("empty") << QString();
        QTest::newRow("comma and blanks") << QStringLiteral(" a, b ");
        QTest::newRow("at sign") << QStringLiteral("@Variant(x)");
        QTest::newRow("quotes and backslash") << QStringLiteral("say \"hi\" \\");
        QTest::newRow("ends in backslash") << QStringLiteral("x\\");
        // A control character written as a hexadecimal escape would swallow the hex digits after
        // it, so \x1 followed by "cafe" needs care from the writer. The literal is split for the
        // same reason: C++ would otherwise read \x01cafe as one escape.
        QTest::newRow("controls then hex") << QStringLiteral("a\tb\x01"
                                                             "cafe\n");
        QTest::newRow("ini punctuation") << QStringLiteral("x=y;z #[1]");
    }

private slots:
    // Qt Test calls this before each data row, not just once for a test function, so rows cannot
    // build on each other.
    void init() {
        m_home = std::make_unique<QTemporaryDir>();
        QVERIFY(m_home->isValid());
        qputenv("XDG_CONFIG_HOME", m_home->path().toLocal8Bit());
        m_app = std::make_unique<CWinApp>("MyOrba");
        m_app->SetRegistryKey("Orba_2004");
    }
    // The application goes first, while its configuration directory still exists. XDG_CONFIG_HOME
    // keeps naming the deleted directory until the next init() replaces it.
    void cleanup() {
        m_app.reset();
        m_home.reset();
    }

    void missingValuesGiveTheDefaults() {
        QCOMPARE(m_app->GetProfileString("MyOrba", "HeroName1", "PC-1"), std::string("PC-1"));
        QCOMPARE(m_app->GetProfileString("MyOrba", "HeroName1"), std::string());
        QCOMPARE(m_app->GetProfileInt("MyOrba", "HeroPoint1", 0), 0);
        QCOMPARE(m_app->GetProfileInt("MyOrba", "HeroPoint1", -3), -3);
        // Reading must not create the store as a side effect.
        QVERIFY(!QFile::exists(StoreFile()));
    }

    void storedTextComesBackAsWritten_data() {
        QTest::addColumn<QString>("name");
        QTest::newRow("chinese") << QStringLiteral("张三");
        // An empty stored value differs from a missing one: the read below passes "PC-1" as the
        // default and must still get an empty string.
        QTest::newRow("empty, not the default") << QString();
        QTest::newRow("comma") << QStringLiteral("a, b");
        QTest::newRow("ini punctuation") << QStringLiteral("x=y;z [1] \"q\"");
        QTest::newRow("blanks kept") << QStringLiteral("  spaced  ");
    }
    void storedTextComesBackAsWritten() {
        QFETCH(QString, name);
        const std::string text = name.toStdString();
        QVERIFY(m_app->WriteProfileString("MyOrba", "HeroName1", text.c_str()));
        QCOMPARE(m_app->GetProfileString("MyOrba", "HeroName1", "PC-1"), text);
        QVERIFY(QFile::exists(StoreFile()));
    }

    // Keys are escaped in the file; each comes back as the key it was written under.
    void keysComeBackAsWritten_data() {
        QTest::addColumn<QString>("key");
        QTest::newRow("plain") << QStringLiteral("HeroName1");
        QTest::newRow("chinese") << QStringLiteral("名字");
        QTest::newRow("slash and blank") << QStringLiteral("a/b c");
        QTest::newRow("zero-width no-break space") << QStringLiteral("HeroNam\uFEFFe1");
        QTest::newRow("outside the basic plane") << QStringLiteral("k\U0001F600");
    }
    void keysComeBackAsWritten() {
        QFETCH(QString, key);
        const std::string name = key.toStdString();
        QVERIFY(m_app->WriteProfileString("MyOrba", name.c_str(), "v"));
        QCOMPARE(m_app->Profile().ReadSection("MyOrba"), (ProfileEntries{{name, "v"}}));
    }

    void numbersComeBackAsWritten() {
        // Both ends of the int range are covered; the lowest is written as a subtraction because
        // 2147483648 does not fit an int. The default of 1 in the read is none of these values, so
        // a lost entry cannot pass for a stored one.
        for (int value : {0, -5, 2147483647, -2147483647 - 1}) {
            QVERIFY(m_app->WriteProfileInt("MyOrba", "HeroPoint1", value));
            QCOMPARE(m_app->GetProfileInt("MyOrba", "HeroPoint1", 1), value);
        }
        // Sections are separate.
        QCOMPARE(m_app->GetProfileInt("Other", "HeroPoint1", 9), 9);
    }

    void numberStoredAsText_data() {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<int>("read");
        QTest::newRow("digits") << "1234" << 1234;
        QTest::newRow("blanks around") << " 77 " << 77;
        QTest::newRow("negative") << "-12" << -12;
        // The whole text has to be a decimal number. A parser that stopped at the first letter
        // would give 12 here and 0 for "0x10", instead of the default -1 that the test passes.
        QTest::newRow("trailing letters") << "12abc" << -1;
        QTest::newRow("empty") << "" << -1;
        // Beyond the int range the default comes back, not a clipped or wrapped number.
        QTest::newRow("too large") << "99999999999" << -1;
        QTest::newRow("hexadecimal") << "0x10" << -1;
    }
    void numberStoredAsText() {
        QFETCH(QString, stored);
        QFETCH(int, read);
        const std::string text = stored.toStdString();
        QVERIFY(m_app->WriteProfileString("MyOrba", "HeroPoint3", text.c_str()));
        QCOMPARE(m_app->GetProfileInt("MyOrba", "HeroPoint3", -1), read);
    }

    void garbageFileGivesDefaultsAndCanBeWrittenAgain() {
        // The step of 37 is odd, so 512 bytes run through all 256 byte values exactly twice,
        // starting 11, 48, 85. Line ends, brackets, quotes and invalid UTF-8 are thus included,
        // and the file is the same in each run.
        QByteArray garbage;
        for (int i = 0; i < 512; ++i)
            garbage.append(char((i * 37 + 11) & 0xFF));
        WriteStoreFile(garbage);
        QCOMPARE(m_app->GetProfileString("MyOrba", "HeroName1", "PC-1"), std::string("PC-1"));
        QCOMPARE(m_app->GetProfileInt("MyOrba", "HeroPoint1", 0), 0);
        QVERIFY(m_app->WriteProfileString("MyOrba", "HeroName1", "李四"));
        QCOMPARE(m_app->GetProfileString("MyOrba", "HeroName1", "PC-1"), std::string("李四"));
    }

    void handEditedFileIsRead() {
        WriteStoreFile("[MyOrba]\nHeroName2=Wang, Wu\nHeroPoint2=300\n");
        // An unquoted comma separates list items and the blank after it is dropped, so "Wang, Wu"
        // reads as two items joined by a bare comma. Text stored through WriteProfileString keeps
        // its blank, as the "comma" row of storedTextComesBackAsWritten shows.
        QCOMPARE(m_app->GetProfileString("MyOrba", "HeroName2", "PC-1"), std::string("Wang,Wu"));
        QCOMPARE(m_app->GetProfileInt("MyOrba", "HeroPoint2", 0), 300);
    }

    // The file stays one that QSettings reads and writes alike.
    void qtReadsWhatIsWritten_data() { AddTrickyTexts(); }
    void qtReadsWhatIsWritten() {
        QFETCH(QString, text);
        QVERIFY(m_app->WriteProfileString("MyOrba", "HeroName1", text.toUtf8().constData()));
        QSettings settings(StoreFile(), QSettings::IniFormat);
        QCOMPARE(settings.value(QStringLiteral("MyOrba/HeroName1")).toString(), text);
        QCOMPARE(settings.status(), QSettings::NoError);
    }
    void whatQtWritesIsRead_data() { AddTrickyTexts(); }
    void whatQtWritesIsRead() {
        QFETCH(QString, text);
        {
            // The inner block matters: QSettings may hold its changes back until it is destroyed,
            // and the file has to be complete before the application reads it.
            QDir().mkpath(m_home->path() + QStringLiteral("/Orba_2004"));
            QSettings settings(StoreFile(), QSettings::IniFormat);
            settings.setValue(QStringLiteral("MyOrba/HeroName1"), text);
            // Names need escapes too. Qt takes the part before the first slash as the section, so
            // this is key "key/sub" in section "My Orba", with the blank and the inner slash
            // encoded in the file.
            settings.setValue(QStringLiteral("My Orba/key/sub"), 5);
        }
        QCOMPARE(m_app->GetProfileString("MyOrba", "HeroName1", "PC-1"), text.toStdString());
        QCOMPARE(m_app->GetProfileInt("My Orba", "key/sub", 0), 5);
    }

    // A value another process stored reads at once, even when the file keeps its size and
    // its modification time (two saves within one tick of the file system's clock).
    void replacedFileReadsAfresh() {
        // Both versions of the file have the same length, as 1111 and 2222 have four digits each.
        WriteStoreFile("[MyOrba]\nHeroPoint1=1111\n");
        struct stat before {};
        QCOMPARE(::stat(QFile::encodeName(StoreFile()).constData(), &before), 0);
        QCOMPARE(m_app->GetProfileInt("MyOrba", "HeroPoint1", 0), 1111);
        WriteStoreFile("[MyOrba]\nHeroPoint1=2222\n");
        // Puts the old times back after the rewrite. The file was rewritten in place, so path,
        // size and modification time now all match the first version, and a cache that relied on
        // them would still answer 1111.
        const struct timespec times[2] = {before.st_atim, before.st_mtim};
        QCOMPARE(::utimensat(AT_FDCWD, QFile::encodeName(StoreFile()).constData(), times, 0), 0);
        QCOMPARE(m_app->GetProfileInt("MyOrba", "HeroPoint1", 0), 2222);
        // A write merges into what the file holds now. Had it started from values remembered from
        // the first read, it would put 1111 back.
        QVERIFY(m_app->WriteProfileString("MyOrba", "HeroName1", "x"));
        QCOMPARE(m_app->GetProfileInt("MyOrba", "HeroPoint1", 0), 2222);
    }

    // Values that hold serialised objects are not decoded: they read as missing.
    void serialisedObjectsAreNotText() {
        // Only @Variant and @Invalid fall back to the default. @ByteArray(Li) is plain text in a
        // wrapper and reads as "Li", and a doubled "@" stands for a single one, so "@@Wu" reads as
        // "@Wu".
        WriteStoreFile("[MyOrba]\nHeroPoint1=@Variant(\\0\\0\\0\\x2\\0\\0\\0\\0\\x5)\n"
                       "HeroName1=@Invalid()\nHeroName2=@ByteArray(Li)\nHeroName3=@@Wu\n");
        QCOMPARE(m_app->GetProfileInt("MyOrba", "HeroPoint1", -1), -1);
        QCOMPARE(m_app->GetProfileString("MyOrba", "HeroName1", "PC-1"), std::string("PC-1"));
        QCOMPARE(m_app->GetProfileString("MyOrba", "HeroName2", "PC-1"), std::string("Li"));
        QCOMPARE(m_app->GetProfileString("MyOrba", "HeroName3", "PC-1"), std::string("@Wu"));
    }

    // A write keeps every readable entry, other sections included, and drops the rest.
    void writeKeepsReadableEntries() {
        // Mixes lines with no key and value, a section header that is never closed and bytes that
        // are not UTF-8 with good entries. HeroName1 and HeroPoint1 stand on either side of a bad
        // line, so the reader must carry on after it within the same section.
        WriteStoreFile("junk line\n[Other]\nkeep=@Variant(\\0)\n\xff\xfe[MyOrba\n"
                       "[MyOrba]\nHeroName1=Zhao\n\x01\x02 no equals\nHeroPoint1=12\n");
        QVERIFY(m_app->WriteProfileInt("MyOrba", "HeroPoint2", 7));
        QCOMPARE(m_app->GetProfileString("MyOrba", "HeroName1", "PC-1"), std::string("Zhao"));
        QCOMPARE(m_app->GetProfileInt("MyOrba", "HeroPoint1", 0), 12);
        QCOMPARE(m_app->GetProfileInt("MyOrba", "HeroPoint2", 0), 7);
        // An entry that reads as missing because of its type still counts as one to keep: its raw
        // text has to come through the write unchanged.
        QVERIFY(StoreBytes().contains("[Other]\nkeep=@Variant(\\0)\n"));
        QVERIFY(!StoreBytes().contains("junk"));
        QSettings settings(StoreFile(), QSettings::IniFormat);
        QCOMPARE(settings.value(QStringLiteral("MyOrba/HeroName1")).toString(), u"Zhao"_qs);
        QCOMPARE(settings.status(), QSettings::NoError);
    }

    // An edit sees the section as the file holds it; a declined edit writes nothing.
    void updateSectionEditsInOneWrite() {
        WriteStoreFile("[MyOrba]\nHeroPoint1=3\n");
        ProfileStore store = m_app->Profile();
        QVERIFY(store.UpdateSection("MyOrba", [](ProfileEntries& entries) {
            // Taken as a copy before the entry is overwritten, so the old "3" can move to
            // HeroPoint2 while HeroPoint1 becomes "4". at() throws if the edit was not given the
            // section's present contents.
            const std::string first = entries.at("HeroPoint1");
            entries["HeroPoint1"] = std::string("4");
            entries["HeroPoint2"] = first;
            return TRUE;
        }));
        QCOMPARE(store.ReadSection("MyOrba"),
                 (ProfileEntries{{"HeroPoint1", "4"}, {"HeroPoint2", "3"}}));
        const QByteArray before = StoreBytes();
        // The edit empties its map before it declines, which shows that the map is a working copy:
        // nothing done to it reaches the file unless the edit returns TRUE.
        QVERIFY(!store.UpdateSection("MyOrba", [](ProfileEntries& entries) {
            entries.clear();
            return FALSE;
        }));
        QCOMPARE(StoreBytes(), before);
        // A null key removes the whole section, not a single entry.
        QVERIFY(m_app->WriteProfileString("MyOrba", nullptr, nullptr));
        QVERIFY(store.ReadSection("MyOrba").empty());
    }

    // Over files made of INI fragments in any order, a write changes only what it writes:
    // every entry that read before reads the same afterwards, in every section.
    void writeKeepsEveryReadableEntryOfAnyFile() {
        // Pieces that open, close or break the syntax, so that random joins give half-finished
        // headers, unclosed quotes, cut escapes and repeated keys next to valid entries.
        static const char* const fragments[] = {
            "[MyOrba]\n", "[Other]\n", "[",  "]", "HeroName1", "HeroPoint1", "a",
            "=",          "\"",        "\\", ",", " ",         "\n",         "\r",
            "@",          "@Variant(", ")",  "%", "%U00e9",    "x",          "1",
            "\xff",       "\x01",      ";",  "#", "\\x4"};
        // A fixed seed makes the 300 files the same in each run, so a failing round can be
        // reproduced.
        quint32 state = 2004;
        for (int round = 0; round < 300; ++round) {
            QByteArray bytes;
            for (int k = 0; k < 40; ++k) {
                state = state * 214013u + 2531011u;
                // The upper half of the state picks the fragment, because the low bits of such a
                // generator repeat after short cycles. The first step gives 431413063, whose upper
                // half is 6582; modulo the 26 fragments that is 4, "HeroName1".
                bytes += fragments[(state >> 16) % std::size(fragments)];
            }
            WriteStoreFile(bytes);
            ProfileStore store = m_app->Profile();
            // What reads before the write is the yardstick, however odd it is. The test does not
            // say what a broken file should mean, only that the write leaves that meaning alone
            // apart from the one new key.
            ProfileEntries mine = store.ReadSection("MyOrba");
            const ProfileEntries other = store.ReadSection("Other");
            QVERIFY(m_app->WriteProfileString("MyOrba", "new", "v"));
            mine["new"] = std::string("v");
            QCOMPARE(store.ReadSection("MyOrba"), mine);
            QCOMPARE(store.ReadSection("Other"), other);
        }
    }

    // A failed write reports FALSE and leaves the file as it was (the sibling that the new
    // contents go to is in the way here, which stops root as well).
    void failedWriteKeepsTheFile() {
        WriteStoreFile("[MyOrba]\nHeroPoint1=3\n");
        // A directory stands where the new contents would be written. The "x" inside keeps it from
        // being removed as an empty one.
        QVERIFY(QDir().mkpath(StoreFile() + QStringLiteral(".new/x")));
        QVERIFY(!m_app->WriteProfileInt("MyOrba", "HeroPoint1", 9));
        QCOMPARE(StoreBytes(), QByteArray("[MyOrba]\nHeroPoint1=3\n"));
    }

    // An update that fails names the file and the system's reason; one that its edit declined
    // gives none.
    void failedUpdateSaysWhy_data() {
        // The suffix to the store file's name of a directory made where the store needs a file.
        QTest::addColumn<QString>("inTheWay");
        QTest::addColumn<QString>("reason");
        QTest::newRow("new contents") << ".new"
                                      << ".new: Is a directory";
        QTest::newRow("lock") << ".flock"
                              << ".flock: Is a directory";
        QTest::newRow("store file") << ""
                                    << ": Is a directory";
        QTest::newRow("declined") << "none" << QString();
    }
    void failedUpdateSaysWhy() {
        QFETCH(QString, inTheWay);
        QFETCH(QString, reason);
        if (inTheWay != "none")
            QVERIFY(QDir().mkpath(StoreFile() + inTheWay + "/x"));
        ProfileStore store = m_app->Profile();
        ProfileFailure said{ProfileFailure::Cause::Locked, "unchanged"};
        QVERIFY(!store.UpdateSection(
            "MyOrba", [&](ProfileEntries&) { return !reason.isEmpty(); }, &said));
        QCOMPARE(QString::fromStdString(said.text),
                 reason.isEmpty() ? "unchanged" : StoreFile() + reason);
    }

    // A configuration home the store's directory cannot be made in names that directory and
    // the real cause.
    void unmakeableDirectorySaysWhy_data() {
        QTest::addColumn<bool>("homeIsAFile");
        QTest::addColumn<QString>("reason");
        QTest::newRow("home is a file") << true << "Not a directory";
        QTest::newRow("read-only home") << false << "Permission denied";
    }
    void unmakeableDirectorySaysWhy() {
        QFETCH(bool, homeIsAFile);
        QFETCH(QString, reason);
        const QString home = m_home->path() + "/home";
        if (homeIsAFile) {
            QFile file(home);
            QVERIFY(file.open(QIODevice::WriteOnly));
        } else {
            QVERIFY(QDir().mkpath(home));
            QVERIFY(QFile::setPermissions(home, QFile::ReadOwner | QFile::ExeOwner));
        }
        qputenv("XDG_CONFIG_HOME", home.toLocal8Bit());
        const FileModesHonoured unprivileged;
        if (!homeIsAFile &&
            ::faccessat(AT_FDCWD, QFile::encodeName(home).constData(), W_OK, AT_EACCESS) == 0)
            QSKIP("this process writes into a read-only directory");
        ProfileFailure said;
        QVERIFY(!m_app->Profile().UpdateSection(
            "MyOrba", [](ProfileEntries&) { return TRUE; }, &said));
        QCOMPARE(QString::fromStdString(said.text), home + "/Orba_2004: " + reason);
        QFile::setPermissions(home, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }

    // Without HOME the home directory is the one the password database gives, never "/".
    void withoutHomeTheUsersHomeIsUsed() {
        const QByteArray home = qgetenv("HOME");
        qunsetenv("XDG_CONFIG_HOME");
        qunsetenv("HOME");
        const std::string path = m_app->Profile().FilePath();
        // Put back before the first check, since a failing check returns at once and would leave
        // later tests without HOME. XDG_CONFIG_HOME can stay unset because init() sets it again.
        qputenv("HOME", home);
        const passwd* user = ::getpwuid(::getuid());
        QVERIFY(user);
        QCOMPARE(QString::fromStdString(path),
                 QString::fromLocal8Bit(user->pw_dir) + "/.config/Orba_2004/MyOrba.conf");
    }

    // Files a player, an editor or another local user may leave where the store is. Every row
    // starts from the table "HeroName1=Li, HeroPoint1=3", saves HeroPoint1=9 and checks what
    // the store and the files around it hold afterwards.
    void hostileFilesAreSavedSafely_data() {
        QTest::addColumn<int>("hostile");
        QTest::addColumn<bool>("saved");
        QTest::addColumn<int>("mode"); // the store's mode afterwards
        QTest::addColumn<QString>("reason");
        QTest::newRow("plain file") << int(Hostile::None) << true << 0644 << QString();
        QTest::newRow("planted link as the new contents")
            << int(Hostile::PlantedLink) << true << 0644 << QString();
        QTest::newRow("stale new contents") << int(Hostile::StaleNew) << true << 0644 << QString();
        QTest::newRow("store kept as a link")
            << int(Hostile::LinkedStore) << true << 0600 << QString();
        QTest::newRow("private mode") << int(Hostile::PrivateMode) << true << 0600 << QString();
        QTest::newRow("group mode") << int(Hostile::GroupMode) << true << 0640 << QString();
        QTest::newRow("read-only store")
            << int(Hostile::ReadOnly) << false << 0444 << "Permission denied";
        QTest::newRow("byte-order mark")
            << int(Hostile::ByteOrderMark) << true << 0644 << QString();
    }
    void hostileFilesAreSavedSafely() {
        QFETCH(int, hostile);
        QFETCH(bool, saved);
        QFETCH(int, mode);
        QFETCH(QString, reason);
        const QString victim = m_home->path() + "/victim";
        QVERIFY(WriteFile(victim, "victim\n"));
        const QString target = Plant(Hostile(hostile), victim);
        const QByteArray table = StoreBytesAt(target);
        const FileModesHonoured unprivileged;
        if (Hostile(hostile) == Hostile::ReadOnly &&
            !FileModesHonoured::ReadOnlyHolds(QFile::encodeName(target).constData()))
            QSKIP("this process writes into a read-only file");

        ProfileFailure said;
        const BOOL stored = m_app->Profile().UpdateSection(
            "MyOrba",
            [](ProfileEntries& entries) {
                entries["HeroPoint1"] = "9";
                return TRUE;
            },
            &said);
        QCOMPARE(bool(stored), saved);
        QCOMPARE(QString::fromStdString(said.text),
                 reason.isEmpty() ? QString() : target + ": " + reason);
        QCOMPARE(m_app->GetProfileInt("MyOrba", "HeroPoint1", 0), saved ? 9 : 3);
        QCOMPARE(m_app->GetProfileString("MyOrba", "HeroName1", "PC"), std::string("Li"));
        if (!saved)
            QCOMPARE(StoreBytesAt(target), table);
        QCOMPARE(StoreBytesAt(victim), QByteArray("victim\n"));
        QCOMPARE(QFileInfo(StoreFile()).isSymLink(), Hostile(hostile) == Hostile::LinkedStore);
        QVERIFY(!QFileInfo::exists(target + ".new"));
        struct stat status {};
        QCOMPARE(::stat(QFile::encodeName(target).constData(), &status), 0);
        QCOMPARE(int(status.st_mode & 07777), mode);
        QSettings settings(StoreFile(), QSettings::IniFormat);
        QCOMPARE(settings.value(QStringLiteral("MyOrba/HeroPoint1")).toInt(), saved ? 9 : 3);
        QFile::setPermissions(target, QFile::ReadOwner | QFile::WriteOwner);
    }

    // What is no regular file in the store's place is refused, by readers and writers alike,
    // with the file and the reason: never opened for waiting (a FIFO without a writer would
    // hold the game for good), never read as a file (a device reads as empty), never renamed
    // over (a link to /dev/null, a common way to turn saving off, would replace the system's
    // /dev/null as root), and no lock file is made beside it.
    void whatIsNoRegularFileIsRefused_data() {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<bool>("linked"); // the store is a link to it
        QTest::addColumn<QString>("cause");
        QTest::newRow("a FIFO") << "fifo" << false << "Is a FIFO, not a regular file";
        QTest::newRow("a link to a FIFO") << "fifo" << true << "Is a FIFO, not a regular file";
        QTest::newRow("a link to a device node")
            << "device" << true << "Is a device, not a regular file";
        QTest::newRow("a socket") << "socket" << false << "Is a socket, not a regular file";
        QTest::newRow("a directory") << "directory" << false << "Is a directory";
    }
    void whatIsNoRegularFileIsRefused() {
        QFETCH(QString, kind);
        QFETCH(bool, linked);
        QFETCH(QString, cause);
        QDir().mkpath(m_home->path() + QStringLiteral("/Orba_2004"));
        const QString node = linked ? m_home->path() + "/node" : StoreFile();
        const QByteArray path = QFile::encodeName(node);
        mode_t type = S_IFIFO;
        if (kind == "fifo") {
            QCOMPARE(::mkfifo(path.constData(), 0644), 0);
        } else if (kind == "device") {
            type = S_IFCHR;
            // The null device's numbers; making a node needs the privilege, and a file system
            // mounted without "nodev" for it to be one.
            if (::mknod(path.constData(), S_IFCHR | 0666, makedev(1, 3)) != 0)
                QSKIP(qPrintable("mknod is refused here: " + QString(std::strerror(errno))));
        } else if (kind == "socket") {
            type = S_IFSOCK;
            const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
            sockaddr_un address{};
            address.sun_family = AF_UNIX;
            QVERIFY(std::size_t(path.size()) < sizeof address.sun_path);
            std::strcpy(address.sun_path, path.constData());
            QCOMPARE(::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
            ::close(fd);
        } else {
            type = S_IFDIR;
            QVERIFY(QDir().mkpath(node));
        }
        if (linked)
            QVERIFY(QFile::link(node, StoreFile()));

        ProfileFailure readFailure, saveFailure;
        QVERIFY(m_app->Profile().ReadSection("MyOrba", &readFailure).empty());
        QVERIFY(!m_app->Profile().UpdateSection(
            "MyOrba",
            [](ProfileEntries& entries) {
                entries["HeroPoint1"] = "9";
                return TRUE;
            },
            &saveFailure));
        const QString said = node + ": " + cause;
        QCOMPARE(QString::fromStdString(readFailure.text), said);
        QCOMPARE(QString::fromStdString(saveFailure.text), said);
        QCOMPARE(int(saveFailure.cause), int(ProfileFailure::Cause::Unwritable));
        struct stat status {};
        QCOMPARE(::lstat(path.constData(), &status), 0);
        QCOMPARE(status.st_mode & S_IFMT, type);
        QCOMPARE(QFileInfo(StoreFile()).isSymLink(), linked);
        QVERIFY(!QFileInfo::exists(node + ".flock"));
        QVERIFY(!QFileInfo::exists(node + ".new"));
    }

    // The base directory rules: XDG_CONFIG_HOME counts only as an absolute path; a relative
    // one would make the table follow the working directory.
    void configHomeFollowsTheBaseDirectoryRules_data() {
        QTest::addColumn<QString>("value");
        QTest::addColumn<bool>("used");
        QTest::newRow("absolute") << "/srv/li/config" << true;
        QTest::newRow("relative") << "config" << false;
        QTest::newRow("relative, dotted") << "./config" << false;
        QTest::newRow("empty") << "" << false;
    }
    void configHomeFollowsTheBaseDirectoryRules() {
        QFETCH(QString, value);
        QFETCH(bool, used);
        const QByteArray home = qgetenv("HOME");
        qputenv("HOME", QFile::encodeName(m_home->path()));
        qputenv("XDG_CONFIG_HOME", value.toLocal8Bit());
        const QString path = QString::fromStdString(m_app->Profile().FilePath());
        qputenv("HOME", home);
        QCOMPARE(path, (used ? value : m_home->path() + "/.config") + "/Orba_2004/MyOrba.conf");
    }

    // The writers' lock is not the one QSettings takes: while a save holds it, a QSettings
    // writer of the same file finds its own lock free, and no lock of QSettings' name is left.
    void qtFindsItsLockFree() {
        ProfileStore store = m_app->Profile();
        bool qtLocked = false;
        QVERIFY(store.UpdateSection("MyOrba", [&](ProfileEntries& entries) {
            // Tried inside the edit because the store holds its own lock at that point. A timeout
            // of 0 asks once without waiting, and the lock is released at the end of the lambda,
            // which also removes its file.
            QLockFile qtLock(StoreFile() + ".lock");
            qtLocked = qtLock.tryLock(0);
            entries["HeroPoint1"] = "1";
            return TRUE;
        }));
        QVERIFY(qtLocked);
        QVERIFY(!QFileInfo::exists(StoreFile() + ".lock"));
        // The store's own lock file, by contrast, is still there after the save.
        QVERIFY(QFileInfo::exists(QString::fromStdString(store.LockPath())));
    }
};

QTEST_MAIN(ProfileTest)
#include "profile_test.moc"
