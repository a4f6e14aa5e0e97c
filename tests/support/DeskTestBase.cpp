/*
 * Gives every test a fresh temporary application folder holding a copied test database, installs
 * the fake message boxes and program end, and removes all of it afterwards. init must run before
 * any helper, because folder, databasePath and the SQL helpers all read the directory it creates.
 * cleanup unloads the forms before it resets the database and uninstalls the fakes. The SQL
 * helpers open their own connection on the same file for each call. The window helpers drive the
 * real login and message windows through simulated clicks and typed keys.
 */
#include "DeskTestBase.h"

#include "support/TestDatabase.h"

#include "controls/xpcmdbutton.h"
#include "controls/xptopbuttons.h"
#include "data/Connection.h"
#include "data/Database.h"
#include "data/PasswordHash.h"
#include "data/Schema.h"
#include "desk/DeskProgram.h"
#include "desk/Forms.h"
#include "desk/LoginWindow.h"
#include "desk/MainWindow.h"
#include "desk/MessageWindow.h"

#include <QCoreApplication>
#include <QDir>
#include <QHash>
#include <QLineEdit>
#include <QTest>
#include <sqlite3.h>

Dialogs::Answer FakeDialogs::ask(QWidget*, const QString& text, const QString& title, Buttons buttons, Icon icon)
{
    // The box is recorded before whileAsking runs, so the hook already finds it in asked.
    asked.append({text, title, buttons, icon});
    if (whileAsking)
        whileAsking();
    if (!answers.isEmpty())
        return answers.takeFirst();
    // With nothing queued, a YesNo box gets Yes and any other kind gets Ok. For example, two
    // queued answers serve the first two boxes, and a third box falls back here.
    return buttons == Buttons::YesNo ? Answer::Yes : Answer::Ok;
}

void DeskTestBase::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    // The database and the main window's search field are reset before the new folder is set, so
    // state kept from the previous test does not carry over.
    Database::reset();
    MainWindow::resetSearchField();
    Database::setApplicationFolder(m_dir->path());
    createTestDatabase(databasePath());
    // The fakes are replaced before they are installed, so queued answers, hooks and logs start
    // empty in each test.
    dialogs = FakeDialogs();
    program = FakeProgram();
    Dialogs::install(&dialogs);
    Program::install(&program);
}

void DeskTestBase::cleanup()
{
    // Forms are unloaded and their deferred deletions flushed first, so no window still holds the
    // database or the fakes when those are reset and uninstalled.
    Forms::unloadAll();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    Database::reset();
    Dialogs::install(nullptr);
    Program::install(nullptr);
    m_dir.reset();
}

QString DeskTestBase::folder() const
{
    return m_dir->path();
}

QString DeskTestBase::databasePath() const
{
    return QDir(m_dir->path()).filePath(QStringLiteral("data/Lorvane.db"));
}

void DeskTestBase::exec(const QString& sql, const QVariantList& params)
{
    auto db = Connection::open(databasePath());
    db->execute(sql, params);
}

QList<QStringList> DeskTestBase::rows(const QString& sql, const QVariantList& params)
{
    auto db = Connection::open(databasePath());
    auto statement = db->prepare(sql, params);
    QList<QStringList> result;
    // Each column is read as text, and a NULL column comes back as the marker <null>.
    while (sqlite3_step(statement->stmt) == SQLITE_ROW) {
        QStringList row;
        for (int c = 0; c < sqlite3_column_count(statement->stmt); ++c) {
            const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement->stmt, c));
            row.append(text ? QString::fromUtf8(text) : QStringLiteral("<null>"));
        }
        result.append(row);
    }
    return result;
}

void DeskTestBase::addAccount(const QString& name, const QString& password, const QVariant& level)
{
    // One hash per password and test program: hashing is slow on purpose.
    static QHash<QString, QString> hashes;
    if (!hashes.contains(password))
        hashes.insert(password, PasswordHash::hash(password));
    exec(QStringLiteral("INSERT INTO user_table (登录名, 密码, 权限) VALUES (?,?,?)"), {name, hashes.value(password), level});
}

void DeskTestBase::startDesk()
{
    QVERIFY(DeskProgram::start());
}

void DeskTestBase::login(const QString& name, const QString& password)
{
    auto* window = Forms::ifLoaded<LoginWindow>();
    QVERIFY(window);
    type(child<QLineEdit>(window, QStringLiteral("Text1")), name);
    type(child<QLineEdit>(window, QStringLiteral("Text2")), password);
    click(child<xpcmdbutton>(window, QStringLiteral("xpcmdbutton1")));
}

void DeskTestBase::loginAsAdmin()
{
    login(QString::fromLatin1(kAdminName), QString::fromLatin1(kAdminPassword));
}

void DeskTestBase::click(xpcmdbutton* button)
{
    QVERIFY(button);
    QTest::mouseClick(button, Qt::LeftButton, {}, button->rect().center());
}

void DeskTestBase::click(xptopbuttons* button)
{
    QVERIFY(button);
    QTest::mouseClick(button, Qt::LeftButton, {}, button->rect().center());
}

void DeskTestBase::type(QLineEdit* box, const QString& text)
{
    QVERIFY(box);
    // Selecting all and pressing Delete clears earlier text, so the box ends up holding exactly
    // the given text.
    box->selectAll();
    QTest::keyClick(box, Qt::Key_Delete);
    // Key by key, each character as the text of its key event, so that
    // Chinese characters, ideographic blanks and emoji arrive as typed.
    for (qsizetype i = 0; i < text.size(); ++i) {
        // A high surrogate that has a unit after it is sent together with that unit as one event,
        // as an emoji of two UTF-16 units is; i then skips the second unit.
        qsizetype length = text.at(i).isHighSurrogate() && i + 1 < text.size() ? 2 : 1;
        QTest::sendKeyEvent(QTest::Click, box, Qt::Key_unknown, text.mid(i, length), Qt::NoModifier);
        i += length - 1;
    }
    // Fails the test unless the box ended up holding exactly the typed text.
    QCOMPARE(box->text(), text);
}

QString DeskTestBase::lastMessage() const
{
    auto* window = Forms::ifLoaded<MessageWindow>();
    return window ? window->text() : QString();
}

bool DeskTestBase::messageIconVisible(MessageIcon icon) const
{
    auto* window = Forms::ifLoaded<MessageWindow>();
    return window && window->isIconVisible(icon);
}

void DeskTestBase::closeMessages()
{
    Forms::unloadIfLoaded<MessageWindow>();
}
