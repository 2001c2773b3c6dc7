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

// A centred entry box of at most maxLength characters whose text is selected
// whole when it gets the focus; bold for codes and names.
QLineEdit* entryBox(int maxLength, bool bold = false);

// A button that Enter in a box does not press.
QPushButton* button(const QString& caption, QWidget* parent);

// The window's header band: a bold caption across the top.
QLabel* headerBand(const QString& caption, QWidget* parent);

// One level of a master editor: its list on the left; on the right its row of
// buttons at the top and its boxes below.
QGroupBox* masterFrame(QWidget* parent, const QString& caption, QListWidget*& list, QLayout* boxes,
                       const QList<QPushButton*>& buttons);

} // namespace kavri::inventory
