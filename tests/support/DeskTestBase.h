#pragma once

#include "platform/Dialogs.h"
#include "platform/Program.h"

#include <QList>
#include <QObject>
#include <QStringList>
#include <QTemporaryDir>
#include <QVariantList>
#include <QWidget>
#include <functional>
#include <memory>

class QLineEdit;
class xpcmdbutton;
class xptopbuttons;
enum class MessageIcon;

// Answers the platform's message boxes in tests and remembers what they asked.
class FakeDialogs : public Dialogs
{
public:
    struct Asked
    {
        QString text;
        QString title;
        Buttons buttons;
        Icon icon;
    };

    Answer ask(QWidget* parent, const QString& text, const QString& title, Buttons buttons, Icon icon) override;

    // The next answers, in order; with none queued a box is answered Ok/Yes.
    QList<Answer> answers;
    // Runs while a box waits for its answer, as another desk might meanwhile.
    std::function<void()> whileAsking;
    QList<Asked> asked;
};

// Records the program's end instead of leaving the event loop.
class FakeProgram : public Program
{
public:
    void quit(int status) override { endings.append(status); }
    QList<int> endings;
};

// The base of the desk's tests: a fresh application folder with a new
// data/Lorvane.db for every test, fake message boxes and program end, and
// helpers that act on the real widgets as a person would.
class DeskTestBase : public QObject
{
    Q_OBJECT

public:
    static constexpr const char* kAdminName = "admin";
    static constexpr const char* kAdminPassword = "Secret-1";

protected slots:
    void init();
    void cleanup();

protected:
    QString folder() const;
    QString databasePath() const;

    // Direct access to the file, for arranging cases and checking results.
    void exec(const QString& sql, const QVariantList& params = {});
    QList<QStringList> rows(const QString& sql, const QVariantList& params = {});
    void addAccount(const QString& name, const QString& password, const QVariant& level);

    // Starts the desk as the program does: main window hidden, login shown.
    void startDesk();
    // Types a name and password into the login window and presses "登陆".
    void login(const QString& name, const QString& password);
    void loginAsAdmin();

    static void click(xpcmdbutton* button);
    static void click(xptopbuttons* button);
    static void type(QLineEdit* box, const QString& text);

    template <class T>
    static T* child(QWidget* window, const QString& name)
    {
        return window ? window->findChild<T*>(name) : nullptr;
    }

    // The message window's text and icons, or empty when it is not loaded.
    QString lastMessage() const;
    bool messageIconVisible(MessageIcon icon) const;
    // Closes the message window, so that the next message starts without icons.
    void closeMessages();

    FakeDialogs dialogs;
    FakeProgram program;

private:
    std::unique_ptr<QTemporaryDir> m_dir;
};
