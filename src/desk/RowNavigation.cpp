/*
 * Steps a recordset one row back or on, showing the caller's message instead of moving when the
 * cursor already sits at BOF or EOF.
 */
#include "desk/RowNavigation.h"

#include "data/Recordset.h"
#include "desk/MessageWindow.h"

void stepBack(Recordset& rows, const QString& atFirstMessage)
{
    if (rows.bof())
        ShowMessage(MessageIcon::info, atFirstMessage);
    else
        rows.movePrevious();
}

void stepOn(Recordset& rows, const QString& atLastMessage)
{
    if (rows.eof())
        ShowMessage(MessageIcon::info, atLastMessage);
    else
        rows.moveNext();
}
