#pragma once

#include "desk/DeskWindow.h"

#include <memory>

namespace Ui {
class MessageWindow;
}

enum class MessageIcon { info, notice, error };

// Where the desk reports a failed check or a result: a modeless window whose
// icons, once shown, stay shown until the window is closed.
class MessageWindow : public DeskWindow
{
    Q_OBJECT

public:
    MessageWindow();
    ~MessageWindow() override;

    void report(MessageIcon icon, const QString& text);

    QString text() const;
    bool isIconVisible(MessageIcon icon) const;

private:
    std::unique_ptr<Ui::MessageWindow> ui;
};

// Shows the message window (loading it if needed) with the icon made visible
// and the text in its box; the caller goes on at once.
void ShowMessage(MessageIcon icon, const QString& text);
