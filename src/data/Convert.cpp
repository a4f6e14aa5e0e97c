/*
 * Converts one value to a 16-bit integer: numeric types go through as doubles, anything else is
 * parsed from its text with edge spaces trimmed, and the result is rounded and range-checked.
 */
#include "data/Convert.h"

#include "data/Blanks.h"
#include "data/DbError.h"

#include <cmath>

qint16 toInt16(const QVariant& value)
{
    const auto refuse = [&] {
        return DbError(QStringLiteral("类型不匹配：“%1”不能转换为整数").arg(value.toString()));
    };
    if (value.isNull())
        throw DbError(QStringLiteral("无效使用 Null：权限为空"));
    double number = 0;
    switch (value.typeId()) {
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::Short:
    case QMetaType::UInt:
    case QMetaType::Double:
        number = value.toDouble();
        break;
    default: {
        bool ok = false;
        number = trimBlanks(value.toString()).toDouble(&ok);
        if (!ok)
            throw refuse();
    }
    }
    // For example "2.5" gives 2 and "3.5" gives 4, while 32767.5 rounds to 32768 and overflows.
    const double rounded = std::nearbyint(number); // the default rounding mode: halves to even
    if (!std::isfinite(rounded) || rounded < -32768 || rounded > 32767)
        throw DbError(QStringLiteral("溢出：“%1”超出整数范围").arg(value.toString()));
    return qint16(rounded);
}
