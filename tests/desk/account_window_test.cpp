/*
 * Drives the account window as a user would, with clicks on its list and buttons and text typed
 * into its three boxes, against the user_table of a test database. Small helpers turn the list,
 * the boxes, the button states, the table and the questions asked into strings, so each check is
 * one string comparison. run turns a semicolon-separated script into those clicks and keystrokes,
 * and answers queued in dialogs let a step cancel the next question. Data-driven cases cover
 * blanks, letter case, repeated names and bad levels. Other tests have the table changed behind
 * the window's back, before, during or under its write lock, check the stored password hashes, and
 * log in with the changed accounts.
 */
#include "support/DeskTestBase.h"
#include "support/OtherDesk.h"

#include "controls/xpcmdbutton.h"
#include "controls/xptopbuttons.h"
#include "data/Database.h"
#include "data/DbError.h"
#include "data/PasswordHash.h"
#include "desk/AccountWindow.h"
#include "desk/Forms.h"
#include "desk/LoginWindow.h"
#include "desk/MainWindow.h"
#include "desk/MessageWindow.h"

#include <QLabel>
#include <QLineEdit>
#include <QApplication>
#include <QFocusEvent>
#include <QListWidget>
#include <QTest>
#include <sqlite3.h>

// Helpers are private members. The private slots are the tests QTest runs, and each _data slot
// feeds rows to the slot with the same name without that suffix.
class AccountWindowTest : public DeskTestBase
{
    Q_OBJECT

private:
    // Each helper looks the window up again on every call instead of keeping a pointer, so the
    // helpers still work after the window is closed and shown again, as in reopeningStartsAfresh.
    AccountWindow* window() const { return Forms::ifLoaded<AccountWindow>(); }
    // Text1, Text2 and Text3 are the name, password and level boxes, as boxesText and run use
    // them.
    QLineEdit* box(const char* name) const { return child<QLineEdit>(window(), QString::fromLatin1(name)); }
    QListWidget* list() const { return child<QListWidget>(window(), QStringLiteral("List1")); }
    // Command1 to Command4 are add, change, delete and exit, going by the captions
    // layoutShowsCaptions expects.
    xpcmdbutton* button(int n) const { return child<xpcmdbutton>(window(), QStringLiteral("Command%1").arg(n)); }

    void selectEntry(int row)
    {
        QListWidgetItem* item = list()->item(row);
        // A failed QVERIFY only returns from this helper; the test is already marked failed, but
        // the caller's script goes on.
        QVERIFY(item);
        // Clicking the item's centre on the viewport goes through the same mouse path as a user,
        // so the window's own click handling fills the boxes and sets its selection.
        QTest::mouseClick(list()->viewport(), Qt::LeftButton, {}, list()->visualItemRect(item).center());
    }

    QString listText() const
    {
        QStringList entries;
        for (int i = 0; i < list()->count(); ++i)
            entries.append(list()->item(i)->text());
        // Names are joined exactly as listed, blanks kept, e.g. "zoe|  amy |bob".
        return entries.join(QLatin1Char('|'));
    }

    // The three boxes; the password mask shows as <mask>.
    QString boxesText() const
    {
        QString password = box("Text2")->text();
        if (password == AccountWindow::passwordMask())
            password = QStringLiteral("<mask>");
        return QStringList{box("Text1")->text(), password, box("Text3")->text()}.join(QLatin1Char('|'));
    }

    QString enabledButtons() const
    {
        QString result;
        // One character per button, '1' for enabled, so "1001" means add and exit work while
        // change and delete are disabled.
        for (int n = 1; n <= 4; ++n)
            result += button(n)->isEnabled() ? QLatin1Char('1') : QLatin1Char('0');
        return result;
    }

    QString accountsText()
    {
        QStringList result;
        // Ordering by rowid keeps insertion order, so an updated row keeps its place, e.g.
        // "admin:4|carol:2".
        for (const QStringList& row : rows(QStringLiteral("select 登录名, 权限 from user_table order by rowid")))
            result.append(row.join(QLatin1Char(':')));
        return result.join(QLatin1Char('|'));
    }

    QString storedHash(const QString& name)
    {
        const auto found = rows(QStringLiteral("select 密码 from user_table where 登录名=?"), {name});
        // Returns an empty string when the name has no row, so a missing account fails the hash
        // check instead of reading past an empty result.
        return found.isEmpty() ? QString() : found.first().first();
    }

