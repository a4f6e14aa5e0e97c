#pragma once

// Starts the desk: loads the main window hidden, whose load step opens the
// database and shows the login window. False when the start failed; the
// failure has then been reported and the program asked to end.
namespace DeskProgram {
bool start();
}
