// Writes the large book the benchmarks run on to a file (or reports what a
// book already there holds):
//
//   kavri-largebook FILE [--documents 1000000] [--years 5] [--items 5000]
//                        [--parties 2000] [--lines 20] [--seed 1]

#include "largebook.h"

#include <QCoreApplication>

#include <exception>

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    const QStringList arguments = app.arguments().mid(1);
    const auto options = kavri::largebook::parseOptions(arguments.mid(1));
    if (arguments.isEmpty() || arguments.first().startsWith(QLatin1Char('-')) || !options) {
        kavri::largebook::print(kavri::largebook::usage());
        return 2;
    }
    try {
        kavri::largebook::open(arguments.first(), *options);
    } catch (const std::exception& e) {
        kavri::largebook::print(QString::fromLocal8Bit(e.what()));
        return 1;
    }
    return 0;
}