    // Steps separated by ";": "sel N", "name=TEXT", "pass=TEXT", "level=TEXT"
    // (blanks kept), "cancel" (answers the next box), "add", "change", "delete".
    void run(const QString& script)
    {
        // Empty parts are skipped, so a trailing ';' adds no step. The text after '=' is typed
        // whole, so "name=  bob  " types the blanks too.
        for (const QString& step : script.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
            if (step.startsWith(QLatin1String("sel ")))
                selectEntry(step.mid(4).toInt());
            else if (step.startsWith(QLatin1String("name=")))
                type(box("Text1"), step.mid(5));
            else if (step.startsWith(QLatin1String("pass=")))
                type(box("Text2"), step.mid(5));
            else if (step.startsWith(QLatin1String("level=")))
                type(box("Text3"), step.mid(6));
            else if (step == QLatin1String("cancel"))
                dialogs.answers.append(Dialogs::Answer::Cancel);
            else if (step == QLatin1String("add"))
                click(button(1));
            else if (step == QLatin1String("change"))
                click(button(2));
            else if (step == QLatin1String("delete"))
                click(button(3));
            else
                QFAIL(qPrintable(QStringLiteral("unknown step ") + step));
        }
    }

    QString askedTexts() const
    {
        QStringList texts;
        // Every question text in the order asked, whichever buttons it had; notices with no
        // question are read through lastMessage instead.
        for (const auto& question : dialogs.asked)
            texts.append(question.text);
        return texts.join(QLatin1Char('|'));
    }

    void openAccountsOf(const QString& accounts)
    {
        // Clears the table first, so the window lists only the given accounts. An empty string
        // leaves the table empty.
        exec(QStringLiteral("delete from user_table"));
        for (const QString& account : accounts.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
            // Each entry is "name:password:level", so a name may carry blanks but no ':' or ','.
            const QStringList parts = account.split(QLatin1Char(':'));
            addAccount(parts.at(0), parts.at(1), parts.at(2).toInt());
        }
        // The accounts are stored before the window is shown, so it loads them when it opens.
        Forms::show<AccountWindow>();
        QVERIFY(window());
    }

    void logOut()
    {
        // xpcmdbutton14 on the main window is its log-out button, and the login window must be
        // loaded afterwards.
        click(child<xpcmdbutton>(Forms::ifLoaded<MainWindow>(), QStringLiteral("xpcmdbutton14")));
        QVERIFY(Forms::isLoaded<LoginWindow>());
    }

private slots:
    void layoutShowsCaptions()
    {
        // Checks the captions, the labels, password echo, single selection and the fixed 466x318
        // size of the window.
        Forms::show<AccountWindow>();
        QCOMPARE(window()->objectName(), QStringLiteral("Frm_sys_set"));
        QCOMPARE(button(1)->Caption(), QStringLiteral("增加账号"));
        QCOMPARE(button(2)->Caption(), QStringLiteral("修改账号"));
        QCOMPARE(button(3)->Caption(), QStringLiteral("删除账号"));
        QCOMPARE(button(4)->Caption(), QStringLiteral("退  出"));
        QCOMPARE(child<QLabel>(window(), "Label1")->text(), QStringLiteral("用户账号"));
        QCOMPARE(child<QLabel>(window(), "Label2")->text(), QStringLiteral("用户密码"));
        QCOMPARE(child<QLabel>(window(), "Label3")->text(), QStringLiteral("用户权限级别"));
        QCOMPARE(box("Text2")->echoMode(), QLineEdit::Password);
        // Three characters, one of them a blank, must show as three '*'.
        type(box("Text2"), QStringLiteral("a b"));
        QCOMPARE(box("Text2")->displayText(), QStringLiteral("***"));
        QCOMPARE(list()->selectionMode(), QAbstractItemView::SingleSelection);
        QCOMPARE(window()->size(), QSize(466, 318));
    }

    void loadListsNamesInReadOrderAsStored()
    {
        // Names keep their stored blanks and the list follows table order, unsorted. Nothing is
        // selected, every button is enabled, and the current recordset reads the whole table.
        openAccountsOf(QStringLiteral("zoe:pw:2,  amy :pw:3,bob:pw:1"));
        QCOMPARE(listText(), QStringLiteral("zoe|  amy |bob"));
        QCOMPARE(window()->selIndex(), -1);
        QCOMPARE(boxesText(), QStringLiteral("||"));
        QCOMPARE(enabledButtons(), QStringLiteral("1111"));
        QCOMPARE(Database::CurrentRecordset->source(), QStringLiteral("select * from user_table"));

        // The list taking the focus selects nothing by itself.
        QFocusEvent focusIn(QEvent::FocusIn, Qt::TabFocusReason);
        // A FocusIn sent as Tab would send it must not select the first entry; a list that did so
        // would fill the boxes.
        QApplication::sendEvent(list(), &focusIn);
        QCOMPARE(window()->selIndex(), -1);
        QCOMPARE(boxesText(), QStringLiteral("||"));
    }

