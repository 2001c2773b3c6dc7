// Writes the large book the benchmarks run on (or reports what a book
// already there holds), to a file or to a PostgreSQL database:
//
//   kavri-largebook BOOK [--documents 1000000] [--years 5] [--items 5000]
//                        [--parties 2000] [--lines 20] [--seed 1]

#include "largebook.h"

#include <QCoreApplication>

#include <exception>

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    QStringList arguments = app.arguments().mid(1);
    const auto book = kavri::largebook::takeBook(arguments);
    const auto options = kavri::largebook::parseOptions(arguments);
    if (!book || !options) {
        kavri::largebook::print(kavri::largebook::usage());
        return 2;
    }
    try {
        kavri::largebook::open(*book, *options);
    } catch (const std::exception& e) {
        kavri::largebook::print(QString::fromLocal8Bit(e.what()));
        return 1;
    }
    return 0;
}
