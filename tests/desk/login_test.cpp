/*
 * Drives the desk through start-up, login, log-out and the ways it can be closed. Each test seeds
 * accounts with addAccount before startDesk, logs in through DeskTestBase::login, then checks
 * several things: which windows are loaded or visible, the last message and its icon, the level
 * kept in Database::UserRights, and the exit codes collected in program.endings. Gated main-window
 * buttons are compared as one eight-character string built by enabledGatedButtons. The last test
 * runs DeskProgram::start with its database file removed.
 */
#include "support/DeskTestBase.h"

#include "controls/xpcmdbutton.h"
#include "controls/xptopbuttons.h"
#include "data/Database.h"
#include "desk/Forms.h"
#include "desk/LendingWindow.h"
#include "desk/AboutWindow.h"
#include "desk/AccountWindow.h"
#include "desk/BookRecordWindow.h"
#include "desk/HelpWindow.h"
#include "desk/ReturnsWindow.h"
#include "desk/StaffRecordWindow.h"
#include "desk/LoginWindow.h"
#include "desk/MainWindow.h"
#include "desk/MessageWindow.h"
#include "desk/RightsGate.h"
#include "support/ShownCaption.h"

#include <QHash>
#include <QLabel>
#include <QLineEdit>
#include <QTableView>
#include <QTest>
#include <functional>

class LoginTest : public DeskTestBase
{
    Q_OBJECT

private:
    // Builds one character per gated button 1 to 8, '1' when it is enabled and '0' when not. For
    // example, "00001100" means only buttons 5 and 6 are on. It needs the main window to be
    // loaded, because the pointer is used without a check.
    QString enabledGatedButtons()
    {
        auto* main = Forms::ifLoaded<MainWindow>();
        QString result;
        for (int n = 1; n <= 8; ++n)
            result += main->gatedButton(n)->isEnabled() ? QLatin1Char('1') : QLatin1Char('0');
        return result;
    }

private slots:
    // Right after start-up, the main window is loaded but hidden, and the login window shows the
    // name "reader" with an empty, masked password.
    void startShowsLoginAlone()
    {
        startDesk();
        auto* main = Forms::ifLoaded<MainWindow>();
        auto* login = Forms::ifLoaded<LoginWindow>();
        QVERIFY(main);
        QVERIFY(login);
        QVERIFY(!main->isVisible());
        QVERIFY(login->isVisible());
        QCOMPARE(child<QLineEdit>(login, "Text1")->text(), QStringLiteral("reader"));
        QCOMPARE(child<QLineEdit>(login, "Text2")->text(), QString());
        QCOMPARE(child<QLineEdit>(login, "Text2")->echoMode(), QLineEdit::Password);
        QCOMPARE(login->windowIcon().availableSizes(), QList<QSize>{QSize(32, 32)});
        QCOMPARE(child<xpcmdbutton>(login, "xpcmdbutton1")->Caption(), QStringLiteral("登陆"));
        QCOMPARE(child<xpcmdbutton>(login, "xpcmdbutton2")->Caption(), QStringLiteral("注销"));
        QCOMPARE(Database::CurrentTable, QStringLiteral("book"));
    }

    // message is empty when nothing is shown, and icon is -1 when no icon is checked. rights is
    // the expected value of Database::UserRights, which stays 0 after a refused login. gate is
    // only compared when the main window shows.
    void login_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("password");
        QTest::addColumn<QString>("message");
        QTest::addColumn<int>("icon");
        QTest::addColumn<int>("rights");
        QTest::addColumn<bool>("mainShown");
        QTest::addColumn<QString>("gate");

