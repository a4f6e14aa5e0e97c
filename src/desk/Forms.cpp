/*
 * Keeps the registry of loaded desk windows, keyed by class type. The program ends when the last
 * window unloads, unless a KeepRunning guard is alive; in that case the last guard to go ends it
 * if no window is left.
 */
#include "desk/Forms.h"

#include "platform/Program.h"

#include <unordered_map>

namespace Forms {

namespace {
int g_keepRunning = 0;

std::unordered_map<std::type_index, DeskWindow*>& loaded()
{
    static std::unordered_map<std::type_index, DeskWindow*> windows;
    return windows;
}
} // namespace

DeskWindow* find(std::type_index type)
{
    const auto it = loaded().find(type);
    return it == loaded().end() ? nullptr : it->second;
}

void add(std::type_index type, DeskWindow* window)
{
    loaded()[type] = window;
}

int loadedCount()
{
    return int(loaded().size());
}

static bool remove(DeskWindow* window)
{
    for (auto it = loaded().begin(); it != loaded().end(); ++it) {
        if (it->second == window) {
            loaded().erase(it);
            return true;
        }
    }
    return false;
}

void unload(DeskWindow* window)
{
    // A window that is already unloaded or was never registered is ignored, so it is never hidden
    // or deleted twice.
    if (!remove(window))
        return;
    window->hide();
    // Deleted later, because unload often runs from a signal of one of the window's own buttons.
    window->deleteLater();
    if (loaded().empty() && g_keepRunning == 0)
        Program::current().quit(0);
}

KeepRunning::KeepRunning()
{
    ++g_keepRunning;
}

KeepRunning::~KeepRunning()
{
    if (--g_keepRunning == 0 && loaded().empty())
        Program::current().quit(0);
}

void unloadAll()
{
    // Each window is deleted at once, and no quit check is made.
    while (!loaded().empty()) {
        DeskWindow* window = loaded().begin()->second;
        loaded().erase(loaded().begin());
        window->hide();
        delete window;
    }
}

} // namespace Forms
