#pragma once

// Drops what the offscreen platform says each time a window is raised or
// activated, which it cannot do: the message window is raised at every
// message, so a benchmark would print the same line thousands of times.
// Every other message still reaches the terminal.
void quietOffscreenPlatform();
