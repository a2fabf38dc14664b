// The profile functions over a temporary configuration home.

#include "platform/wnd/app.h"

#include <memory>

#include <QDir>
#include <QFile>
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
};

QTEST_MAIN(ProfileTest)
#include "profile_test.moc"
