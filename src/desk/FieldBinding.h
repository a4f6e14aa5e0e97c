#pragma once

#include "data/Recordset.h"

#include <QObject>
#include <QString>

class QLineEdit;

// Binds a text box to one field of a recordset: the box shows that field of
// the current row and follows every move, and each edit the user makes goes
// into the row unchanged (not trimmed) as its pending change.
//
// Without a current row (an empty recordset, or before the first row or after
// the last) the box is empty and read-only, so nothing can be typed that has
// no row to go to.
class FieldBinding : public QObject
{
    Q_OBJECT

public:
    // The binding lives as long as the box and holds the recordset meanwhile.
    static FieldBinding* bind(QLineEdit* box, const RecordsetPtr& recordset, const QString& field);

private:
    FieldBinding(QLineEdit* box, RecordsetPtr recordset, QString field);
    void show();
    void edited(const QString& text);

    QLineEdit* m_box;
    RecordsetPtr m_recordset;
    QString m_field;
};
