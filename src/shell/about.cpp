/*
 * Draws the about box entirely in paintEvent, without child widgets, at the fixed size set in the
 * constructor, which the text offsets are measured for.
 */
#include "shell/about.h"

#include "platform/ui/behaviours.h"

#include <QCoreApplication>
#include <QLinearGradient>
#include <QPainter>

namespace kavri::shell {

About::About(QWidget* parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Kavri Point of Sale"));
    escapeDoesNothing(this);
    // CustomizeWindowHint drops the default title bar buttons, so the close box has to be asked
    // for by name; with Escape disabled it is the user's way out.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowCloseButtonHint | Qt::WindowTitleHint);
    // At 15 twips to the pixel, 9090 / 15 = 606 and 6090 / 15 = 406.
    setFixedSize(606, 406); // 9090 x 6090 twips
}

void About::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.fillRect(rect(), QColor(0x40, 0x40, 0x40));
    // The ground stays visible as a border, 2 pixels at the left and top and 3 at the right and
    // bottom: 606 - 5 = 601.
    const QRect picture = rect().adjusted(2, 2, -3, -3); // 601 x 401
    QLinearGradient fill(picture.topLeft(), picture.bottomRight());
    fill.setColorAt(0, QColor(0x1f, 0x3a, 0x5f));
    fill.setColorAt(1, QColor(0x0b, 0x1a, 0x2e));
    p.fillRect(picture, fill);
    p.setPen(Qt::white);
    p.setFont(QFont(QStringLiteral("Liberation Sans"), 26, QFont::Bold));
    p.drawText(picture.adjusted(40, 60, -40, 0), Qt::AlignLeft | Qt::AlignTop, QStringLiteral("Kavri Point of Sale"));
    p.setFont(QFont(QStringLiteral("Liberation Sans"), 12));
    p.drawText(picture.adjusted(40, 130, -40, 0), Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap,
               QStringLiteral("Accounts, inventory and point of sale for one business: a double-entry ledger, "
                              "a stock ledger, the trade documents and their reports."));
    p.setFont(QFont(QStringLiteral("Liberation Sans"), 10));
    p.drawText(picture.adjusted(40, 0, -40, -40), Qt::AlignLeft | Qt::AlignBottom,
               QStringLiteral("Version %1").arg(QCoreApplication::applicationVersion()));
}

} // namespace kavri::shell
