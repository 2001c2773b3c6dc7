/*
 * Makes the small widgets and column descriptions that the catalogue's windows are put together
 * from. A window gives gridColumn() results to its row model, then passes that model to
 * readOnlyGrid(). No state is kept between calls.
 */
#include "inventory/editorparts.h"

#include <QTableView>
#include <QHeaderView>
#include "platform/ui/rowsetmodel.h"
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

QLineEdit* entryBox(bool bold)
{
    auto* box = new QLineEdit;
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
    // A label does not paint its own background by default, so without this the grey Window colour
    // set below would not show.
    band->setAutoFillBackground(true);
    QPalette p = band->palette();
    p.setColor(QPalette::Window, QColor(0x80, 0x80, 0x80));
    p.setColor(QPalette::WindowText, Qt::white);
    band->setPalette(p);
    band->setMargin(6);
    return band;
}

QTableView* readOnlyGrid(RowSetTableModel& model, const QList<int>& widths, QWidget* parent)
{
    auto* grid = new QTableView(parent);
    rowsToChooseFrom(grid);
    // The model goes in before the widths, because setColumnWidth() has no effect on a column that
    // does not exist yet. The view does not own the model, which must outlive it.
    grid->setModel(&model);
    for (int i = 0; i < widths.size(); ++i)
        grid->setColumnWidth(i, pixels(widths[i]));
    return grid;
}

} // namespace kavri::inventory
