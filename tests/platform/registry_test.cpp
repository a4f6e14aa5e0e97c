/*
 * Tests GetKeyValue, first against a FakeRegistry installed through Registry::install and then,
 * after install(nullptr), against the desktop fallback that looks for system-information programs
 * on PATH. The fake-backed tests check how each value type turns into text, the buffer limit, what
 * happens to the caller's text on failure, and that every key opened is closed, even when a query
 * throws. The desktop tests build PATH from a temporary directory of stub programs, so init saves
 * PATH and cleanup restores it and removes the fake.
 */
#include "support/FakeRegistry.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

namespace {
// The one key, with value PATH under LocalMachine, that the desktop fallback answers.
const QString kMsinfoKey = QStringLiteral("SOFTWARE\\Microsoft\\Shared Tools\\MSINFO");
// A key that the desktop fallback does not answer.
const QString kSharedToolsKey = QStringLiteral("SOFTWARE\\Microsoft\\Shared Tools Location");
constexpr quint32 kBinaryType = 3; // REG_BINARY
constexpr quint32 kExpandStringType = 2; // REG_EXPAND_SZ

// Builds raw value data from a list of bytes, used for the DWORD rows, which give the low byte
// first.
QByteArray bytes(std::initializer_list<quint8> values)
{
    QByteArray data;
    for (quint8 value : values)
        data.append(char(value));
    return data;
}
} // namespace

class RegistryTest : public QObject
{
    Q_OBJECT

private:
    // Reset in init, so values, handles and throwOnQuery set by one test do not reach the next.
    FakeRegistry registry;
    // The desktop tests overwrite PATH, and cleanup puts this value back.
    QByteArray savedPath;

private slots:
    void init()
    {
        registry = FakeRegistry();
        Registry::install(&registry);
        savedPath = qgetenv("PATH");
    }

    void cleanup()
    {
        // Removes the fake before the member can outlive its installation.
        Registry::install(nullptr);
        qputenv("PATH", savedPath);
    }

    void readsValueByType_data()
    {
        QTest::addColumn<quint32>("type");
        QTest::addColumn<QByteArray>("data");
        QTest::addColumn<bool>("found");
        QTest::addColumn<QString>("text");

        const quint32 sz = Registry::StringType;
        const quint32 dword = Registry::DWordType;
        const QString kept = QStringLiteral("caller's text");
        // The rows expect a 1024-byte limit: 1024 bytes without a NUL read in full, and 1025 bytes
        // fail and empty the text.
        QTest::newRow("string with trailing NUL") << sz << QByteArray("C:\\msinfo32.exe", 16) << true
                                                  << "C:\\msinfo32.exe";
        QTest::newRow("string without NUL") << sz << QByteArray("C:\\msinfo32.exe") << true << "C:\\msinfo32.exe";
        // Only one trailing NUL is dropped, so "ab" followed by two NULs reads as "ab" and one
        // NUL.
        QTest::newRow("only the last NUL goes") << sz << QByteArray("ab\0\0", 4) << true
                                                << QString::fromLatin1("ab\0", 3);
        QTest::newRow("string in UTF-8") << sz << QStringLiteral("系统信息").toUtf8().append('\0') << true
                                         << "系统信息";
        QTest::newRow("string of one NUL") << sz << QByteArray(1, '\0') << true << "";
        QTest::newRow("string with empty data") << sz << QByteArray() << true << "";
        QTest::newRow("string filling the buffer") << sz << QByteArray(1024, 'a') << true << QString(1024, 'a');
        QTest::newRow("string of 1023 and NUL") << sz << QByteArray(1023, 'b').append('\0') << true
                                                << QString(1023, 'b');
        QTest::newRow("string over the buffer") << sz << QByteArray(1025, 'a') << false << "";
        // A DWORD is read low byte first and written as "&h" plus uppercase hex with no leading
        // zeros. For example, bytes 78 56 34 12 give &h12345678, 0B 0A 00 00 gives &hA0B, and
        // empty data gives &h0.
        QTest::newRow("number, low byte first") << dword << bytes({0x78, 0x56, 0x34, 0x12}) << true << "&h12345678";
        QTest::newRow("number without leading zeros") << dword << bytes({0x0f, 0, 0, 0}) << true << "&hF";
        QTest::newRow("number with a zero digit inside") << dword << bytes({0x0b, 0x0a, 0, 0}) << true << "&hA0B";
        QTest::newRow("number zero") << dword << bytes({0, 0, 0, 0}) << true << "&h0";
        QTest::newRow("number with every bit") << dword << bytes({0xff, 0xff, 0xff, 0xff}) << true << "&hFFFFFFFF";
        QTest::newRow("number with empty data") << dword << QByteArray() << true << "&h0";
        // Other types are reported as found but leave the caller's text untouched, unless their
        // data is over the limit.
        QTest::newRow("binary keeps the caller's text") << kBinaryType << QByteArray("xyz") << true << kept;
        QTest::newRow("expandable string keeps the caller's text") << kExpandStringType << QByteArray("%x%\0", 4)
                                                                  << true << kept;
        QTest::newRow("binary over the buffer") << kBinaryType << QByteArray(1025, 'x') << false << "";
    }

