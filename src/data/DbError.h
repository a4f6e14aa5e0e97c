#pragma once

#include <QString>
#include <stdexcept>

// A failure of the database that the windows do not expect: a file that will
// not open, a statement the engine refuses, a value that does not convert.
// It travels up to the application's one failure handler.
class DbError : public std::runtime_error
{
public:
    explicit DbError(const QString& description)
        : std::runtime_error(description.toStdString())
    {
    }

    QString description() const { return QString::fromStdString(what()); }
};
