#include "platform/report/code39.h"

#include <QHash>

#include <zint.h>

#include <memory>

namespace kavri::report {

namespace {

// The elements of one character, bar and space in turn starting with a bar:
// true for a wide element.
using Elements = QList<bool>;

bool moduleSet(const zint_symbol& symbol, int column)
{
    return (symbol.encoded_data[0][column / 8] >> (column % 8)) & 1;
}

// The elements of the modules [from, to) of zint's first row; zint draws a
// wide element two modules wide.
Elements elements(const zint_symbol& symbol, int from, int to)
{
    Elements out;
    int run = 0;
    for (int column = from; column < to; ++column) {
        ++run;
        if (column + 1 == to || moduleSet(symbol, column + 1) != moduleSet(symbol, column)) {
            out.append(run > 1);
            run = 0;
        }
    }
    return out;
}

// Every character zint encodes in Code 39, with its elements. zint encodes a
// character alone as start, character and stop with a narrow gap between
// them, so the character stands in the middle third and the start character
// ("*") in the first.
QHash<QChar, Elements> zintPatterns()
{
    QHash<QChar, Elements> table;
    for (char c = 32; c < 127; ++c) {
        std::unique_ptr<zint_symbol, decltype(&ZBarcode_Delete)> symbol(ZBarcode_Create(), &ZBarcode_Delete);
        symbol->symbology = BARCODE_CODE39;
        const unsigned char data[1] = {static_cast<unsigned char>(c)};
        if (ZBarcode_Encode(symbol.get(), data, 1) >= ZINT_ERROR)
            continue;
        const int character = (symbol->width - 2) / 3;
        table.insert(QChar(c), elements(*symbol, character + 1, 2 * character + 1));
        table.insert(QLatin1Char('*'), elements(*symbol, 0, character));
    }
    return table;
}

const QHash<QChar, Elements>& patterns()
{
    static const QHash<QChar, Elements> table = zintPatterns();
    return table;
}

constexpr int Wide = 3;
constexpr int CharacterModules = 6 + 3 * Wide + 1; // elements plus the gap after them

} // namespace

QList<QRectF> code39Bars(const QString& text, const QRectF& frame, double moduleWidth)
{
    QList<Elements> chars;
    for (const QChar c : text) {
        const auto it = patterns().find(c);
        if (it == patterns().end() || it->size() != 9)
            return {}; // no bars rather than bars that read as another code
        chars.append(*it);
    }
    if (chars.isEmpty() || frame.width() <= 0)
        return {};
    const int modules = int(chars.size()) * CharacterModules - 1;
    const double module = std::min(moduleWidth, frame.width() / modules);
    double x = frame.left() + (frame.width() - module * modules) / 2;
    QList<QRectF> bars;
    for (const Elements& pattern : chars) {
        for (int e = 0; e < 9; ++e) {
            const double w = module * (pattern[e] ? Wide : 1);
            if (e % 2 == 0)
                bars.append(QRectF(x, frame.top(), w, frame.height()));
            x += w;
        }
        x += module;
    }
    return bars;
}

} // namespace kavri::report
