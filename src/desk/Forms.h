#pragma once

#include "desk/DeskWindow.h"

#include <typeindex>

// The desk's windows, one instance per class. Referring to a window that is
// not loaded creates it and runs its load step; the program ends when the
// last loaded window unloads.
namespace Forms {

DeskWindow* find(std::type_index type);
void add(std::type_index type, DeskWindow* window);
void unload(DeskWindow* window);
int loadedCount();
// Unloads every window without ending the program (tests start clean).
void unloadAll();

// While one of these lives, unloading the last window does not end the
// program: a step that unloads windows and then loads another uses it.
class KeepRunning
{
public:
    KeepRunning();
    ~KeepRunning();
    KeepRunning(const KeepRunning&) = delete;
    KeepRunning& operator=(const KeepRunning&) = delete;
};

template <class W>
W* ifLoaded()
{
    return static_cast<W*>(find(typeid(W)));
}

template <class W>
bool isLoaded()
{
    return find(typeid(W)) != nullptr;
}

// The loaded instance, loading it first when there is none.
template <class W>
W& get()
{
    if (auto* window = ifLoaded<W>())
        return *window;
    auto* window = new W;
    add(typeid(W), window);
    window->load();
    return *window;
}

template <class W>
void unloadIfLoaded()
{
    if (auto* window = ifLoaded<W>())
        window->unload();
}

// A tool window: loaded on first use, shown modeless, brought to the front.
template <class W>
W& show()
{
    W& window = get<W>();
    window.showInFront();
    return window;
}

} // namespace Forms