    void edgeCases_data()
    {
        // Columns: accounts in openAccountsOf form, a script in run form, then the expected list,
        // boxes, selection, button states, table in accountsText form, last notice (empty for
        // none) and the questions asked.
        QTest::addColumn<QString>("accounts");
        QTest::addColumn<QString>("script");
        QTest::addColumn<QString>("list");
        QTest::addColumn<QString>("boxes");
        QTest::addColumn<int>("selIndex");
        QTest::addColumn<QString>("buttons");
        QTest::addColumn<QString>("table");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("asked");

        // Two accounts, so carol is entry 1.
        const QString two = QStringLiteral("admin:Secret-1:4,carol:pw:2");
        const QString refused = QStringLiteral("用户权限级别必须是1--4之间的整数！");

        // With nothing selected, delete gives a notice, not a question.
        QTest::newRow("empty table: delete") << "" << "delete" << "" << "||" << -1 << "1111" << ""
                                             << "请挑选要删除的项！" << "";
        QTest::newRow("empty table: change with a typed name")
            << "" << "name=bob;change" << "" << "bob||" << -1 << "1111" << "" << "" << "";
        QTest::newRow("selection shows the account")
            << two << "sel 1" << "admin|carol" << "carol|<mask>|2" << 1 << "1111" << "admin:4|carol:2" << "" << "";
        // The name is stored trimmed, the boxes are cleared after the add, and nothing is
        // selected.
        QTest::newRow("add with blanks around the name")
            << two << "name=  bob  ;pass=pw;level=2;add" << "admin|carol|bob" << "||" << -1 << "1111"
            << "admin:4|carol:2|bob:2" << "" << "增加用户吗？";
        // The first add stores "carl". The second is refused with the trimmed name in the
        // question, and the boxes keep the typed text.
        QTest::newRow("the same name with a trailing blank added twice")
            << two << "name=carl ;pass=pw;level=2;add;name=carl ;pass=pw;level=2;add" << "admin|carol|carl"
            << "carl |pw|2" << -1 << "1111" << "admin:4|carol:2|carl:2" << "" << "增加用户吗？|用户账号carl已存在!";
        // A name of blanks only counts as empty, and the typed blanks stay in the box.
        QTest::newRow("add with an empty name")
            << two << "name=   ;level=2;add" << "admin|carol" << "   ||2" << -1 << "1111" << "admin:4|carol:2"
            << "用户名不能为空！" << "";
        QTest::newRow("level with blanks around it")
            << two << "name=bob;level= 4 ;add" << "admin|carol|bob" << "||" << -1 << "1111"
            << "admin:4|carol:2|bob:4" << "" << "增加用户吗？";
        // Only a whole number from 1 to 4 passes, blanks around it aside (see the row above), so
        // "+3", "12", "3.5" and "4 4" are refused. The typed values stay in the boxes.
        for (const char* level : {"0", "5", "3.5", "+3", "abc", "", "12", "4 4"}) {
            QTest::addRow("level '%s' refused", level)
                << two << QStringLiteral("name=bob;level=%1;add").arg(QLatin1String(level)) << "admin|carol"
                << QStringLiteral("bob||%1").arg(QLatin1String(level)) << -1 << "1111" << "admin:4|carol:2" << refused
                << "";
        }
        // The name check ignores letter case and the blanks around the name; the question shows
        // the trimmed name.
        QTest::newRow("duplicate name in another case")
            << two << "name= CAROL ;pass=x;level=3;add" << "admin|carol" << " CAROL |x|3" << -1 << "1111"
            << "admin:4|carol:2" << "" << "用户账号CAROL已存在!";
        QTest::newRow("cancelled add")
            << two << "name=bob;pass=x;level=3;cancel;add" << "admin|carol" << "bob|x|3" << -1 << "1111"
            << "admin:4|carol:2" << "" << "增加用户吗？";
        // A cancelled add with entry 1 still selected leaves the selection but disables change and
        // delete, and the later delete asks nothing.
        QTest::newRow("delete after a cancelled add disables change and delete")
            << two << "sel 1;name=bob;level=3;cancel;add;delete" << "admin|carol" << "bob|<mask>|3" << 1 << "1001"
            << "admin:4|carol:2" << "" << "增加用户吗？";
        QTest::newRow("delete after a refused level disables change and delete")
            << two << "sel 1;name=bob;level=9;add;delete" << "admin|carol" << "bob|<mask>|9" << 1 << "1001"
            << "admin:4|carol:2" << refused << "";
        // A completed add turns delete back on while change stays off ("1011"), and the selection
        // stays 1.
        QTest::newRow("a completed add enables delete again")
            << two << "sel 1;name=bob;level=3;cancel;add;delete;pass=pw;add" << "admin|carol|bob" << "||" << 1
            << "1011" << "admin:4|carol:2|bob:3" << "" << "增加用户吗？|增加用户吗？";
        QTest::newRow("a completed add keeps the selection")
            << two << "sel 0;name=bob;pass=pw;level=1;add" << "admin|carol|bob" << "||" << 0 << "1111"
            << "admin:4|carol:2|bob:1" << "" << "增加用户吗？";
        QTest::newRow("change with the name box emptied")
            << two << "sel 1;name=;change" << "admin|carol" << "|<mask>|2" << 1 << "1111" << "admin:4|carol:2"
            << "你没有选择要编辑的信息！" << "";
        // The renamed entry moves to the end of the list while its table row keeps its place. The
        // stored name and level are trimmed, and the selection is cleared.
        QTest::newRow("rename moves the entry to the end")
            << two << "sel 0;name= boss ;level= 3 ;change" << "carol|boss" << "||" << -1 << "1111"
            << "boss:3|carol:2" << "" << "";
        // A change clears the selection, so the delete after it asks for a pick.
        QTest::newRow("delete right after a change")
            << two << "sel 0;name=boss;change;delete" << "carol|boss" << "||" << -1 << "1111" << "boss:4|carol:2"
            << "请挑选要删除的项！" << "";
        QTest::newRow("change onto another account's name")
            << two << "sel 1;name=admin;change" << "admin|carol" << "admin|<mask>|2" << 1 << "1111" << "admin:4|carol:2"
            << "" << "用户账号admin已存在!";
        QTest::newRow("change onto another account's name in other case, with blanks")
            << two << "sel 1;name= ADMIN ;level=3;change" << "admin|carol" << " ADMIN |<mask>|3" << 1 << "1111"
            << "admin:4|carol:2" << "" << "用户账号ADMIN已存在!";
        // Renaming to its own name in other case is allowed and stored as typed, trimmed.
        QTest::newRow("change keeps its own name in other case")
            << two << "sel 1;name= CAROL ;level=3;change" << "admin|CAROL" << "||" << -1 << "1111" << "admin:4|CAROL:3"
            << "" << "";
        for (const char* level : {"9", "0", "abc", "", "3.5"}) {
            QTest::addRow("change to level '%s' refused", level)
                << two << QStringLiteral("sel 1;name=caroline;level=%1;change").arg(QLatin1String(level))
                << "admin|carol" << QStringLiteral("caroline|<mask>|%1").arg(QLatin1String(level)) << 1 << "1111"
                << "admin:4|carol:2" << refused << "";
        }
        QTest::newRow("delete the selected account")
            << two << "sel 1;delete" << "admin" << "||" << -1 << "1111" << "admin:4" << "" << "确实要删除此用户吗？";
        QTest::newRow("delete cancelled")
            << two << "sel 1;cancel;delete" << "admin|carol" << "carol|<mask>|2" << 1 << "1111" << "admin:4|carol:2"
            << "" << "确实要删除此用户吗？";
        // The selection made before the add survives it, so delete removes carol, not the new
        // account.
        QTest::newRow("select, add, delete deletes the selected one")
            << two << "sel 1;name=dave;pass=pw;level=2;add;delete" << "admin|dave" << "||" << -1 << "1111"
            << "admin:4|dave:2" << "" << "增加用户吗？|确实要删除此用户吗？";
        QTest::newRow("select, refused duplicate, delete deletes the selected one")
            << two << "sel 1;name=admin;add;delete" << "admin" << "||" << -1 << "1111" << "admin:4" << ""
            << "用户账号admin已存在!|确实要删除此用户吗？";
        QTest::newRow("two deletes in a row")
            << two << "sel 1;delete;delete" << "admin" << "||" << -1 << "1111" << "admin:4" << "请挑选要删除的项！"
            << "确实要删除此用户吗？";

        // Names that differ only in blanks, or repeat: every step acts on the
        // account whose entry was picked, and the list stays the table's.
        const QString lookalikes = QStringLiteral("admin:Secret-1:4,bob  :pw:3,bob:pw:2");
        // "bob  " and "bob" are both stored; every step must act on the entry picked by position.
        QTest::newRow("select the blank-padded name")
            << lookalikes << "sel 1" << "admin|bob  |bob" << "bob  |<mask>|3" << 1 << "1111" << "admin:4|bob  :3|bob:2"
            << "" << "";
        QTest::newRow("select the plain name")
            << lookalikes << "sel 2" << "admin|bob  |bob" << "bob|<mask>|2" << 2 << "1111" << "admin:4|bob  :3|bob:2"
            << "" << "";
        QTest::newRow("delete the blank-padded name")
            << lookalikes << "sel 1;delete" << "admin|bob" << "||" << -1 << "1111" << "admin:4|bob:2" << ""
            << "确实要删除此用户吗？";
        QTest::newRow("delete the plain name")
            << lookalikes << "sel 2;delete" << "admin|bob  " << "||" << -1 << "1111" << "admin:4|bob  :3" << ""
            << "确实要删除此用户吗？";
        // With the name left as "bob  ", the trimmed name clashes with "bob", so the change is
        // refused.
        QTest::newRow("change the blank-padded name onto the plain one")
            << lookalikes << "sel 1;level=4;change" << "admin|bob  |bob" << "bob  |<mask>|4" << 1 << "1111"
            << "admin:4|bob  :3|bob:2" << "" << "用户账号bob已存在!";
        // The change stores the trimmed "bobby" in place, so the table keeps rowid order while the
        // list shows it last.
        QTest::newRow("change the blank-padded name to a free one")
            << lookalikes << "sel 1;name=bobby;level=4;change" << "admin|bob|bobby" << "||" << -1 << "1111"
            << "admin:4|bobby:4|bob:2" << "" << "";
        // "BOB" clashes with "bob  " once both are trimmed and case is ignored.
        QTest::newRow("add a name that an account holds with trailing blanks")
            << lookalikes << "name=BOB;level=1;add" << "admin|bob  |bob" << "BOB||1" << -1 << "1111"
            << "admin:4|bob  :3|bob:2" << "" << "用户账号BOB已存在!";
        QTest::newRow("change the plain name")
            << lookalikes << "sel 2;name=robert;change" << "admin|bob  |robert" << "||" << -1 << "1111"
            << "admin:4|bob  :3|robert:2" << "" << "";
        // Two rows hold the same name; only their position tells them apart.
        const QString twins = QStringLiteral("admin:Secret-1:4,eve :pw:1,eve :pw:2");
        QTest::newRow("select the second of two equal names")
            << twins << "sel 2" << "admin|eve |eve " << "eve |<mask>|2" << 2 << "1111" << "admin:4|eve :1|eve :2" << ""
            << "";
        QTest::newRow("delete the second of two equal names")
            << twins << "sel 2;delete" << "admin|eve " << "||" << -1 << "1111" << "admin:4|eve :1" << ""
            << "确实要删除此用户吗？";
        QTest::newRow("change the first of two equal names")
            << twins << "sel 1;name=eva;change" << "admin|eve |eva" << "||" << -1 << "1111" << "admin:4|eva:1|eve :2"
            << "" << "";
        // Keeping the name, its trimmed form clashes with the other twin, and the question shows
        // "eve".
        QTest::newRow("change the first of two equal names, keeping the name")
            << twins << "sel 1;change" << "admin|eve |eve " << "eve |<mask>|1" << 1 << "1111" << "admin:4|eve :1|eve :2"
            << "" << "用户账号eve已存在!";
    }

