#pragma once

#include "platform/report/painter.h"

#include <QImage>
#include <QMap>
#include <QString>
#include <QTemporaryDir>
#include <QtTest>

#include <algorithm>

// What the print tests read back from a laid-out document: the texts printed
// under a control's name and where it printed.
namespace kavri::test {

using Texts = QMap<QString, QString>; // control name, its text (every printing joined by "|")

// Every text printed under a name, joined: the detail lines in line order.
inline QString joined(const report::PageModel& model, const QString& name)
{
    return model.texts(name).join(QLatin1Char('|'));
}

// Whether a control printed on any page.
inline bool prints(const report::PageModel& model, const QString& name)
{
    return std::any_of(model.pages.begin(), model.pages.end(),
                       [&](const report::Page& p) { return p.find(name) != nullptr; });
}

// The first printing of a control on the first page; a failure of the test
// (and an empty item) when there is none. The item lives in the model: a
// model made for the call would be gone before the item is read.
inline const report::Item& item(const report::PageModel& model, const QString& name)
{
    static const report::Item none;
    const report::Item* found = model.pages.isEmpty() ? nullptr : model.pages[0].find(name);
    if (!found)
        QTest::qFail(qPrintable(QStringLiteral("nothing printed as ") + name), __FILE__, __LINE__);
    return found ? *found : none;
}
const report::Item& item(report::PageModel&& model, const QString& name) = delete;

// Where and what every item of every page prints, page by page: two prints
// that give the same list print the same pages.
inline QStringList placesAndTexts(const report::PageModel& model)
{
    QStringList found;
    for (qsizetype p = 0; p < model.pages.size(); ++p) {
        for (const report::Item& item : model.pages[p].items) {
            const QRect& r = item.rect;
            found << QStringLiteral("%1 %2 %3,%4 %5x%6 %7 [%8]")
                         .arg(p + 1)
                         .arg(item.name)
                         .arg(r.left())
                         .arg(r.top())
                         .arg(r.width())
                         .arg(r.height())
                         .arg(item.text, item.lines.join(QLatin1Char('|')));
        }
    }
    return found;
}

// A small red picture written as a logo file into the test's folder: its path.
inline QString redLogo(const QTemporaryDir& dir)
{
    const QString file = dir.filePath(QStringLiteral("mylogo.jpg"));
    QImage picture(40, 40, QImage::Format_RGB32);
    picture.fill(Qt::red);
    picture.save(file, "JPG");
    return file;
}

} // namespace kavri::test
