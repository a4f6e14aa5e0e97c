/*
 * Runs the setup tool as a separate process with a controlled environment and piped standard
 * input, then checks its exit status, its printed lines and the database it leaves. runSetup
 * strips both administrator variables from the inherited environment, so only each row's pairs
 * apply. It then feeds the input and closes standard input. The data-driven slots cover refused
 * empty passwords, how the name is stored, and the exact text printed for success, an existing
 * file, differing passwords and an unknown option.
 */
#include "data/Connection.h"
#include "data/PasswordHash.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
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
        // The exit code, or -1 when the tool crashed or did not finish in time.
        int status;
        QString errors;
        QString output;
    };

    // Runs the tool on a folder; `env` holds NAME=value pairs, and a value of
    // "<unset>" leaves that variable out. `extra` comes before the folder.
    static Run runSetup(const QString& folder, const QStringList& env, const QByteArray& input,
                        const QStringList& extra = {})
    {
        QProcess tool;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.remove(QStringLiteral("LORVANE_ADMIN_NAME"));
        environment.remove(QStringLiteral("LORVANE_ADMIN_PASSWORD"));
        for (const QString& pair : env) {
            // The name ends at the first equals sign, so a value may itself contain one: NAME=a=b
            // sets NAME to a=b.
            const qsizetype equals = pair.indexOf(QLatin1Char('='));
            if (pair.mid(equals + 1) != QLatin1String("<unset>"))
                environment.insert(pair.left(equals), pair.mid(equals + 1));
        }
        tool.setProcessEnvironment(environment);
        tool.start(QStringLiteral(SETUP_PROGRAM), extra + QStringList{QStringLiteral("--folder"), folder});
        tool.write(input);
        // Closing the write channel ends the tool's input after the given answers, so a prompt
        // with no answer left gets nothing instead of waiting.
        tool.closeWriteChannel();
        // Waits up to 60 seconds; a tool still running after that is reported with status -1.
        if (!tool.waitForFinished(60000))
            return {-1, QStringLiteral("the tool did not end"), QString()};
        return {tool.exitStatus() == QProcess::NormalExit ? tool.exitCode() : -1,
                QString::fromUtf8(tool.readAllStandardError()), QString::fromUtf8(tool.readAllStandardOutput())};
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

        // The name comes from the environment, but the password prompts find no piped answers, so
        // the password they read is empty.
        QTest::newRow("no terminal, no password variable")
            << QStringList{QStringLiteral("LORVANE_ADMIN_NAME=boss")} << QByteArray();
        QTest::newRow("empty password variable")
            << QStringList{QStringLiteral("LORVANE_ADMIN_NAME=boss"), QStringLiteral("LORVANE_ADMIN_PASSWORD=")}
            << QByteArray();
        // Spaces alone count as an empty password, as the expected refusal shows.
        QTest::newRow("blank password variable")
            << QStringList{QStringLiteral("LORVANE_ADMIN_NAME=boss"), QStringLiteral("LORVANE_ADMIN_PASSWORD=   ")}
            << QByteArray();
        QTest::newRow("two empty answers") << QStringList{QStringLiteral("LORVANE_ADMIN_NAME=boss")}
                                           << QByteArray("\n\n");
        // With no variables set, the name is asked for too. The first line answers that prompt,
        // and the next two are the blank password and its repetition.
        QTest::newRow("two blank answers") << QStringList{} << QByteArray("boss\n  \n  \n");
    }

    void refusesAnEmptyAdministratorPassword()
    {
        QFETCH(QStringList, env);
        QFETCH(QByteArray, input);
        QTemporaryDir folder;
        const Run run = runSetup(folder.path(), env, input);
        // A refusal needs a nonzero status and the message, and the data folder must hold no file,
        // not even a hidden one.
        QVERIFY2(run.status > 0, qPrintable(run.errors));
        QVERIFY2(run.errors.contains(QStringLiteral("管理员密码不能为空")), qPrintable(run.errors));
        QVERIFY(QDir(folder.filePath(QStringLiteral("data"))).entryList(QDir::Files | QDir::Hidden).isEmpty());
    }

    void createsTheAdministratorWithTheGivenPassword_data()
    {
        QTest::addColumn<QStringList>("env");
        QTest::addColumn<QByteArray>("input");
        QTest::addColumn<QString>("name"); // as stored
        QTest::newRow("from the environment")
            << QStringList{QStringLiteral("LORVANE_ADMIN_NAME=boss"), QStringLiteral("LORVANE_ADMIN_PASSWORD=Pa55 word")}
            << QByteArray() << "boss";
        // Both password prompts get the same answer, so the comparison passes and the account is
        // created.
        QTest::newRow("answered twice") << QStringList{} << QByteArray("boss\nPa55 word\nPa55 word\n") << "boss";
        // Stored as the login and the account window compare names: without
        // the blanks around it, where a blank is the space character only.
        QTest::newRow("name with blanks around it")
            << QStringList{QStringLiteral("LORVANE_ADMIN_NAME=  boss "), QStringLiteral("LORVANE_ADMIN_PASSWORD=Pa55 word")}
            << QByteArray() << "boss";
        // Only the space character is trimmed. The trailing space goes, while the ideographic
        // space and the tab stay in the stored name.
        QTest::newRow("name with an ideographic space and a tab around it")
            << QStringList{QStringLiteral("LORVANE_ADMIN_NAME=\u3000boss\t "), QStringLiteral("LORVANE_ADMIN_PASSWORD=Pa55 word")}
            << QByteArray() << QStringLiteral("\u3000boss\t");
    }

    void createsTheAdministratorWithTheGivenPassword()
    {
        QFETCH(QStringList, env);
        QFETCH(QByteArray, input);
        QFETCH(QString, name);
        QTemporaryDir folder;
        const Run run = runSetup(folder.path(), env, input);
        QVERIFY2(run.status == 0, qPrintable(run.errors));

        auto db = Connection::open(databaseIn(folder.path()));
        auto account = db->prepare(QStringLiteral("SELECT 登录名, 密码, 权限 FROM user_table"), {});
        // Exactly one account exists: one row, then SQLITE_DONE.
        QCOMPARE(sqlite3_step(account->stmt), SQLITE_ROW);
        QCOMPARE(QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(account->stmt, 0))), name);
        const QString stored = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(account->stmt, 1)));
        // The password is stored only as a hash. The plain text must not appear, yet verifying the
        // password against the stored value must succeed. The first administrator gets level 4.
        QVERIFY(!stored.contains(QStringLiteral("Pa55")));
        QVERIFY(PasswordHash::verify(QStringLiteral("Pa55 word"), stored));
        QCOMPARE(sqlite3_column_int(account->stmt, 2), 4);
        QCOMPARE(sqlite3_step(account->stmt), SQLITE_DONE);
    }

    // Every line the tool prints is the desk's language. "<db>" stands for
    // the database file's path.
    void printsItsLinesInChinese_data()
    {
        QTest::addColumn<QStringList>("extra");
        QTest::addColumn<QByteArray>("input");
        QTest::addColumn<bool>("fileThere");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("output");
        QTest::addColumn<QString>("errors");

        // Three lines answer the name, the password and its repetition.
        const QByteArray answers("boss\nPa55 word\nPa55 word\n");
        const QString prompts = QStringLiteral("第一个管理员账号: 管理员密码: 再次输入密码: ");
        // On success only standard output has text: the three prompts run together, since none
        // ends in a newline, followed by the success line.
        QTest::newRow("created") << QStringList() << answers << false << 0
                                 << prompts + QStringLiteral("已创建数据库文件“<db>”。\n") << "";
        // An existing file is refused before any prompt, so standard output stays empty and the
        // status is 1.
        QTest::newRow("already there") << QStringList() << answers << true << 1 << ""
                                       << "数据库文件“<db>”已经存在，没有做任何改动。\n";
        QTest::newRow("passwords differ") << QStringList() << QByteArray("boss\nPa55 word\nPa56 word\n") << false << 1
                                          << prompts << "两次输入的密码不一致，没有创建任何文件。\n";
        // An unknown option exits with status 2 before any other step, and the usage line goes to
        // standard error.
        QTest::newRow("unknown option") << QStringList{QStringLiteral("--force")} << answers << false << 2 << ""
                                        << "用法：lorvane-setup [--samples] [--folder 目录]\n";
    }

    void printsItsLinesInChinese()
    {
        QFETCH(QStringList, extra);
        QFETCH(QByteArray, input);
        QFETCH(bool, fileThere);
        QFETCH(int, status);
        QFETCH(QString, output);
        QFETCH(QString, errors);
        QTemporaryDir folder;
        const QString db = databaseIn(folder.path());
        // A file with known content lets the test prove that the tool left it unchanged.
        if (fileThere) {
            QVERIFY(QDir().mkpath(QFileInfo(db).absolutePath()));
            QFile existing(db);
            QVERIFY(existing.open(QIODevice::WriteOnly));
            existing.write("kept");
        }

        const Run run = runSetup(folder.path(), {}, input, extra);
        QCOMPARE(run.status, status);
        // The <db> marker is replaced with the real path, since the tool prints the full path.
        QCOMPARE(run.output, QString(output).replace(QStringLiteral("<db>"), db));
        QCOMPARE(run.errors, QString(errors).replace(QStringLiteral("<db>"), db));
        if (fileThere) {
            QFile existing(db);
            QVERIFY(existing.open(QIODevice::ReadOnly));
            QCOMPARE(existing.readAll(), QByteArray("kept"));
        } else {
            // Without an earlier file, the database exists exactly when the run succeeded.
            QCOMPARE(QFileInfo::exists(db), status == 0);
        }
    }
};

QTEST_GUILESS_MAIN(SetupTest)
#include "setup_test.moc"