    void edgeCases()
    {
        QFETCH(QString, accounts);
        QFETCH(QString, script);
        QFETCH(QString, list);
        QFETCH(QString, boxes);
        QFETCH(int, selIndex);
        QFETCH(QString, buttons);
        QFETCH(QString, table);
        QFETCH(QString, message);
        QFETCH(QString, asked);

        openAccountsOf(accounts);
        run(script);

        QCOMPARE(listText(), list);
        QCOMPARE(boxesText(), boxes);
        // The window's own index and the list's current row must agree.
        QCOMPARE(window()->selIndex(), selIndex);
        QCOMPARE(this->list()->currentRow(), selIndex);
        QCOMPARE(enabledButtons(), buttons);
        QCOMPARE(accountsText(), table);
        // Whatever the steps, the list names exactly the accounts in the table.
        QStringList listed = list.split(QLatin1Char('|'), Qt::SkipEmptyParts);
        QStringList stored;
        for (const QStringList& row : rows(QStringLiteral("select 登录名 from user_table")))
            stored.append(row.first());
        listed.sort();
        stored.sort();
        QCOMPARE(listed, stored);
        QCOMPARE(lastMessage(), message);
        // Any notice must show the notice icon.
        if (!message.isEmpty())
            QVERIFY(messageIconVisible(MessageIcon::notice));
        QCOMPARE(askedTexts(), asked);
    }

