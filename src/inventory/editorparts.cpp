#include "inventory/editorparts.h"

#include "platform/ui/behaviours.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace kavri::inventory {

GridColumn gridColumn(const QString& column, const QString& caption, const QString& numberFormat, bool editable)
{
    GridColumn c;
    c.column = column;
    c.caption = caption;
    c.numberFormat = numberFormat;
    c.editable = editable;
    return c;
}

QLineEdit* entryBox(int maxLength, bool bold)
{
    auto* box = new QLineEdit;
    box->setMaxLength(maxLength);
    box->setAlignment(Qt::AlignCenter);
    if (bold) {
        QFont f = box->font();
        f.setBold(true);
        box->setFont(f);
    }
    selectAllOnFocus(box);
    return box;
}

QLabel* headerBand(const QString& caption, QWidget* parent)
{
    auto* band = new QLabel(caption, parent);
    QFont f = band->font();
    f.setPointSize(14);
    f.setBold(true);
    band->setFont(f);
    band->setAlignment(Qt::AlignCenter);
    band->setAutoFillBackground(true);
    QPalette p = band->palette();
    p.setColor(QPalette::Window, QColor(0x80, 0x80, 0x80));
    p.setColor(QPalette::WindowText, Qt::white);
    band->setPalette(p);
    band->setMargin(6);
    return band;
}

} // namespace kavri::inventory
