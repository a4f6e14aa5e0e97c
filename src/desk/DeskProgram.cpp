/*
 * Loads the main window, turning a database error thrown during its load into a reported failure
 * and a false result.
 */
#include "desk/DeskProgram.h"

#include "data/DbError.h"
#include "desk/Forms.h"
#include "desk/MainWindow.h"
#include "platform/Program.h"

namespace DeskProgram {

bool start()
{
    try {
        Forms::get<MainWindow>();
        return true;
    } catch (const DbError& error) {
        Program::fail(error.description());
        return false;
    }
}

} // namespace DeskProgram