    // Another desk renames or deletes carol before this desk selects her
    // entry, or after: a change or delete writes nothing and fails as a
    // write that finds its row changed does; no name the table lacks is listed.
    void anotherDeskChangedTheAccount_data()
    {
        QTest::addColumn<QString>("otherDesk");
        QTest::addColumn<bool>("beforeSelection");
        QTest::addColumn<QString>("script");
        QTest::addColumn<QString>("asked");
        QTest::addColumn<QString>("tableAfter");

        // These statements are run through exec straight on the table, behind the window's loaded
        // list.
        const QString renamed = QStringLiteral("update user_table set 登录名='carolX' where 登录名='carol'");
        const QString deleted = QStringLiteral("delete from user_table where 登录名='carol'");
        const QString relevelled = QStringLiteral("update user_table set 权限=3 where 登录名='carol'");
        const QString change = QStringLiteral("name=carolY;pass=pw2;level=1;change");
        const QString question = QStringLiteral("确实要删除此用户吗？");
        // When the table changes before selection, even delete fails without asking. When it
        // changes after, delete asks first and then fails on the write.
        QTest::newRow("renamed, then selected and changed")
            << renamed << true << change << "" << "admin:4|carolX:2";
        QTest::newRow("deleted, then selected and changed") << deleted << true << change << "" << "admin:4";
        QTest::newRow("renamed, then selected and deleted") << renamed << true << "delete" << "" << "admin:4|carolX:2";
        QTest::newRow("deleted, then selected and deleted") << deleted << true << "delete" << "" << "admin:4";
        QTest::newRow("selected, renamed, changed") << renamed << false << change << "" << "admin:4|carolX:2";
        // A change of level alone still counts as a changed row, so nothing is written and carol
        // keeps level 3.
        QTest::newRow("selected, level changed, changed") << relevelled << false << change << "" << "admin:4|carol:3";
        QTest::newRow("selected, deleted, changed") << deleted << false << change << "" << "admin:4";
        QTest::newRow("selected, renamed, deleted") << renamed << false << "delete" << question << "admin:4|carolX:2";
        QTest::newRow("selected, deleted, deleted") << deleted << false << "delete" << question << "admin:4";
    }

