#include "support/testbook.h"

#include "shell/bookdatabase.h"

namespace kavri::test {

TestBook::TestBook()
{
    config_.engine = db::Engine::Sqlite;
    config_.file = dir_.filePath(QStringLiteral("book.db"));
    db_ = shell::openBook(config_);
}

TestBook::~TestBook() = default;

std::unique_ptr<db::Db> TestBook::openAnother() const
{
    return db::Db::open(config_);
}

} // namespace kavri::test
