#pragma once

#include <QVariant>

// The platform's conversion of a value to a 16-bit integer: whole numbers
// unchanged, numeric text to its number, fractions to the nearest whole
// number with halves to the even one. Anything else (Null, text without a
// number, a number out of range) is a DbError.
qint16 toInt16(const QVariant& value);