    void readsValueByType()
    {
        QFETCH(quint32, type);
        QFETCH(QByteArray, data);
        QFETCH(bool, found);
        QFETCH(QString, text);
        registry.setValue(kMsinfoKey, QStringLiteral("PATH"), type, data);

        // Starting from a known text lets each row tell kept, replaced and emptied apart.
        QString value = QStringLiteral("caller's text");
        QCOMPARE(GetKeyValue(Registry::LocalMachine, kMsinfoKey, QStringLiteral("PATH"), value), found);
        QCOMPARE(value, text);
        // Zero open handles means every key that was opened was closed.
        QCOMPARE(registry.openHandles(), 0);
    }

    void missingKeyEmptiesText()
    {
        QString value = QStringLiteral("before");
        QVERIFY(!GetKeyValue(Registry::LocalMachine, kMsinfoKey, QStringLiteral("PATH"), value));
        QCOMPARE(value, QString());
        QCOMPARE(registry.openHandles(), 0);
    }

    void missingValueEmptiesTextAndClosesKey()
    {
        registry.setValue(kMsinfoKey, QStringLiteral("OTHER"), Registry::StringType, "x");
        QString value = QStringLiteral("before");
        QVERIFY(!GetKeyValue(Registry::LocalMachine, kMsinfoKey, QStringLiteral("PATH"), value));
        QCOMPARE(value, QString());
        // The key was opened exactly once, and it is closed even though the value was missing.
        QCOMPARE(registry.openedPaths, QStringList{kMsinfoKey});
        QCOMPARE(registry.openHandles(), 0);
    }

    void failureInsideReadClosesKey()
    {
        registry.setValue(kMsinfoKey, QStringLiteral("PATH"), Registry::StringType, "x");
        // The fake throws from the value query, and the exception reaches the caller only after
        // the key has been closed.
        registry.throwOnQuery = true;
        QString value;
        QVERIFY_THROWS_EXCEPTION(std::runtime_error,
                                 GetKeyValue(Registry::LocalMachine, kMsinfoKey, QStringLiteral("PATH"), value));
        QCOMPARE(registry.openHandles(), 0);
    }

