#pragma once

#include "desk/Forms.h"
#include "desk/MessageWindow.h"

// The text of the desk's message window, or empty when it is not loaded:
// what a benchmark checks after a timed press.
inline QString shownMessage()
{
    auto* messages = Forms::ifLoaded<MessageWindow>();
    return messages ? messages->text() : QString();
}
