#pragma once

#include "platform/ui/rowsetmodel.h"

#include <QList>
#include <QString>

class QGroupBox;
class QLineEdit;
class QLabel;
class QLayout;
class QListWidget;
class QPushButton;
class QWidget;

// Pieces the catalogue's editor windows are built from.
class QTableView;

namespace kavri {
class RowSetTableModel;
}

namespace kavri::inventory {

// Twips (1440 to the inch) to pixels at 96 dots per inch.
constexpr int pixels(int twips)
{
    return twips / 15;
}

// A grid column showing a column of the rows under a caption, in a number
// format when one is given.
GridColumn gridColumn(const QString& column, const QString& caption, const QString& numberFormat = {},
                      bool editable = false);

// A centred entry box whose text is selected whole when it gets the focus;
// bold for codes and names. Its length is its column's, given where it is
// bound.
QLineEdit* entryBox(bool bold = false);

// The window's header band: a bold caption across the top.
QLabel* headerBand(const QString& caption, QWidget* parent);
// A grid that lists rows for reading: whole rows selected, widths in twips.
QTableView* readOnlyGrid(RowSetTableModel& model, const QList<int>& widths, QWidget* parent);

} // namespace kavri::inventory
