#include "platform/report/code39.h"

#include <QHash>

namespace kavri::report {

namespace {

// Nine elements per character, bar and space in turn, starting with a bar;
// '1' marks a wide element.
const QHash<QChar, const char*>& patterns()
{
    static const QHash<QChar, const char*> table = {
        {u'0', "000110100"}, {u'1', "100100001"}, {u'2', "001100001"}, {u'3', "101100000"},
        {u'4', "000110001"}, {u'5', "100110000"}, {u'6', "001110000"}, {u'7', "000100101"},
        {u'8', "100100100"}, {u'9', "001100100"}, {u'A', "100001001"}, {u'B', "001001001"},
        {u'C', "101001000"}, {u'D', "000011001"}, {u'E', "100011000"}, {u'F', "001011000"},
        {u'G', "000001101"}, {u'H', "100001100"}, {u'I', "001001100"}, {u'J', "000011100"},
        {u'K', "100000011"}, {u'L', "001000011"}, {u'M', "101000010"}, {u'N', "000010011"},
        {u'O', "100010010"}, {u'P', "001010010"}, {u'Q', "000000111"}, {u'R', "100000110"},
        {u'S', "001000110"}, {u'T', "000010110"}, {u'U', "110000001"}, {u'V', "011000001"},
        {u'W', "111000000"}, {u'X', "010010001"}, {u'Y', "110010000"}, {u'Z', "011010000"},
        {u'-', "010000101"}, {u'.', "110000100"}, {u' ', "011000100"}, {u'*', "010010100"},
        {u'$', "010101000"}, {u'/', "010100010"}, {u'+', "010001010"}, {u'%', "000101010"},
    };
    return table;
}

constexpr int Wide = 3;
constexpr int CharacterModules = 6 + 3 * Wide + 1; // elements plus the gap after them

} // namespace

QList<QRectF> code39Bars(const QString& text, const QRectF& frame, double moduleWidth)
{
    QList<const char*> chars;
    for (const QChar c : text) {
        if (const char* p = patterns().value(c.toUpper(), nullptr))
            chars.append(p);
    }
    if (chars.isEmpty() || frame.width() <= 0)
        return {};
    const int modules = int(chars.size()) * CharacterModules - 1;
    const double module = std::min(moduleWidth, frame.width() / modules);
    double x = frame.left() + (frame.width() - module * modules) / 2;
    QList<QRectF> bars;
    for (const char* pattern : chars) {
        for (int e = 0; e < 9; ++e) {
            const double w = module * (pattern[e] == '1' ? Wide : 1);
            if (e % 2 == 0)
                bars.append(QRectF(x, frame.top(), w, frame.height()));
            x += w;
        }
        x += module;
    }
    return bars;
}

} // namespace kavri::report