    void anotherDeskChangedTheAccount()
    {
        QFETCH(QString, otherDesk);
        QFETCH(bool, beforeSelection);
        QFETCH(QString, script);
        QFETCH(QString, asked);
        QFETCH(QString, tableAfter);

        openAccountsOf(QStringLiteral("admin:Secret-1:4,carol:pw:2"));
        if (beforeSelection)
            exec(otherDesk);
        selectEntry(1);
        if (!beforeSelection)
            exec(otherDesk);

        QString failure;
        // The failure comes out of the click as a thrown DbError; catching it lets the checks
        // after it run, and the script stops at that step.
        try {
            run(script);
        } catch (const DbError& error) {
            failure = error.description();
        }
        QCOMPARE(failure, QStringLiteral("表“user_table”中的这条记录已被其他用户修改或删除，本次操作未写入任何内容"));
        QCOMPARE(askedTexts(), asked);
        QCOMPARE(accountsText(), tableAfter);
        // The list is not reloaded after the failure.
        QCOMPARE(listText(), QStringLiteral("admin|carol"));
        // No transaction may stay open after the failed write.
        QVERIFY(!Database::DbConnection->inTransaction());
    }

    // A second desk takes the name just as this desk asks for the write lock
    // to add an account or rename one. The name check runs under the lock,
    // after that write, and refuses; a check made before the lock would have
    // missed it and stored two accounts under one name.
    void checksRunUnderTheWriteLock_data()
    {
        QTest::addColumn<QString>("script");
        QTest::addColumn<QString>("otherDesk");
        QTest::addColumn<QString>("asked");
        QTest::addColumn<QString>("tableAfter");
        // The other desk stores the name in another case; the case-insensitive check must still
        // refuse.
        const QString takesBob = QStringLiteral("insert into user_table values ('BOB', 'x', 3)");
        QTest::newRow("the same name added at once") << "name=bob;pass=pw;level=2;add" << takesBob
                                                     << "增加用户吗？|用户账号bob已存在!" << "admin:4|carol:2|BOB:3";
        // A change asks no question before writing, so only the refusal shows.
        QTest::newRow("the new name of a change added at once")
            << "sel 1;name=bob;change" << takesBob << "用户账号bob已存在!" << "admin:4|carol:2|BOB:3";
    }

    void checksRunUnderTheWriteLock()
    {
        QFETCH(QString, script);
        QFETCH(QString, otherDesk);
        QFETCH(QString, asked);
        QFETCH(QString, tableAfter);
        openAccountsOf(QStringLiteral("admin:Secret-1:4,carol:pw:2"));
        // Made before run so it is ready when the window asks for the write lock; SQLITE_OK
        // afterwards shows its insert went through.
        OtherDesk other(databasePath(), otherDesk, Database::DbConnection);
        run(script);
        QCOMPARE(other.result(), SQLITE_OK);
        QCOMPARE(askedTexts(), asked);
        QCOMPARE(accountsText(), tableAfter);
    }

    // The question of an add waits for the user, without holding the file:
    // a name another desk takes meanwhile is refused as any taken name is.
    void nameTakenDuringTheQuestionIsRefused()
    {
        openAccountsOf(QStringLiteral("admin:Secret-1:4"));
        // The hook runs while a question is shown. The size check inserts Bob only during the
        // first question, not again during the refusal.
        dialogs.whileAsking = [this] {
            if (dialogs.asked.size() == 1)
                exec(QStringLiteral("insert into user_table values ('Bob', 'x', 3)"));
        };
        run(QStringLiteral("name= bob ;pass=pw;level=2;add"));
        QCOMPARE(askedTexts(), QStringLiteral("增加用户吗？|用户账号bob已存在!"));
        QCOMPARE(accountsText(), QStringLiteral("admin:4|Bob:3"));
        // The window does not list Bob, and the boxes keep what was typed.
        QCOMPARE(listText(), QStringLiteral("admin"));
        QCOMPARE(boxesText(), QStringLiteral(" bob |pw|2"));
        QVERIFY(!Database::DbConnection->inTransaction());
    }

