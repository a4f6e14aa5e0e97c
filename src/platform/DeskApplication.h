#pragma once

#include <QApplication>

// The application object: any failure that escapes a window's handler ends
// here, is shown once and ends the program.
class DeskApplication : public QApplication
{
    Q_OBJECT

public:
    DeskApplication(int& argc, char** argv);
    bool notify(QObject* receiver, QEvent* event) override;

    // Makes the desk's fonts available under the names the layouts use.
    static void installFontSubstitutes();

private:
    // Loads Qt's own Simplified Chinese texts, whatever the system's locale.
    void installQtTranslation();
};
