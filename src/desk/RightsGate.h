#pragma once

#include <QtGlobal>

// Opens the main window with the commands of a rights level 1 to 4; any other
// level does nothing.
void ApplyRights(qint16 level);

// Whether the gated button xpcmdbutton<n> (1 to 8) is enabled at a level.
bool gateAllows(qint16 level, int button);