    void questionsUseTheMessageBox()
    {
        openAccountsOf(QStringLiteral("admin:Secret-1:4,carol:pw:2"));
        // The carol add is refused with an Ok box. The boxes keep level 2, so the bob add asks
        // with OkCancel, and so does the delete.
        run(QStringLiteral("name=carol;level=2;add;name=bob;add;sel 1;delete"));
        QCOMPARE(dialogs.asked.size(), 3);
        for (const auto& question : dialogs.asked) {
            QCOMPARE(question.title, QStringLiteral("提示！"));
            QCOMPARE(question.icon, Dialogs::Icon::Information);
        }
        QCOMPARE(dialogs.asked.at(0).text, QStringLiteral("用户账号carol已存在!"));
        QCOMPARE(dialogs.asked.at(0).buttons, Dialogs::Buttons::Ok);
        QCOMPARE(dialogs.asked.at(1).buttons, Dialogs::Buttons::OkCancel);
        QCOMPARE(dialogs.asked.at(2).buttons, Dialogs::Buttons::OkCancel);
    }

    void emptyNameSendsTheFocusToTheNameBox()
    {
        openAccountsOf(QStringLiteral("admin:Secret-1:4"));
        // For both add and change, a blank name must move the focus to the name box; the focus is
        // first put on the level box so a move shows.
        for (int command : {1, 2}) {
            box("Text3")->setFocus();
            type(box("Text1"), QStringLiteral("  "));
            click(button(command));
            QCOMPARE(window()->focusWidget(), box("Text1"));
        }
    }

    void maskNeverShowsThePassword()
    {
        // The mask is the same for a short and a long password, so its length tells nothing.
        openAccountsOf(QStringLiteral("short:a:1,long:a-much-longer-password:2"));
        selectEntry(0);
        const QString first = box("Text2")->text();
        selectEntry(1);
        QCOMPARE(box("Text2")->text(), first);
        QCOMPARE(first, AccountWindow::passwordMask());
        QCOMPARE(box("Text2")->echoMode(), QLineEdit::Password);
    }

    void addStoresOnlyAHashOfTheTrimmedPassword()
    {
        openAccountsOf(QStringLiteral("admin:Secret-1:4"));
        // The blanks around the password are trimmed before hashing, and the stored value must be
        // an argon2id string without the plain text.
        run(QStringLiteral("name=bob;pass=  Open Sesame ;level=2;add"));
        const QString stored = storedHash(QStringLiteral("bob"));
        QVERIFY(stored.startsWith(QLatin1String("$argon2id$")));
        QVERIFY(!stored.contains(QLatin1String("Sesame")));
        QVERIFY(PasswordHash::verify(QStringLiteral("Open Sesame"), stored));
    }

    void addWithTheUntouchedMaskCopiesTheShownPassword()
    {
        openAccountsOf(QStringLiteral("admin:Secret-1:4,carol:pw:2"));
        // Selecting carol leaves the mask in the password box, and adding with it untouched gives
        // the new account carol's password.
        run(QStringLiteral("sel 1;name=carol2;add"));
        QVERIFY(PasswordHash::verify(QStringLiteral("pw"), storedHash(QStringLiteral("carol2"))));
    }

    void changeWithTheUntouchedMaskKeepsTheHash()
    {
        openAccountsOf(QStringLiteral("admin:Secret-1:4,carol:pw:2"));
        // The hash must be unchanged character for character.
        const QString before = storedHash(QStringLiteral("carol"));
        run(QStringLiteral("sel 1;level=3;change"));
        QCOMPARE(storedHash(QStringLiteral("carol")), before);
        QCOMPARE(accountsText(), QStringLiteral("admin:4|carol:3"));
    }

    void changeWithATypedPasswordHashesIt()
    {
        openAccountsOf(QStringLiteral("admin:Secret-1:4,carol:pw:2"));
        // The blanks around " new-pw " are trimmed, and the old password must no longer verify.
        run(QStringLiteral("sel 1;pass= new-pw ;change"));
        const QString stored = storedHash(QStringLiteral("carol"));
        QVERIFY(stored.startsWith(QLatin1String("$argon2id$")));
        QVERIFY(PasswordHash::verify(QStringLiteral("new-pw"), stored));
        QVERIFY(!PasswordHash::verify(QStringLiteral("pw"), stored));
    }

    void refusedChangeLeavesTheAccountWhole_data()
    {
        QTest::addColumn<QString>("level");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("refusal"); // a message, or the question of a taken name
        const QString refused = QStringLiteral("用户权限级别必须是1--4之间的整数！");
        QTest::newRow("level out of range") << "9" << "caroline" << refused;
        QTest::newRow("letters") << "abc" << "caroline" << refused;
        QTest::newRow("fraction") << "3.5" << "caroline" << refused;
        QTest::newRow("empty") << "" << "caroline" << refused;
        QTest::newRow("another account's name") << "3" << "Admin" << "用户账号Admin已存在!";
    }