    // The desktop's own registry, over programs placed on a search path.
    void desktopFindsFirstSystemInfoProgram_data()
    {
        QTest::addColumn<QStringList>("installed");
        QTest::addColumn<QString>("expected");
        // The rows give the preference: hardinfo2 before kinfocenter and hardinfo, and kinfocenter
        // before gnome-system-monitor. A program outside the list, such as msinfo32, is not found.
        QTest::newRow("none") << QStringList() << "";
        QTest::newRow("monitor alone") << QStringList{"gnome-system-monitor"} << "gnome-system-monitor";
        QTest::newRow("info centre before monitor") << QStringList{"gnome-system-monitor", "kinfocenter"}
                                                    << "kinfocenter";
        QTest::newRow("hardinfo2 first") << QStringList{"kinfocenter", "hardinfo", "hardinfo2"} << "hardinfo2";
        QTest::newRow("unlisted program") << QStringList{"msinfo32"} << "";
    }

    void desktopFindsFirstSystemInfoProgram()
    {
        QFETCH(QStringList, installed);
        QFETCH(QString, expected);
        QTemporaryDir bin;
        QVERIFY(bin.isValid());
        for (const QString& name : installed) {
            QFile file(QDir(bin.path()).filePath(name));
            QVERIFY(file.open(QIODevice::WriteOnly));
            // Each stub is a shell script with owner execute permission, so it counts as an
            // installed program.
            file.write("#!/bin/sh\n");
            file.close();
            QVERIFY(file.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
        }
        // PATH holds only the temporary directory, so programs installed on the machine cannot
        // change the result.
        qputenv("PATH", QFile::encodeName(bin.path()));
        Registry::install(nullptr);

        QString value = QStringLiteral("before");
        const bool found = GetKeyValue(Registry::LocalMachine, kMsinfoKey, QStringLiteral("PATH"), value);
        QCOMPARE(found, !expected.isEmpty());
        // The value is the full path of the chosen program inside the temporary directory.
        QCOMPARE(value, expected.isEmpty() ? QString() : QDir(bin.path()).filePath(expected));
    }

    void desktopAnswersNothingElse_data()
    {
        QTest::addColumn<quint32>("root");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("name");
        const quint32 currentUser = 0x80000001u;
        // Only LocalMachine with the MSINFO key and the PATH value is answered. Each row changes
        // one of the three and expects no answer.
        QTest::newRow("folder of the program") << quint32(Registry::LocalMachine) << kSharedToolsKey << "MSINFO";
        QTest::newRow("other value") << quint32(Registry::LocalMachine) << kMsinfoKey << "VERSION";
        QTest::newRow("other root") << currentUser << kMsinfoKey << "PATH";
        QTest::newRow("other key") << quint32(Registry::LocalMachine) << "SOFTWARE\\Microsoft" << "PATH";
    }

    void desktopAnswersNothingElse()
    {
        QFETCH(quint32, root);
        QFETCH(QString, key);
        QFETCH(QString, name);
        QTemporaryDir bin;
        QFile file(QDir(bin.path()).filePath(QStringLiteral("kinfocenter")));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.close();
        // A stub kinfocenter is present, so a failure here comes from the key, root or name and
        // not from a missing program.
        QVERIFY(file.setPermissions(QFile::ReadOwner | QFile::ExeOwner));
        qputenv("PATH", QFile::encodeName(bin.path()));
        Registry::install(nullptr);

        QString value = QStringLiteral("before");
        QVERIFY(!GetKeyValue(root, key, name, value));
        QCOMPARE(value, QString());
    }

    void desktopNamesIgnoreCase()
    {
        QTemporaryDir bin;
        QFile file(QDir(bin.path()).filePath(QStringLiteral("hardinfo")));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.close();
        QVERIFY(file.setPermissions(QFile::ReadOwner | QFile::ExeOwner));
        qputenv("PATH", QFile::encodeName(bin.path()));
        Registry::install(nullptr);

        QString value;
        // A lowercased key and "Path" still match, and the result is the stub's full path.
        QVERIFY(GetKeyValue(Registry::LocalMachine, kMsinfoKey.toLower(), QStringLiteral("Path"), value));
        QCOMPARE(value, file.fileName());
    }
};

QTEST_GUILESS_MAIN(RegistryTest)
#include "registry_test.moc"
