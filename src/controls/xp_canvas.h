#pragma once

#include <QWidget>

// The light-yellow panel that every window holds; dragging its top strip moves
// the window. Controls placed in it stay the window's and are drawn above it.
class xp_canvas : public QWidget
{
    Q_OBJECT

public:
    explicit xp_canvas(QWidget* parent = nullptr);
};