    void refusedChangeLeavesTheAccountWhole()
    {
        QFETCH(QString, level);
        QFETCH(QString, name);
        QFETCH(QString, refusal);
        openAccountsOf(QStringLiteral("admin:Secret-1:4,carol:pw:2"));
        const auto before = rows(QStringLiteral("select * from user_table order by rowid"));
        run(QStringLiteral("sel 1;name=%1;pass=other;level=%2;change").arg(name, level));
        // A bad level comes as a notice and a taken name as a question, so whichever is present is
        // compared.
        QCOMPARE(lastMessage().isEmpty() ? askedTexts() : lastMessage(), refusal);
        // The table must be unchanged row for row, hashes included.
        QCOMPARE(rows(QStringLiteral("select * from user_table order by rowid")), before);
        QVERIFY(!Database::DbConnection->inTransaction());
        // The selection still stands for carol's row: a change with a good
        // level goes through.
        run(QStringLiteral("name=carol;level=3;change"));
        QCOMPARE(accountsText(), QStringLiteral("admin:4|carol:3"));
        QVERIFY(PasswordHash::verify(QStringLiteral("other"), storedHash(QStringLiteral("carol"))));
    }

    void closeAndMinimise()
    {
        openAccountsOf(QStringLiteral("admin:Secret-1:4"));
        // xptopbuttons2 minimises. Exit and xptopbuttons1 each close the window, and afterwards
        // none is loaded.
        click(child<xptopbuttons>(window(), QStringLiteral("xptopbuttons2")));
        QVERIFY(window()->windowState() & Qt::WindowMinimized);
        click(button(4));
        QVERIFY(!window());
        Forms::show<AccountWindow>();
        click(child<xptopbuttons>(window(), QStringLiteral("xptopbuttons1")));
        QVERIFY(!window());
    }

    void reopeningStartsAfresh()
    {
        openAccountsOf(QStringLiteral("admin:Secret-1:4,carol:pw:2"));
        // This leaves the "1001" state; reopening must not carry it over.
        run(QStringLiteral("sel 1;name=bob;level=9;add;delete"));
        QCOMPARE(enabledButtons(), QStringLiteral("1001"));
        click(button(4));
        Forms::show<AccountWindow>();
        QCOMPARE(listText(), QStringLiteral("admin|carol"));
        QCOMPARE(boxesText(), QStringLiteral("||"));
        QCOMPARE(window()->selIndex(), -1);
        QCOMPARE(enabledButtons(), QStringLiteral("1111"));
    }

    // The name is stored as the login compares it, so the new account logs
    // in under its name typed with or without the blanks around it.
    void newAccountLogsIn_data()
    {
        QTest::addColumn<QString>("added");
        QTest::addColumn<QString>("typedAtLogin");
        QTest::newRow("plain name") << "clerk" << "clerk";
        QTest::newRow("trailing blank") << "clerk " << "clerk";
        // Stored as "clerk", the account logs in with "clerk " typed.
        QTest::newRow("blanks around, logged in with a trailing blank") << "  clerk  " << "clerk ";
    }

    void newAccountLogsIn()
    {
        QFETCH(QString, added);
        QFETCH(QString, typedAtLogin);
        // The real login runs so that UserRights is set from the stored level.
        startDesk();
        loginAsAdmin();
        Forms::show<AccountWindow>();
        run(QStringLiteral("name=%1;pass= pw-9 ;level=2;add").arg(added));
        QCOMPARE(accountsText(), QStringLiteral("admin:4|clerk:2"));
        logOut();
        login(typedAtLogin, QStringLiteral("pw-9"));
        QVERIFY(Forms::ifLoaded<MainWindow>()->isVisible());
        QCOMPARE(int(Database::UserRights), 2);
    }

    void renamedAccountLogsInUnderItsNewName()
    {
        addAccount(QStringLiteral("carol"), QStringLiteral("pw"), 2);
        startDesk();
        loginAsAdmin();
        Forms::show<AccountWindow>();
        // Admin is entry 0, so carol is entry 1.
        run(QStringLiteral("sel 1;name=caroline;level=3;change"));
        logOut();
        login(QStringLiteral("carol"), QStringLiteral("pw"));
        // The old name no longer exists.
        QCOMPARE(lastMessage(), QStringLiteral("用户名不存在！"));
        login(QStringLiteral("caroline"), QStringLiteral("pw"));
        QVERIFY(Forms::ifLoaded<MainWindow>()->isVisible());
        QCOMPARE(int(Database::UserRights), 3);
    }

    void changedPasswordLogsIn()
    {
        addAccount(QStringLiteral("carol"), QStringLiteral("pw"), 2);
        startDesk();
        loginAsAdmin();
        Forms::show<AccountWindow>();
        run(QStringLiteral("sel 1;pass=fresh-pw;change"));
        logOut();
        login(QStringLiteral("carol"), QStringLiteral("pw"));
        // The old password is refused.
        QCOMPARE(lastMessage(), QStringLiteral("密码错误，请重新输入！"));
        login(QStringLiteral("carol"), QStringLiteral("fresh-pw"));
        QVERIFY(Forms::ifLoaded<MainWindow>()->isVisible());
        QCOMPARE(int(Database::UserRights), 2);
    }
};

// QTEST_MAIN creates the application and runs the slots. The class is declared in this .cpp, so
// its moc output is included here.
QTEST_MAIN(AccountWindowTest)
#include "account_window_test.moc"
