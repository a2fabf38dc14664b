// The profile functions over a temporary configuration home.

#include "platform/wnd/app.h"

#include <fcntl.h>
#include <iterator>
#include <memory>
#include <sys/stat.h>

#include <QDir>
#include <QFile>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

class ProfileTest : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<QTemporaryDir> m_home;
    std::unique_ptr<CWinApp> m_app;

    QString StoreFile() const { return m_home->path() + QStringLiteral("/Orba_2004/MyOrba.conf"); }

    void WriteStoreFile(const QByteArray& bytes) {
        QDir().mkpath(m_home->path() + QStringLiteral("/Orba_2004"));
        QFile file(StoreFile());
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }
    QByteArray StoreBytes() const {
        QFile file(StoreFile());
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    static void AddTrickyTexts() {
        QTest::addColumn<QString>("text");
        QTest::newRow("plain") << QStringLiteral("PC-1");
        QTest::newRow("chinese") << QStringLiteral("张三");
        QTest::newRow("empty") << QString();
        QTest::newRow("comma and blanks") << QStringLiteral(" a, b ");
        QTest::newRow("at sign") << QStringLiteral("@Variant(x)");
        QTest::newRow("quotes and backslash") << QStringLiteral("say \"hi\" \\");
        QTest::newRow("ends in backslash") << QStringLiteral("x\\");
        QTest::newRow("controls then hex") << QStringLiteral("a\tb\x01"
                                                             "cafe\n");
        QTest::newRow("ini punctuation") << QStringLiteral("x=y;z #[1]");
    }

private slots:
    void init() {
        m_home = std::make_unique<QTemporaryDir>();
        QVERIFY(m_home->isValid());
        qputenv("XDG_CONFIG_HOME", m_home->path().toLocal8Bit());
        m_app = std::make_unique<CWinApp>("MyOrba");
        m_app->SetRegistryKey("Orba_2004");
    }
    void cleanup() {
        m_app.reset();
        m_home.reset();
    }

    void missingValuesGiveTheDefaults() {
        QCOMPARE(m_app->GetProfileString("MyOrba", "HeroName1", "PC-1"), std::string("PC-1"));
        QCOMPARE(m_app->GetProfileString("MyOrba", "HeroName1"), std::string());
        QCOMPARE(m_app->GetProfileInt("MyOrba", "HeroPoint1", 0), 0);
        QCOMPARE(m_app->GetProfileInt("MyOrba", "HeroPoint1", -3), -3);
        QVERIFY(!QFile::exists(StoreFile()));
    }

    void storedTextComesBackAsWritten_data() {
        QTest::addColumn<QString>("name");
        QTest::newRow("chinese") << QStringLiteral("张三");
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

    void numbersComeBackAsWritten() {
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
        QTest::newRow("trailing letters") << "12abc" << -1;
        QTest::newRow("empty") << "" << -1;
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
            QDir().mkpath(m_home->path() + QStringLiteral("/Orba_2004"));
            QSettings settings(StoreFile(), QSettings::IniFormat);
            settings.setValue(QStringLiteral("MyOrba/HeroName1"), text);
            settings.setValue(QStringLiteral("My Orba/key/sub"), 5);
        }
        QCOMPARE(m_app->GetProfileString("MyOrba", "HeroName1", "PC-1"), text.toStdString());
        QCOMPARE(m_app->GetProfileInt("My Orba", "key/sub", 0), 5);
    }

    // A value another process stored reads at once, even when the file keeps its size and
    // its modification time (two saves within one tick of the file system's clock).
    void replacedFileReadsAfresh() {
        WriteStoreFile("[MyOrba]\nHeroPoint1=1111\n");
        struct stat before {};
        QCOMPARE(::stat(QFile::encodeName(StoreFile()).constData(), &before), 0);
        QCOMPARE(m_app->GetProfileInt("MyOrba", "HeroPoint1", 0), 1111);
        WriteStoreFile("[MyOrba]\nHeroPoint1=2222\n");
        const struct timespec times[2] = {before.st_atim, before.st_mtim};
        QCOMPARE(::utimensat(AT_FDCWD, QFile::encodeName(StoreFile()).constData(), times, 0), 0);
        QCOMPARE(m_app->GetProfileInt("MyOrba", "HeroPoint1", 0), 2222);
        QVERIFY(m_app->WriteProfileString("MyOrba", "HeroName1", "x"));
        QCOMPARE(m_app->GetProfileInt("MyOrba", "HeroPoint1", 0), 2222);
    }

    // Values that hold serialised objects are not decoded: they read as missing.
    void serialisedObjectsAreNotText() {
        WriteStoreFile("[MyOrba]\nHeroPoint1=@Variant(\\0\\0\\0\\x2\\0\\0\\0\\0\\x5)\n"
                       "HeroName1=@Invalid()\nHeroName2=@ByteArray(Li)\nHeroName3=@@Wu\n");
        QCOMPARE(m_app->GetProfileInt("MyOrba", "HeroPoint1", -1), -1);
        QCOMPARE(m_app->GetProfileString("MyOrba", "HeroName1", "PC-1"), std::string("PC-1"));
        QCOMPARE(m_app->GetProfileString("MyOrba", "HeroName2", "PC-1"), std::string("Li"));
        QCOMPARE(m_app->GetProfileString("MyOrba", "HeroName3", "PC-1"), std::string("@Wu"));
    }

    // A write keeps every readable entry, other sections included, and drops the rest.
    void writeKeepsReadableEntries() {
        WriteStoreFile("junk line\n[Other]\nkeep=@Variant(\\0)\n\xff\xfe[MyOrba\n"
                       "[MyOrba]\nHeroName1=Zhao\n\x01\x02 no equals\nHeroPoint1=12\n");
        QVERIFY(m_app->WriteProfileInt("MyOrba", "HeroPoint2", 7));
        QCOMPARE(m_app->GetProfileString("MyOrba", "HeroName1", "PC-1"), std::string("Zhao"));
        QCOMPARE(m_app->GetProfileInt("MyOrba", "HeroPoint1", 0), 12);
        QCOMPARE(m_app->GetProfileInt("MyOrba", "HeroPoint2", 0), 7);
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
            const std::string first = entries.at("HeroPoint1");
            entries["HeroPoint1"] = std::string("4");
            entries["HeroPoint2"] = first;
            return TRUE;
        }));
        QCOMPARE(store.ReadSection("MyOrba"),
                 (ProfileEntries{{"HeroPoint1", "4"}, {"HeroPoint2", "3"}}));
        const QByteArray before = StoreBytes();
        QVERIFY(!store.UpdateSection("MyOrba", [](ProfileEntries& entries) {
            entries.clear();
            return FALSE;
        }));
        QCOMPARE(StoreBytes(), before);
        QVERIFY(m_app->WriteProfileString("MyOrba", nullptr, nullptr));
        QVERIFY(store.ReadSection("MyOrba").empty());
    }

    // Over files made of INI fragments in any order, a write changes only what it writes:
    // every entry that read before reads the same afterwards, in every section.
    void writeKeepsEveryReadableEntryOfAnyFile() {
        static const char* const fragments[] = {
            "[MyOrba]\n", "[Other]\n", "[",  "]", "HeroName1", "HeroPoint1", "a",
            "=",          "\"",        "\\", ",", " ",         "\n",         "\r",
            "@",          "@Variant(", ")",  "%", "%U00e9",    "x",          "1",
            "\xff",       "\x01",      ";",  "#", "\\x4"};
        quint32 state = 2004;
        for (int round = 0; round < 300; ++round) {
            QByteArray bytes;
            for (int k = 0; k < 40; ++k) {
                state = state * 214013u + 2531011u;
                bytes += fragments[(state >> 16) % std::size(fragments)];
            }
            WriteStoreFile(bytes);
            ProfileStore store = m_app->Profile();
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
        QVERIFY(QDir().mkpath(StoreFile() + QStringLiteral(".new/x")));
        QVERIFY(!m_app->WriteProfileInt("MyOrba", "HeroPoint1", 9));
        QCOMPARE(StoreBytes(), QByteArray("[MyOrba]\nHeroPoint1=3\n"));
    }

    // An update that fails gives the system's reason; one that its edit declined gives none.
    void failedUpdateSaysWhy_data() {
        // The suffix to the store file's name of a directory made where the store needs a file.
        QTest::addColumn<QString>("inTheWay");
        QTest::addColumn<QString>("reason");
        QTest::newRow("new contents") << ".new"
                                      << "Is a directory";
        QTest::newRow("lock") << ".lock"
                              << "Is a directory";
        QTest::newRow("store file") << ""
                                    << "Is a directory";
        QTest::newRow("declined") << "none" << QString();
    }
    void failedUpdateSaysWhy() {
        QFETCH(QString, inTheWay);
        QFETCH(QString, reason);
        if (inTheWay != "none")
            QVERIFY(QDir().mkpath(StoreFile() + inTheWay + "/x"));
        ProfileStore store = m_app->Profile();
        std::string said = "unchanged";
        QVERIFY(!store.UpdateSection(
            "MyOrba", [&](ProfileEntries&) { return !reason.isEmpty(); }, &said));
        QCOMPARE(QString::fromStdString(said), reason.isEmpty() ? "unchanged" : reason);
    }

    void unwritableConfigurationHomeSaysWhy() {
        QFile file(m_home->path() + "/not-a-directory");
        QVERIFY(file.open(QIODevice::WriteOnly));
        qputenv("XDG_CONFIG_HOME", file.fileName().toLocal8Bit());
        std::string said;
        QVERIFY(!m_app->Profile().UpdateSection(
            "MyOrba", [](ProfileEntries&) { return TRUE; }, &said));
        QCOMPARE(said, std::string("Not a directory"));
    }
};

QTEST_MAIN(ProfileTest)
#include "profile_test.moc"
