#pragma once

#include "platform/Seam.h"

#include <QString>

class QWidget;

// The platform's modal message box, behind a seam so that tests can answer it.
class Dialogs : public Seam<Dialogs>
{
public:
    enum class Buttons { Ok, OkCancel, YesNo };
    enum class Icon { None, Information, Critical };
    enum class Answer { Ok, Cancel, Yes, No };

    virtual ~Dialogs() = default;
    // Shows the box and waits for the answer; closing the box answers Cancel
    // (or No when the box offers Yes and No).
    virtual Answer ask(QWidget* parent, const QString& text, const QString& title, Buttons buttons, Icon icon) = 0;
};

template <>
Dialogs& Seam<Dialogs>::real();

class QtDialogs : public Dialogs
{
public:
    Answer ask(QWidget* parent, const QString& text, const QString& title, Buttons buttons, Icon icon) override;
};
