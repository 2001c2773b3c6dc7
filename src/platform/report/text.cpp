/*
 * Picks the fonts of printed texts, measures them and breaks texts into lines. breakLines cuts a
 * text at its line ends and passes each paragraph to appendParagraph, which runs QTextLayout only
 * when the paragraph is too wide. Measuring and wrapping must use the same QFont; with one from
 * printFont, the results are in twips.
 */
#include "platform/report/text.h"

#include <QFontMetricsF>
#include <QHash>
#include <QTextLayout>

namespace kavri::report {

namespace {

const QHash<QString, QString>& faces()
{
    // The keys must be lower case, because printFamily lowers the name before it looks it up.
    static const QHash<QString, QString> map = {
        {QStringLiteral("arial"), QStringLiteral("Liberation Sans")},
        {QStringLiteral("helvetica"), QStringLiteral("Liberation Sans")},
        {QStringLiteral("ms sans serif"), QStringLiteral("Liberation Sans")},
        {QStringLiteral("times new roman"), QStringLiteral("Liberation Serif")},
        {QStringLiteral("times"), QStringLiteral("Liberation Serif")},
        {QStringLiteral("century"), QStringLiteral("Liberation Serif")},
        {QStringLiteral("courier new"), QStringLiteral("Liberation Mono")},
        {QStringLiteral("courier"), QStringLiteral("Liberation Mono")},
    };
    return map;
}

void appendParagraph(QStringList& lines, const QString& paragraph, const QFont& font, int width)
{
    // An empty paragraph still gives one line, so blank lines keep their place. A width of 0 or
    // less turns wrapping off.
    if (paragraph.isEmpty() || width <= 0 || textWidth(font, paragraph) <= width) {
        lines.append(paragraph);
        return;
    }
    QTextLayout layout(paragraph, font);
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    layout.beginLayout();
    QStringList mine;
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        // The line has no extent until its width is set: this call decides how much text it takes,
        // and so where the next createLine starts.
        line.setLineWidth(width);
        mine.append(paragraph.mid(line.textStart(), line.textLength()));
    }
    layout.endLayout();
    // The blanks where a line was broken belong to neither line.
    for (qsizetype i = 0; i + 1 < mine.size(); ++i) {
        // "net amount" broken after the blank becomes "net" and "amount". The last line is not
        // touched, so blanks that end the paragraph itself stay.
        while (mine[i].endsWith(QLatin1Char(' ')))
            mine[i].chop(1);
    }
    lines.append(mine);
}

} // namespace

QString printFamily(const QString& name)
{
    // A font not in the table keeps its name exactly as given.
    return faces().value(name.trimmed().toLower(), name);
}

QFont printFont(const Font& font)
{
    // Pages lay out thousands of texts in a handful of fonts: each is made once.
    thread_local QHash<QString, QFont> made;
    // The key names each field that shapes the QFont; colour is left out because it does not. A
    // new field used below must join the key, or two different fonts would share one entry.
    const QString key = QStringLiteral("%1|%2|%3|%4|%5")
                            .arg(font.name)
                            .arg(font.size)
                            .arg(font.bold)
                            .arg(font.italic)
                            .arg(font.underline);
    auto it = made.constFind(key);
    if (it != made.constEnd())
        return *it;
    QFont f(printFamily(font.name));
    // 20 pixels to the point makes one pixel one twip: 8.25 points give 165. The floor of 1 is
    // there because Qt refuses a pixel size of 0 or less.
    f.setPixelSize(std::max(1, qRound(font.size * 20)));
    f.setBold(font.bold);
    f.setItalic(font.italic);
    f.setUnderline(font.underline);
    // Hinting can fit glyph widths to a device's pixels, and lines broken here might then no
    // longer fit when drawn elsewhere.
    f.setHintingPreference(QFont::PreferNoHinting);
    return *made.insert(key, f);
}

double lineHeight(const QFont& font)
{
    return QFontMetricsF(font).lineSpacing();
}

double textWidth(const QFont& font, const QString& text)
{
    return QFontMetricsF(font).horizontalAdvance(text);
}

QStringList breakLines(const QString& text, const QFont& font, int width)
{
    if (!text.contains(QLatin1Char('\n')) && !text.contains(QLatin1Char('\r'))) {
        QStringList lines;
        appendParagraph(lines, text, font, width);
        return lines;
    }
    QString normal = text;
    // The pairs go first: replacing "\r" alone at once would turn "\r\n" into two line feeds and
    // add a blank line.
    normal.replace(QLatin1String("\r\n"), QLatin1String("\n")).replace(QLatin1Char('\r'), QLatin1Char('\n'));
    QStringList lines;
    // split keeps empty parts, so "a\n\nb" gives three lines, and a text ending in a line feed
    // gets an empty last one.
    for (const QString& paragraph : normal.split(QLatin1Char('\n')))
        appendParagraph(lines, paragraph, font, width);
    return lines;
}

} // namespace kavri::report
