/*
 * Starts the desk program and runs the event loop; a failed start exits with 1.
 */
#include "desk/DeskProgram.h"
#include "platform/DeskApplication.h"

int main(int argc, char** argv)
{
    DeskApplication app(argc, argv);
    app.setQuitOnLastWindowClosed(false);
    if (!DeskProgram::start())
        return 1;
    return app.exec();
}
