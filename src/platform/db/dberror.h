#pragma once

#include <QString>
#include <stdexcept>

namespace kavri::db {

// A statement the database refused. Models turn it into a Failure for the user;
// the text never carries bound values (they may hold what the user typed).
class DbError : public std::runtime_error {
public:
    enum class Kind { Other, UniqueViolation, ForeignKeyViolation, Busy };

    DbError(Kind kind, const QString& message)
        : std::runtime_error(message.toStdString()), kind_(kind), message_(message) {}

    Kind kind() const { return kind_; }
    bool isUniqueViolation() const { return kind_ == Kind::UniqueViolation; }
    QString message() const { return message_; }

private:
    Kind kind_;
    QString message_;
};

} // namespace kavri::db