        // The marker value is skipped by the icon >= 0 test in login().
        const int none = -1;
        const int notice = int(MessageIcon::notice);
        const int error = int(MessageIcon::error);
        // A name of blanks gets the same prompt as an empty one, so the name is trimmed before it
        // is checked.
        QTest::newRow("blank name") << "   " << "x" << "请输入用户登录账号!" << notice << 0 << false << "";
        QTest::newRow("empty name") << "" << "x" << "请输入用户登录账号!" << notice << 0 << false << "";
        QTest::newRow("unknown name") << "nobody" << "x" << "用户名不存在！" << error << 0 << false << "";
        QTest::newRow("wrong password") << "clerk2" << "pass2x" << "密码错误，请重新输入！" << error << 0 << false << "";
        // The password comparison is case-sensitive, unlike the name comparison tested below.
        QTest::newRow("password case differs") << "clerk2" << "PASS2" << "密码错误，请重新输入！" << error << 0 << false << "";
        QTest::newRow("level 1") << "viewer" << "pass1" << "" << none << 1 << true << "00001100";
        QTest::newRow("level 2") << "clerk2" << "pass2" << "" << none << 2 << true << "10001110";
        QTest::newRow("level 3") << "clerk3" << "pass3" << "" << none << 3 << true << "01001110";
        QTest::newRow("level 4") << "admin" << "Secret-1" << "" << none << 4 << true << "11111111";
        // The name is matched case-insensitively after trimming, so "  CLERK2 " finds clerk2.
        QTest::newRow("name in other case with blanks") << "  CLERK2 " << "pass2" << "" << none << 2 << true << "10001110";
        QTest::newRow("blanks around password") << "clerk2" << "  pass2  " << "" << none << 2 << true << "10001110";
        // The stored password "  pw  " matches the typed "pw", so the stored value is trimmed as
        // well.
        QTest::newRow("stored password with blanks") << "spaced" << "pw" << "" << none << 3 << true << "01001110";
        // Levels outside 1 to 4 show no message and no main window, yet the level is still written
        // to Database::UserRights.
        QTest::newRow("level 0 is silent") << "zero" << "pass0" << "" << none << 0 << false << "";
        QTest::newRow("level 5 is silent") << "five" << "pass5" << "" << none << 5 << false << "";
    }

    void login()
    {
        QFETCH(QString, name);
        QFETCH(QString, password);
        QFETCH(QString, message);
        QFETCH(int, icon);
        QFETCH(int, rights);
        QFETCH(bool, mainShown);
        QFETCH(QString, gate);

        // The accounts must exist before startDesk, and each test starts from a database holding
        // only what it adds here.
        addAccount(QStringLiteral("viewer"), QStringLiteral("pass1"), 1);
        addAccount(QStringLiteral("clerk2"), QStringLiteral("pass2"), 2);
        addAccount(QStringLiteral("clerk3"), QStringLiteral("pass3"), 3);
        addAccount(QStringLiteral("spaced"), QStringLiteral("  pw  "), 3);
        addAccount(QStringLiteral("zero"), QStringLiteral("pass0"), 0);
        addAccount(QStringLiteral("five"), QStringLiteral("pass5"), 5);

        startDesk();
        DeskTestBase::login(name, password);

        QCOMPARE(lastMessage(), message);
        if (icon >= 0)
            QVERIFY(messageIconVisible(MessageIcon(icon)));
        QCOMPARE(int(Database::UserRights), rights);
        auto* main = Forms::ifLoaded<MainWindow>();
        QVERIFY(main);
        QCOMPARE(main->isVisible(), mainShown);
        // The login window is unloaded exactly when the main window shows, and it stays loaded
        // after a refusal.
        QCOMPARE(Forms::isLoaded<LoginWindow>(), !mainShown);
        if (mainShown) {
            QCOMPARE(enabledGatedButtons(), gate);
            // The label shows the name as typed, not the stored one. For the row "  CLERK2 ", the
            // expected text keeps its blanks and capitals.
            QCOMPARE(child<QLabel>(main, "Label2")->text(), name);
            // These four buttons stay enabled at every level that reaches the main window.
            for (const char* always : {"xpcmdbutton12", "xpcmdbutton13", "xpcmdbutton14", "xpcmdbutton15"})
                QVERIFY(child<xpcmdbutton>(main, always)->isEnabled());
            // After a successful login, the main window's recordset starts on the book table,
            // whose first field is the book code.
            QCOMPARE(main->windowRecordset()->fieldNames().value(0), QStringLiteral("图书编码"));
        } else {
            // After a refusal, both fields keep what was typed and the password stays masked. For
            // example, "pass2x" displays as six asterisks.
            auto* login = Forms::ifLoaded<LoginWindow>();
            QCOMPARE(child<QLineEdit>(login, "Text1")->text(), name);
            QCOMPARE(child<QLineEdit>(login, "Text2")->text(), password);
            QCOMPARE(child<QLineEdit>(login, "Text2")->displayText(), QString(password.size(), u'*'));
        }
    }

    // The two names differ only in case, so both match "twin". Only the first row added is used:
    // its password "first" works, and "second" is refused.
    void firstRowOfTwoAccountsDecides()
    {
        addAccount(QStringLiteral("twin"), QStringLiteral("first"), 2);
        addAccount(QStringLiteral("TWIN"), QStringLiteral("second"), 3);
        startDesk();
        DeskTestBase::login(QStringLiteral("twin"), QStringLiteral("second"));
        QCOMPARE(lastMessage(), QStringLiteral("密码错误，请重新输入！"));
        DeskTestBase::login(QStringLiteral("twin"), QStringLiteral("first"));
        QCOMPARE(int(Database::UserRights), 2);
    }

    // An account whose level is a null QVariant makes login throw a std::exception out of
    // DeskTestBase::login.
    void levelThatDoesNotConvertIsAFailure()
    {
        addAccount(QStringLiteral("broken"), QStringLiteral("pw"), QVariant());
        startDesk();
        QVERIFY_THROWS_EXCEPTION(std::exception, DeskTestBase::login(QStringLiteral("broken"), QStringLiteral("pw")));
    }

    // Logging out with xpcmdbutton14 unloads the main and tool windows but keeps the message
    // window. The program keeps running, and the old level stays in UserRights until the next
    // login.
    void logOutClosesToolWindowsAndShowsFreshLogin()
    {
        startDesk();
        loginAsAdmin();
        Forms::show<LendingWindow>();
        Forms::show<AccountWindow>();
        ShowMessage(MessageIcon::info, QStringLiteral("kept"));
        auto* main = Forms::ifLoaded<MainWindow>();
        click(child<xpcmdbutton>(main, "xpcmdbutton14"));
        QVERIFY(!Forms::isLoaded<MainWindow>());
        QVERIFY(!Forms::isLoaded<LendingWindow>());
        QVERIFY(!Forms::isLoaded<AccountWindow>());
        QVERIFY(Forms::isLoaded<MessageWindow>());
        auto* login = Forms::ifLoaded<LoginWindow>();
        QVERIFY(login && login->isVisible());
        QCOMPARE(child<QLineEdit>(login, "Text1")->text(), QStringLiteral("reader"));
        QCOMPARE(child<QLineEdit>(login, "Text2")->text(), QString());
        QVERIFY(program.endings.isEmpty());
        QCOMPARE(int(Database::UserRights), 4);

        // An account added after start-up is still found, so the lookup happens at each login.
        addAccount(QStringLiteral("viewer"), QStringLiteral("pass1"), 1);
        DeskTestBase::login(QStringLiteral("viewer"), QStringLiteral("pass1"));
        main = Forms::ifLoaded<MainWindow>();
        QVERIFY(main && main->isVisible());
        QCOMPARE(enabledGatedButtons(), QStringLiteral("00001100"));
        QCOMPARE(child<QLabel>(main, "Label2")->text(), QStringLiteral("viewer"));
    }

    // A switched-off button shows a grey caption, a switched-on one a black
    // caption, whichever level logged in before on the same run.
    void captionsShowWhetherAButtonIsOn_data()
    {
        // before is the account logged in and out first, or empty when the tested account is the
        // first login of the run.
        QTest::addColumn<QString>("before");
        QTest::addColumn<QString>("account");
        QTest::newRow("level 1 at start-up") << "" << "viewer";
        QTest::newRow("level 1 after level 4") << "admin" << "viewer";
        QTest::newRow("level 2 after level 4") << "admin" << "clerk2";
        QTest::newRow("level 4 after level 1") << "viewer" << "admin";
        QTest::newRow("level 4 after level 4") << "admin" << "admin";
    }

    // Only viewer and clerk2 are added here. The admin rows rely on an admin account, with
    // kAdminPassword, being present after startDesk.
    void captionsShowWhetherAButtonIsOn()
    {
        QFETCH(QString, before);
        QFETCH(QString, account);
        const QHash<QString, QString> passwords = {
            {QStringLiteral("viewer"), QStringLiteral("pass1")},
            {QStringLiteral("clerk2"), QStringLiteral("pass2")},
            {QStringLiteral("admin"), QString::fromLatin1(kAdminPassword)},
        };
        addAccount(QStringLiteral("viewer"), passwords[QStringLiteral("viewer")], 1);
        addAccount(QStringLiteral("clerk2"), passwords[QStringLiteral("clerk2")], 2);

        startDesk();
        // A login followed by log-out through xpcmdbutton14 brings back the login window on the
        // same run, so the second login reuses the same process state.
        if (!before.isEmpty()) {
            DeskTestBase::login(before, passwords[before]);
            click(child<xpcmdbutton>(Forms::ifLoaded<MainWindow>(), "xpcmdbutton14"));
        }
        DeskTestBase::login(account, passwords[account]);

        const QColor black(0, 0, 0);
        // This is the caption pen the test expects for a disabled button, and black is the one for
        // an enabled button.
        const QColor grey(161, 161, 146);
        auto* main = Forms::ifLoaded<MainWindow>();
        QVERIFY(main && main->isVisible());
        for (int n = 1; n <= 8; ++n) {
            xpcmdbutton* button = main->gatedButton(n);
            QCOMPARE(shownCaptionPen(button), button->isEnabled() ? black : grey);
        }
        // Only admin opens the book window for the second half of the test.
        if (account != QLatin1String("admin"))
            return;
        // A tool window of this round switches its own buttons off and on.
        auto& books = Forms::show<BookRecordWindow>();
        // The first click on Command1 starts an add. Command1 keeps a black caption while the
        // other four buttons turn grey, and a second click with an empty code turns all five black
        // again.
        click(child<xpcmdbutton>(&books, "Command1"));
        QCOMPARE(shownCaptionPen(child<xpcmdbutton>(&books, "Command1")), black);
        for (const char* off : {"Command2", "Command3", "Command4", "cmdmodify"})
            QCOMPARE(shownCaptionPen(child<xpcmdbutton>(&books, off)), grey);
        click(child<xpcmdbutton>(&books, "Command1")); // an empty code ends the add
        for (const char* on : {"Command1", "Command2", "Command3", "Command4", "cmdmodify"})
            QCOMPARE(shownCaptionPen(child<xpcmdbutton>(&books, on)), black);
    }

    // Closing the main window with xptopbuttons1 does not end the program while a tool window is
    // loaded. Unloading that last window ends it with exit code 0.
    void closingMainLeavesToolWindowsRunning()
    {
        startDesk();
        loginAsAdmin();
        Forms::show<LendingWindow>();
        click(child<xptopbuttons>(Forms::ifLoaded<MainWindow>(), "xptopbuttons1"));
        QVERIFY(!Forms::isLoaded<MainWindow>());
        QVERIFY(Forms::isLoaded<LendingWindow>());
        QVERIFY(program.endings.isEmpty());
        Forms::ifLoaded<LendingWindow>()->unload();
        QCOMPARE(program.endings, QList<int>{0});
    }

    // The log-off button on the login window ends the program with 0 at once, even with a message
    // window still open.
    void logOffEndsAtOnce()
    {
        startDesk();
        ShowMessage(MessageIcon::info, QStringLiteral("open"));
        click(child<xpcmdbutton>(Forms::ifLoaded<LoginWindow>(), "xpcmdbutton2"));
        QCOMPARE(program.endings, QList<int>{0});
    }

    void loginCloseButtonEndsAtOnce()
    {
        startDesk();
        click(child<xptopbuttons>(Forms::ifLoaded<LoginWindow>(), "xptopbuttons1"));
        QCOMPARE(program.endings, QList<int>{0});
    }

    // The windows keep a taskbar entry, so the window system can close them
    // too (the taskbar's close, the staff window's close box): that close
    // must do what the window's own close button does.
    void windowSystemCloseDoesWhatTheCloseButtonDoes_data()
    {
        // Every window appears twice, once closed by its own button and once by the window system.
        // Both rows expect the same endings: {0} for the login and main windows, and an empty
        // list, meaning the program keeps running, for the others.
        QTest::addColumn<QString>("window");
        QTest::addColumn<bool>("fromWindowSystem");
        QTest::addColumn<QList<int>>("endings");
        const QList<int> ends = {0};
        const QList<int> runsOn;
        const QList<std::pair<const char*, QList<int>>> windows = {
            {"login at start-up", ends}, {"login after log-out", ends}, {"main", ends},
            {"lending", runsOn}, {"returns", runsOn}, {"books", runsOn}, {"staff", runsOn},
            {"accounts", runsOn}, {"help", runsOn}, {"about", runsOn}, {"message", runsOn},
        };
        for (const auto& [window, endings] : windows) {
            QTest::addRow("%s, close button", window) << QString::fromLatin1(window) << false << endings;
            QTest::addRow("%s, window system", window) << QString::fromLatin1(window) << true << endings;
        }
    }

    void windowSystemCloseDoesWhatTheCloseButtonDoes()
    {
        QFETCH(QString, window);
        QFETCH(bool, fromWindowSystem);
        QFETCH(QList<int>, endings);

        startDesk();
        // "login after log-out" does not start with "login at", so it logs in as admin and then
        // logs out through xpcmdbutton14 to reach a fresh login window.
        if (!window.startsWith(QLatin1String("login at")))
            loginAsAdmin();
        if (window == QLatin1String("login after log-out"))
            click(child<xpcmdbutton>(Forms::ifLoaded<MainWindow>(), "xpcmdbutton14"));

        // Each window as the desk shows it, and the name of its own close button.
        const QHash<QString, std::pair<std::function<DeskWindow*()>, QString>> windows = {
            {QStringLiteral("login at start-up"), {[] { return Forms::ifLoaded<LoginWindow>(); }, "xptopbuttons1"}},
            {QStringLiteral("login after log-out"), {[] { return Forms::ifLoaded<LoginWindow>(); }, "xptopbuttons1"}},
            {QStringLiteral("main"), {[] { return Forms::ifLoaded<MainWindow>(); }, "xptopbuttons1"}},
            {QStringLiteral("lending"), {[] { return &Forms::show<LendingWindow>(); }, "xptopbuttons1"}},
            {QStringLiteral("returns"), {[] { return &Forms::show<ReturnsWindow>(); }, "xptopbuttons1"}},
            {QStringLiteral("books"), {[] { return &Forms::show<BookRecordWindow>(); }, "xptopbuttons1"}},
            {QStringLiteral("staff"), {[] { return &Forms::show<StaffRecordWindow>(); }, "Command5"}},
            {QStringLiteral("accounts"), {[] { return &Forms::show<AccountWindow>(); }, "xptopbuttons1"}},
            {QStringLiteral("help"), {[] { return &Forms::show<HelpWindow>(); }, "xptopbuttons1"}},
            {QStringLiteral("about"), {[] { return &Forms::show<AboutWindow>(); }, "xptopbuttons1"}},
            {QStringLiteral("message"),
             {[]() -> DeskWindow* {
                  ShowMessage(MessageIcon::info, QStringLiteral("x"));
                  return Forms::ifLoaded<MessageWindow>();
              },
              "xptopbuttons1"}},
        };
        QVERIFY(windows.contains(window));
        // The pair's first member is the lambda, and calling it here is what shows the window.
        DeskWindow* shown = windows.value(window).first();
        const QString closeButton = windows.value(window).second;
        QVERIFY(shown && shown->isVisible());
        // The dynamic type is taken before closing, because the close may unload and delete the
        // window, after which it could no longer be read.
        const std::type_index type = typeid(*shown);

        if (fromWindowSystem) {
            QVERIFY(!shown->close()); // the window goes through its own close, not Qt's
        } else if (auto* top = child<xptopbuttons>(shown, closeButton)) {
            click(top);
        } else {
            click(child<xpcmdbutton>(shown, closeButton));
        }

        QCOMPARE(program.endings, endings);
        // A tool window that leaves the program running must be gone from Forms by its type, and
        // the main window must still be loaded.
        if (endings.isEmpty()) {
            QVERIFY(!Forms::find(type));
            QVERIFY(Forms::isLoaded<MainWindow>());
        } else {
            // Nothing is left on screen: the hidden main window was not shown on the way out.
            QVERIFY(!Forms::isLoaded<MainWindow>() || !Forms::ifLoaded<MainWindow>()->isVisible());
        }
    }

    void missingDatabaseEndsBeforeAnyWindowShows()
    {
        // The database file is removed before start, so start must fail with exit code 1. It must
        // ask exactly one dialog naming the file, and it must not create the file again.
        QFile::remove(databasePath());
        QVERIFY(!DeskProgram_start_ok());
        QCOMPARE(program.endings, QList<int>{1});
        QCOMPARE(dialogs.asked.size(), 1);
        QVERIFY(dialogs.asked[0].text.contains(QStringLiteral("Lorvane.db")));
        QVERIFY(!QFile::exists(databasePath()));
        auto* main = Forms::ifLoaded<MainWindow>();
        QVERIFY(!main || !main->isVisible());
        auto* login = Forms::ifLoaded<LoginWindow>();
        QVERIFY(!login || !login->isVisible());
    }

private:
    // This wraps DeskProgram::start, so its header is only included after the class body.
    bool DeskProgram_start_ok();
};

#include "desk/DeskProgram.h"
bool LoginTest::DeskProgram_start_ok()
{
    return DeskProgram::start();
}

// QTEST_MAIN builds the application object and runs every private slot of LoginTest in order, with
// the _data slots supplying rows.
QTEST_MAIN(LoginTest)
#include "login_test.moc"
