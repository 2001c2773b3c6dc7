#pragma once

#include <QList>
#include <QString>

#include <functional>
#include <utility>

class QComboBox;
class QLabel;
class QPushButton;
class QGridLayout;
class QGroupBox;
class QHBoxLayout;
class QLayout;
class QLineEdit;
class QPlainTextEdit;
class QWidget;

namespace kavri {
class Messages;
struct Failure;
}

// The boxes and panels the document windows are built of, so that each
// window states only which ones it has and in what order.
namespace kavri::documents::parts {

QLineEdit* box(QWidget* parent, Qt::Alignment align = Qt::AlignLeft);
// A command button that Enter in a box does not press.
QPushButton* button(QWidget* parent, const char* name, const char* caption);
// The caption of a document's reference boxes, in dark red.
QLabel* referenceLabel(const QString& caption, QWidget* parent, Qt::Alignment align = Qt::AlignLeft);
// A window's heading in its large blue type.
QLabel* heading(QWidget* parent, const QString& text, const QString& name = QStringLiteral("Heading"));
// Ctrl+S anywhere in the window, its grids included, once per key press.
void saveShortcut(QWidget* window, Messages& messages, std::function<void()> save);
// Asks the question a save puts before it goes on (the credit limit's): Yes
// and No, no icon; true for Yes.
bool askBeforeSave(Messages& messages, const Failure& question);
// A box the program fills: locked and skipped by Tab.
QLineEdit* lockedBox(QWidget* parent, Qt::Alignment align = Qt::AlignRight);
// A list the user may also type into (jobs, employees, locations).
QComboBox* editableList(QWidget* parent);
QPlainTextEdit* multiLine(QWidget* parent);
// Two boxes in one row with a caption between them: "No." [ ] "Dated " [ ].
QHBoxLayout* pair(QWidget* parent, QWidget* first, const QString& caption, QWidget* second);
// A row of widgets, the last stretching.
QHBoxLayout* row(const QList<QWidget*>& widgets, bool stretchAfter = false);

// Rows of a caption and its field, one under the other.
class Rows {
public:
    explicit Rows(QWidget* parent);
    Rows& add(const QString& caption, QWidget* field);
    Rows& add(const QString& caption, QLayout* field);
    QGridLayout* layout() const { return grid_; }

private:
    QWidget* parent_;
    QGridLayout* grid_;
    int next_ = 0;
};

// The party frame of a document: code and balance, name, address, telephone.
// A frame without the balance leaves out the box and its caption (balance
// stays null).
struct PartyFrame {
    QGroupBox* frame = nullptr;
    QLineEdit* code = nullptr;
    QLineEdit* balance = nullptr;
    QLineEdit* name = nullptr;
    QPlainTextEdit* address = nullptr;
    QLineEdit* telephone = nullptr;
};
PartyFrame partyFrame(QWidget* parent, const QString& caption, bool withBalance = true);

// The panel of amounts: right-aligned captions beside their boxes.
QGroupBox* amountPanel(QWidget* parent, const QList<std::pair<QString, QLineEdit*>>& rows);

// The strip of column totals under an item grid: "Totals " and its boxes.
QHBoxLayout* totalsStrip(QWidget* parent, const QList<QLineEdit*>& boxes);

// The bottom row of a document that moves goods (challans, gate passes):
// the location, the time of supply, the vehicle, the driver and the remarks.
struct ConveyancePanel {
    QWidget* panel = nullptr;
    QComboBox* location = nullptr;
    QLineEdit* supplyTime = nullptr;
    QLineEdit* vehicle = nullptr;
    QLineEdit* driver = nullptr;
    QLineEdit* remarks = nullptr;
};
ConveyancePanel conveyancePanel(QWidget* parent);

// The light grey of a document window's face.
void documentFace(QWidget* window);

} // namespace kavri::documents::parts
