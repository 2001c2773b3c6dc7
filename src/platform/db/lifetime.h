#pragma once

#include <memory>

namespace kavri::db {

// The life of what a rollback step points at (Db::onRollback): a step runs
// only while the object that holds this lives. A copy or a move of that
// object is another object, with a life of its own.
class Lifetime {
public:
    Lifetime() = default;
    Lifetime(const Lifetime&) {}
    Lifetime& operator=(const Lifetime&) { return *this; }

private:
    friend class Db;
    std::shared_ptr<const char> alive_ = std::make_shared<const char>();
};

} // namespace kavri::db
