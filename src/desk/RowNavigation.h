#pragma once

#include <QString>

class Recordset;

// One row back or on in a window's recordset, the test coming before the
// move: a move onto BOF or EOF is silent, and only the next press at that
// end reports the message (with the info icon) instead of moving.
void stepBack(Recordset& rows, const QString& atFirstMessage);
void stepOn(Recordset& rows, const QString& atLastMessage);
