#pragma once

#include <QWidget>

// A window of the desk. Each class has one instance, created and loaded the
// first time anything refers to it (see Forms) and gone once it unloads.
class DeskWindow : public QWidget
{
    Q_OBJECT

public:
    explicit DeskWindow(QWidget* parent = nullptr);

    // The window's load step; runs once per loading, right after creation.
    virtual void load() {}
    // Hides the window and lets it go; the next reference loads it afresh.
    void unload();
    void minimise();
    // What the window's own close button does: unload it. A close from the
    // window system (the taskbar's close, the title bar's close box) does
    // the same.
    virtual void closeWindow() { unload(); }
    // Shows the window modeless, brought to the front and restored.
    void showInFront();

protected:
    // Borderless windows (the staff window differs). They keep their taskbar
    // entry: without a title bar it is the only way a person gets a
    // minimised window back.
    void makeBorderless();
    void closeEvent(QCloseEvent* event) override;

private:
    bool m_placed = false;
};
