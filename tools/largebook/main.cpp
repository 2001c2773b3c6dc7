// Builds the large scratch book into a file that the benchmarks then reuse:
//
//   kavri-largebook book.sqlite

#include "largebook.h"

#include <QCoreApplication>

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    if (argc != 2) {
        kavri::largebook::print(QStringLiteral("usage: kavri-largebook book.sqlite"));
        return 2;
    }
    kavri::largebook::open(QString::fromLocal8Bit(argv[1]));
    return 0;
}
