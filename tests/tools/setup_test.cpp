#include "data/Connection.h"
#include "data/PasswordHash.h"

#include <QDir>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <sqlite3.h>

// The setup tool as a script or a person runs it: its environment, its
// answers on standard input, its exit status and the file it leaves.
class SetupTest : public QObject
{
    Q_OBJECT

private:
    struct Run
    {
        int status;
        QString errors;
    };

    // Runs the tool on a fresh folder; `env` holds NAME=value pairs, and a
    // value of "<unset>" leaves that variable out.
    static Run runSetup(const QString& folder, const QStringList& env, const QByteArray& input)
    {
        QProcess tool;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.remove(QStringLiteral("LORVANE_ADMIN_NAME"));
        environment.remove(QStringLiteral("LORVANE_ADMIN_PASSWORD"));
        for (const QString& pair : env) {
            const qsizetype equals = pair.indexOf(QLatin1Char('='));
            if (pair.mid(equals + 1) != QLatin1String("<unset>"))
                environment.insert(pair.left(equals), pair.mid(equals + 1));
        }
        tool.setProcessEnvironment(environment);
        tool.start(QStringLiteral(SETUP_PROGRAM), {QStringLiteral("--folder"), folder});
        tool.write(input);
        tool.closeWriteChannel();
        if (!tool.waitForFinished(60000))
            return {-1, QStringLiteral("the tool did not end")};
        return {tool.exitStatus() == QProcess::NormalExit ? tool.exitCode() : -1,
                QString::fromUtf8(tool.readAllStandardError())};
    }

    static QString databaseIn(const QString& folder)
    {
        return QDir(folder).filePath(QStringLiteral("data/Lorvane.db"));
    }

private slots:
    void refusesAnEmptyAdministratorPassword_data()
    {
        QTest::addColumn<QStringList>("env");
        QTest::addColumn<QByteArray>("input");

        QTest::newRow("no terminal, no password variable")
            << QStringList{QStringLiteral("LORVANE_ADMIN_NAME=boss")} << QByteArray();
        QTest::newRow("empty password variable")
            << QStringList{QStringLiteral("LORVANE_ADMIN_NAME=boss"), QStringLiteral("LORVANE_ADMIN_PASSWORD=")}
            << QByteArray();
        QTest::newRow("blank password variable")
            << QStringList{QStringLiteral("LORVANE_ADMIN_NAME=boss"), QStringLiteral("LORVANE_ADMIN_PASSWORD=   ")}
            << QByteArray();
        QTest::newRow("two empty answers") << QStringList{QStringLiteral("LORVANE_ADMIN_NAME=boss")}
                                           << QByteArray("\n\n");
        QTest::newRow("two blank answers") << QStringList{} << QByteArray("boss\n  \n  \n");
    }

    void refusesAnEmptyAdministratorPassword()
    {
        QFETCH(QStringList, env);
        QFETCH(QByteArray, input);
        QTemporaryDir folder;
        const Run run = runSetup(folder.path(), env, input);
        QVERIFY2(run.status > 0, qPrintable(run.errors));
        QVERIFY2(run.errors.contains(QStringLiteral("管理员密码不能为空")), qPrintable(run.errors));
        QVERIFY(QDir(folder.filePath(QStringLiteral("data"))).entryList(QDir::Files | QDir::Hidden).isEmpty());
    }

    void createsTheAdministratorWithTheGivenPassword_data()
    {
        QTest::addColumn<QStringList>("env");
        QTest::addColumn<QByteArray>("input");
        QTest::newRow("from the environment")
            << QStringList{QStringLiteral("LORVANE_ADMIN_NAME=boss"), QStringLiteral("LORVANE_ADMIN_PASSWORD=Pa55 word")}
            << QByteArray();
        QTest::newRow("answered twice") << QStringList{} << QByteArray("boss\nPa55 word\nPa55 word\n");
    }

    void createsTheAdministratorWithTheGivenPassword()
    {
        QFETCH(QStringList, env);
        QFETCH(QByteArray, input);
        QTemporaryDir folder;
        const Run run = runSetup(folder.path(), env, input);
        QVERIFY2(run.status == 0, qPrintable(run.errors));

        auto db = Connection::open(databaseIn(folder.path()));
        auto account = db->prepare(QStringLiteral("SELECT 登录名, 密码, 权限 FROM user_table"), {});
        QCOMPARE(sqlite3_step(account->stmt), SQLITE_ROW);
        QCOMPARE(QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(account->stmt, 0))),
                 QStringLiteral("boss"));
        const QString stored = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(account->stmt, 1)));
        QVERIFY(!stored.contains(QStringLiteral("Pa55")));
        QVERIFY(PasswordHash::verify(QStringLiteral("Pa55 word"), stored));
        QCOMPARE(sqlite3_column_int(account->stmt, 2), 4);
        QCOMPARE(sqlite3_step(account->stmt), SQLITE_DONE);
    }
};

QTEST_GUILESS_MAIN(SetupTest)
#include "setup_test.moc"
