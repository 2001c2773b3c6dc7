// Walks every window of the catalogue, as a person at the smallest screen
// would, and proves the editing contract in each:
//  - every box of a number, typed "abc" (and pasted "1.5e2") and left,
//    refuses the text with its message, keeps the text and the cursor, and a
//    save then refuses it too: nothing is written in its place;
//  - every grid column of a number does the same for a cell typed "abc";
//  - a figure above the limit, typed a key at a time to whatever holds the
//    focus (every message box that opens answered by its default button),
//    is refused by every box and grid column of a number with the too-large
//    message, kept with the cursor, and a save writes nothing; a cell that a
//    message guards takes the whole figure typed into it or none of it;
//  - a save refused with its Save button clicked puts the cursor in a box,
//    never on a button;
//  - every pick list, its first entry picked by a click, by Enter and by a
//    double-click, holds the pick once the box or cell is left; a code box's
//    or a grid's code cell's list opens by a double-click too, as by typing
//    (an item grid's by a right-click as well),
//    and a receipt's or payment's list of open documents by a double-click
//    and a right-click, as by F4;
//  - Escape closes only a pick list, a picker or a find window, picking
//    nothing; every other window does what its Cancel does where Cancel is
//    its Escape button, or keeps what was typed (the sign-in and the job
//    card among them); a grid's own list closes by Escape, in its cell or in
//    the list, the cursor left in the cell;
//  - every window fits the smallest screen;
//  - every window, and every dialog a window opens, deleted while shown
//    with a cell of its grids in editing, lets its grids go in its own
//    destructor, never leaving them to ~QWidget.
// A window joins the walk by being registered in the catalogue.

#include "app/allwindows.h"
#include "documents/common/model/documenttypes.h"
#include "documents/common/model/settlement.h"
#include "documents/purchase/purchasebill.h"
#include "documents/sale_invoice/saleinvoice.h"
#include "documents/common/window/documentwindow.h"
#include "documents/common/window/headerbinder.h"
#include "documents/common/window/itemgrid.h"
#include "documents/common/window/linesgrid.h"
#include "documents/common/window/settlementgrid.h"
#include "platform/core/money.h"
#include "platform/db/db.h"
#include "platform/db/dialect.h"
#include "platform/ui/editing.h"
#include "platform/ui/picklist.h"
#include "reports/common/reportwindow.h"
#include "reports/common/rowsource.h"
#include "reports/dashboard/navigation.h"
#include "reports/reportwindows.h"
#include "shell/loginform.h"
#include "shell/mainmenus.h"
#include "shell/session.h"
#include "support/gridlist.h"
#include "support/postdocument.h"
#include "support/testsession.h"
#include "support/typist.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QCryptographicHash>
#include <QDialog>
#include <QDateEdit>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QStyleOption>
#include <QStyleOptionViewItem>
#include <QSqlDatabase>
#include <QTableView>
#include <QTextEdit>
#include <QtTest>

#include <algorithm>
#include <cstdlib>
#include <memory>

using namespace kavri;

namespace {

constexpr QSize SmallestScreen(1024, 768);

// A small book with a row of every master a window lists, so that every
// pick list has entries: two employees, a customer, a supplier, a bank
// account, a category with an item and a job.
struct Walk : test::TestSession {
    Walk()
    {
        db().insert(QStringLiteral("Employees"), {QStringLiteral("EmpName")}, {QStringLiteral("Ali")});
        db().insert(QStringLiteral("Employees"), {QStringLiteral("EmpName")}, {QStringLiteral("Bilal")});
        test::addParty(db(), 12001002, QStringLiteral("Moon & Co"));
        test::addParty(db(), 21001002, QStringLiteral("Star Traders"));
        test::addParty(db(), 11001001, QStringLiteral("City Bank"));
        test::addItem(db(), QStringLiteral("A1"), QStringLiteral("Anchor bolt"), 100);
        db().insert(QStringLiteral("Jobs"), {QStringLiteral("JobNo"), QStringLiteral("JobDesc")},
                    {1, QStringLiteral("Shop fitting")});
        reloadLists();
        app::registerAllWindows(catalog);
        area.resize(SmallestScreen);
        windows.setArea(&area);
    }

    // The named window, shown as a person sees it: a child window inside
    // the area, a dialog on its own.
    QWidget* open(const QString& name)
    {
        const shell::WindowCatalog::Entry* entry = catalog.find(name);
        if (entry->kind == shell::WindowKind::Child) {
            area.show();
            return session.open(name);
        }
        dialog.reset(entry->make(session));
        if (dialog) {
            dialog->resize(dialog->size().boundedTo(SmallestScreen));
            dialog->show();
        }
        return dialog.get();
    }

    // Every row of every table: what a save may have written.
    QByteArray book()
    {
        QCryptographicHash hash(QCryptographicHash::Sha1);
        QStringList tables = db().handle().tables(QSql::Tables);
        if (db().engine() == db::Engine::Postgres) {
            // The server lists the tables of every schema, the other books' too.
            const QString own = db().scalar(QStringLiteral("SELECT current_schema()")).toString() + QLatin1Char('.');
            tables.removeIf([&own](const QString& table) { return !table.startsWith(own, Qt::CaseInsensitive); });
        }
        tables.sort(Qt::CaseInsensitive);
        for (const QString& table : tables) {
            const db::RowSet rows = db().rows(QStringLiteral("SELECT * FROM %1").arg(table));
            QStringList lines;
            for (int r = 0; r < rows.count(); ++r) {
                QStringList values;
                for (int c = 0; c < rows.columns().size(); ++c)
                    values << rows.value(r, c).toString();
                lines << values.join(QLatin1Char('|'));
            }
            lines.sort(); // the rows in a total order, whatever the engine returns first
            hash.addData((table + lines.join(QLatin1Char('\n'))).toUtf8());
        }
        return hash.result();
    }

    QMdiArea area;
    std::unique_ptr<QWidget> dialog;
};

void settle()
{
    for (int i = 0; i < 3; ++i) {
        QCoreApplication::processEvents();
        QTest::qWait(1);
    }
}

// A control of the window the walk can leave a box for: a box or a list
// where there is one, else any control but one that drops the typed work.
QWidget* anotherStop(QWidget* window, QWidget* from)
{
    QWidget* fallback = nullptr;
    for (QWidget* w = from->nextInFocusChain(); w && w != from; w = w->nextInFocusChain()) {
        if (w->window() != from->window() || from->isAncestorOf(w) || w->isAncestorOf(from) || !takesCursor(w)
            || !window->isAncestorOf(w) || !w->isVisible() || droppingTypedWork(w))
            continue;
        if (!qobject_cast<QAbstractItemView*>(w) && !qobject_cast<QAbstractButton*>(w))
            return w;
        if (!fallback)
            fallback = w;
    }
    return fallback;
}

// The cursor into a control, its window active again (a popup that closed
// may have left none active).
void focusIn(QWidget* control)
{
    if (QApplication::activeWindow() != control->window()) {
        QApplication::setActiveWindow(control->window());
        QVERIFY(QTest::qWaitForWindowActive(control->window()));
    }
    control->setFocus(Qt::TabFocusReason);
}

QString describe(const QWidget* w)
{
    return w->objectName().isEmpty() ? QString::fromLatin1(w->metaObject()->className()) : w->objectName();
}

// The boxes that save nothing, by name, and why.
const QHash<QString, const char*> SavesNothing = {
    {"SearchBox", "finds an item or an account in a list"},
    {"ValueBox", "the value a find window looks for"},
    {"ACodeTxt", "the party whose ledger a report shows"},
    {"ICode", "the item whose ledger or analysis a report shows"},
    {"CodeFrom", "the first code of a report's range"},
    {"CodeTo", "the last code of a report's range"},
    {"SerialTxt", "the serial number whose documents are tracked"},
};

// A box that saves nothing: one named above, or a password box (a password
// is kept as its salted hash, never as typed; its box keeps its own limit).
bool savesNothing(const QLineEdit* box)
{
    return SavesNothing.contains(box->objectName()) || box->echoMode() != QLineEdit::Normal;
}

bool savesNothing(const QWidget* box)
{
    auto* line = qobject_cast<const QLineEdit*>(box);
    return line ? savesNothing(line) : SavesNothing.contains(box->objectName());
}

enum class Pick { Click, Enter, DoubleClick };

const QList<std::pair<Pick, const char*>> Picks = {
    {Pick::Click, "click"}, {Pick::Enter, "Enter"}, {Pick::DoubleClick, "double-click"}};

// A click or a double-click as the windowing system delivers it: press,
// release (press, release), to whatever widget lies at the point.
void mouseAt(QWidget* widget, QPoint at, bool twice)
{
    QWidget* window = widget->window();
    const QPoint inWindow = widget->mapTo(window, at);
    if (twice)
        QTest::mouseDClick(window->windowHandle(), Qt::LeftButton, {}, inWindow);
    else
        QTest::mouseClick(window->windowHandle(), Qt::LeftButton, {}, inWindow);
}

void pickFirst(PickList* list, Pick how)
{
    const QPoint entry = list->visualItemRect(list->item(0)).center();
    if (how == Pick::Enter) {
        list->setFocus();
        list->setCurrentRow(0);
        QTest::keyClick(list, Qt::Key_Return);
    } else {
        mouseAt(list->viewport(), entry, how == Pick::DoubleClick);
    }
    settle();
}

} // namespace


// The keyboard's way through a window -------------------------------------------------------

namespace {

// The windows that keep documents: every document type's, and the opening balances'.
QStringList documentWindows(const shell::WindowCatalog& catalog)
{
    QStringList names;
    for (const documents::DocumentType& type : documents::documentTypes())
        if (!type.window.isEmpty() && !names.contains(type.window) && catalog.has(type.window))
            names << type.window;
    names << QStringLiteral("OpeningBalancesAcc") << QStringLiteral("OpeningBalancesInv");
    return names;
}

// The options of a group are one stop (Tab goes to one of them, the arrow
// keys from one to another): the group is known by its first option.
QWidget* optionGroupOf(QWidget* w)
{
    auto* option = qobject_cast<QAbstractButton*>(w);
    if (!option || !option->autoExclusive() || !option->isCheckable())
        return w;
    for (QAbstractButton* first : w->parentWidget()->findChildren<QAbstractButton*>(Qt::FindDirectChildrenOnly))
        if (first->autoExclusive() && first->isCheckable() && first->isVisible())
            return first;
    return w;
}

// The controls Tab stops at in a window: those that take the focus by Tab,
// shown and enabled; a control made of others (a date, a list with a line to
// type into, a grid and its cell editor) is one stop.
QList<QWidget*> tabStops(QWidget* window)
{
    QList<QWidget*> stops;
    for (QWidget* w : window->findChildren<QWidget*>()) {
        if ((w->focusPolicy() & Qt::TabFocus) != Qt::TabFocus || w->focusProxy() || !w->isVisibleTo(window)
            || !w->isEnabled() || optionGroupOf(w) != w)
            continue;
        bool inner = false;
        for (QWidget* up = w->parentWidget(); up && up != window && !inner; up = up->parentWidget())
            inner = (up->focusPolicy() & Qt::TabFocus) == Qt::TabFocus && !up->focusProxy()
                    && (qobject_cast<QAbstractItemView*>(up) || qobject_cast<QAbstractSpinBox*>(up)
                        || qobject_cast<QComboBox*>(up));
        if (!inner)
            stops << w;
    }
    return stops;
}

// The stop that holds the focus: the focus widget, or the stop it lies in
// (a grid's cell editor, a date's line); null outside the stops.
QWidget* stopOf(QWidget* focus, const QList<QWidget*>& stops)
{
    for (QWidget* w = focus; w; w = w->parentWidget())
        if (stops.contains(optionGroupOf(w)))
            return optionGroupOf(w);
    return nullptr;
}

// A box by its name, or by the column it saves into.
QString describeBox(const QWidget* box)
{
    const QVariant column = box->property("column");
    return box->objectName().isEmpty() && column.isValid() ? column.toString() : describe(box);
}

QString describeStops(const QList<QWidget*>& stops)
{
    QStringList names;
    for (const QWidget* w : stops)
        names << (w ? describeBox(w) : QStringLiteral("nowhere"));
    return names.join(QStringLiteral(", "));
}

// Presses Tab (Shift+Tab) from where the focus is until it comes back there,
// and returns the stops passed, in order, the first one last again. A stop
// may keep the key a few times (the day, month and year of a date, the
// cells of a filled line); one that keeps it longer traps it, and the walk
// fails.
QList<QWidget*> tabRound(const QList<QWidget*>& stops, bool forward)
{
    constexpr int KeptAtMost = 12;
    QWidget* first = stopOf(QApplication::focusWidget(), stops);
    QList<QWidget*> passed = {first};
    int kept = 0;
    for (int presses = 0; presses < (stops.size() + 2) * KeptAtMost; ++presses) {
        if (!test::keyboardTarget())
            break; // the focus is nowhere: the round fails
        QTest::keyClick(test::keyboardTarget(), forward ? Qt::Key_Tab : Qt::Key_Backtab);
        QWidget* now = stopOf(QApplication::focusWidget(), stops);
        if (now == passed.last()) {
            if (++kept > KeptAtMost)
                break;
            continue;
        }
        kept = 0;
        passed << now;
        if (now == first || !now)
            break;
    }
    passed.removeFirst();
    return passed;
}

} // namespace


// A whole document typed as a person types it ----------------------------------------------

namespace {

// What a person types into a document window, in the order of the window's
// boxes: "member=text" types into the box of a header field, "#grid=keys"
// along the cells of a grid (named, or the window's only grid when the
// name is empty; "\n" is Enter, "{F4}" the key that opens a list).
struct DocumentScript {
    QString window;
    QStringList entries;
    QStringList byMouse = {}; // the mouse's document where it cannot be the same (one recipe per product)
};

// Two sale invoices of Moon & Co and two bills of Star Traders to return
// and to settle, a second item to make things of and a second store to move
// stock to.
void documentsToWorkOn(Walk& w)
{
    test::addItem(w.db(), QStringLiteral("B2"), QStringLiteral("Bracket"), 40);
    w.db().insert(QStringLiteral("StockLocation"), {QStringLiteral("LocationID"), QStringLiteral("LocationName")},
                  {2, QStringLiteral("Yard Store")});
    w.reloadLists();
    for (const QString& vendorInvoice : {QStringLiteral("V-1"), QStringLiteral("V-2")}) {
        documents::SaleInvoice sale(w.db(), w.state);
        sale.newDocument();
        sale.setPartyCode(QStringLiteral("12001002"));
        sale.acceptEdit(0, documents::ItemDocument::ItemCodeCol, QStringLiteral("A1"));
        sale.acceptEdit(0, documents::ItemDocument::QuantityCol, QStringLiteral("3"));
        sale.recomputeTotals();
        QVERIFY(test::postedOrWarned(sale));
        documents::PurchaseBill bill(w.db(), w.state);
        bill.newDocument();
        bill.setPartyCode(QStringLiteral("21001002"));
        bill.edit(u"vendorInvoiceNo", vendorInvoice);
        for (const auto& [row, code] : {std::pair{0, "A1"}, std::pair{1, "B2"}}) {
            bill.acceptEdit(row, documents::ItemDocument::ItemCodeCol, QString::fromLatin1(code));
            bill.acceptEdit(row, documents::ItemDocument::QuantityCol, QStringLiteral("20"));
            bill.acceptEdit(row, documents::ItemDocument::RateCol, QStringLiteral("30"));
        }
        bill.recomputeTotals();
        QVERIFY(test::postedOrWarned(bill));
    }
}

// The columns of a grid of lines.
QList<documents::ItemGridColumn> gridColumns(QTableView* grid)
{
    if (auto* items = qobject_cast<documents::ItemGrid*>(grid))
        return items->linesModel().editor().gridColumns();
    if (auto* lines = qobject_cast<documents::LinesGrid*>(grid))
        return lines->linesModel().table().columns();
    return {};
}

int filledLines(QTableView* grid)
{
    int filled = 0;
    for (int row = 0; row < grid->model()->rowCount(); ++row) {
        if (auto* items = qobject_cast<documents::ItemGrid*>(grid))
            filled += !items->linesModel().editor().itemLines().isBlank(row);
        else if (auto* lines = qobject_cast<documents::LinesGrid*>(grid))
            filled += !lines->linesModel().table().isBlank(row);
    }
    return filled;
}

// The grid an entry names: by its name, or the window's only grid of lines.
QTableView* namedGrid(QWidget* window, const QString& name)
{
    for (QTableView* grid : window->findChildren<QTableView*>())
        if (grid->isVisible() && !gridColumns(grid).isEmpty() && (name.isEmpty() || grid->objectName() == name))
            return grid;
    return nullptr;
}

// The control an entry types into, and what it types.
struct Target {
    QWidget* control = nullptr;
    QString member; // the header field; empty for a grid
    QString text;
};

Target targetOf(QWidget* window, const QString& entry)
{
    const qsizetype equals = entry.indexOf(QLatin1Char('='));
    const QString name = entry.left(equals);
    const QString text = entry.mid(equals + 1);
    if (name.startsWith(QLatin1Char('#')))
        return {namedGrid(window, name.mid(1)), {}, text};
    auto* document = qobject_cast<documents::DocumentWindow*>(window);
    return {document ? document->binder().box(name) : nullptr, name, text};
}

// Keys as a person types them, "{F4}" for F4.
void typeKeys(const QString& keys)
{
    const QStringList parts = keys.split(QStringLiteral("{F4}"));
    for (int i = 0; i < parts.size(); ++i) {
        if (i > 0) {
            QTest::keyClick(test::keyboardTarget(), Qt::Key_F4);
            settle();
        }
        if (!parts[i].isEmpty())
            test::typeAsAPerson(parts[i]);
    }
}

// Tab, and Tab alone, from where the focus is to the control.
void tabTo(QWidget* window, QWidget* control)
{
    for (int presses = 0; presses < 400; ++presses) {
        const QList<QWidget*> stops = tabStops(window);
        if (stopOf(QApplication::focusWidget(), stops) == control)
            return;
        QWidget* at = test::keyboardTarget();
        QVERIFY2(at, qPrintable(QStringLiteral("on the way to %1 the focus is nowhere").arg(describe(control))));
        QTest::keyClick(at, Qt::Key_Tab);
        settle();
    }
    QFAIL(qPrintable(QStringLiteral("Tab never reached %1").arg(describe(control))));
}

// The entry of a pick list that holds the code, clicked; false when no list shows it.
bool clickInList(QWidget* window, const QString& code)
{
    for (PickList* list : window->findChildren<PickList*>()) {
        if (!list->isVisible())
            continue;
        for (int i = 0; i < list->count(); ++i) {
            if (list->item(i)->data(Qt::UserRole).toString().compare(code, Qt::CaseInsensitive) != 0)
                continue;
            mouseAt(list->viewport(), list->visualItemRect(list->item(i)).center(), false);
            settle();
            return true;
        }
    }
    return false;
}

void clickTheBox(QWidget* window, QWidget* box, const QString& text)
{
    if (auto* list = qobject_cast<QComboBox*>(box)) {
        mouseAt(list, QPoint(list->width() - 6, list->height() / 2), false); // its arrow, also where it takes typing
        QVERIFY(QTest::qWaitFor([list] { return list->view()->isVisible(); }));
        const QModelIndex entry = list->view()->model()->index(list->findText(text), list->modelColumn());
        QVERIFY2(entry.isValid(), qPrintable(QStringLiteral("%1 offers no \"%2\"").arg(describe(box), text)));
        mouseAt(list->view()->viewport(), list->view()->visualRect(entry).center(), false);
        settle();
        return;
    }
    mouseAt(box, box->rect().center(), false);
    settle();
    QVERIFY2(box->hasFocus(), qPrintable(describe(box) + QStringLiteral(": a click put no cursor there")));
    QTest::keyClicks(box, text);
    settle();
    clickInList(window, text);
}

// The cells of a grid by the mouse: each value typed into the cell that the
// keys would have reached, the cell opened by a double-click, a code picked
// from its list by a click, a list of open documents opened by the mouse
// and its document picked by a double-click.
void clickTheCells(QWidget* window, QTableView* grid, const QString& keys)
{
    const QList<documents::ItemGridColumn> columns = gridColumns(grid);
    QStringList values = keys.split(QLatin1Char('\n'));
    if (values.last().isEmpty())
        values.removeLast();
    QModelIndex cell;
    for (int column = 0; column < columns.size() && !cell.isValid(); ++column)
        if (!grid->isColumnHidden(column) && columns[column].editable)
            cell = grid->model()->index(0, column); // the first line's first cell typed into
    for (const QString& value : values) {
        QVERIFY2(cell.isValid(), qPrintable(describe(grid) + QStringLiteral(": more values than cells")));
        if (!value.isEmpty()) {
            mouseAt(grid->viewport(), grid->visualRect(cell).center(), true);
            settle();
            if (value != QStringLiteral("{F4}") && !clickInList(window, value)) {
                auto* editor = qobject_cast<QLineEdit*>(grid->indexWidget(cell));
                QVERIFY2(editor, qPrintable(QStringLiteral("%1 row %2 column %3 opens to no double-click")
                                                .arg(describe(grid)).arg(cell.row()).arg(cell.column())));
                editor->selectAll();
                QTest::keyClicks(editor, value); // taken when the next cell is clicked
            }
        }
        cell = documents::typedCellBeside(*grid, columns, cell, true);
    }
}

// One whole document of every kind, box by box in the window's tab order.
const QList<DocumentScript>& documentScripts()
{
    static const QList<DocumentScript> scripts = {
        {"SaleInvoicesSimple", {"orderNo=PO-7", "partyCode=12001002", "#=A1\n\n2\n", "discount=5", "carriage=10",
                                "received=50", "remarks=Typed whole"}},
        {"SaleInvoicesPOS", {"#=A1\n", "discount=5", "carriage=10", "remarks=Typed whole"}},
        {"SaleReturns", {"partyCode=12001002", "invoiceNo=1", "#=A1\n\n1\n", "carriage=10", "remarks=Typed whole"}},
        {"PurchaseBillsSimple", {"partyCode=21001002", "vendorInvoiceNo=V-9", "#=A1\n\n2\n30\n", "discount=5",
                                 "carriage=10", "received=20", "remarks=Typed whole"}},
        {"PurchaseReturns", {"partyCode=21001002", "billNo=1", "#=A1\n\n1\n", "carriage=10", "remarks=Typed whole"}},
        {"Quotations", {"partyCode=12001002", "contact=Mr Khan", "#=A1\n\n2\n", "remarks=Typed whole"}},
        {"SaleOrders", {"partyCode=12001002", "orderNo=SO-4", "#=A1\n\n2\n", "remarks=Typed whole"}},
        {"DeliveryChallans", {"partyCode=12001002", "#=A1\n\n2\n", "vehicle=LEB-1", "driver=Aslam",
                              "remarks=Typed whole"}},
        {"GatePassesOut", {"partyCode=12001002", "#=A1\n\n2\n", "vehicle=LEB-1", "driver=Aslam",
                           "remarks=Typed whole"}},
        {"PurchaseOrders", {"remarks=Typed whole", "partyCode=21001002", "#=A1\n\n2\n"}},
        {"GatePassesIn", {"partyCode=21001002", "#=A1\n\n2\n", "vehicle=LEB-2", "remarks=Typed whole"}},
        {"AddInventory", {"#=A1\n\n2\n30\n", "remarks=Typed whole"}},
        {"ReduceInventory", {"#=A1\n\n1\n30\n", "remarks=Typed whole"}},
        {"InventoryTransfers", {"locationTo=Yard Store", "#=A1\n\n1\n", "remarks=Typed whole"}},
        {"Production", {"remarks=Typed whole", "#GridOut=A1\n\n1\n80\n", "#GridIn=B2\n\n2\n30\n", "labour=15",
                        "overheads=5"}},
        {"BillofMaterial", {"productCode=A1", "remarks=Typed whole", "#=B2\n\n2\n", "labour=15", "overheads=5"},
         {"productCode=B2", "remarks=Typed whole", "#=A1\n\n2\n", "labour=15", "overheads=5"}},
        {"CashReceipts", {"cashCode=10001001", "partyCode=12001002", "#AgingGrid={F4}", "remarks=Typed whole"}},
        {"CashPayments", {"cashCode=10001001", "partyCode=21001002", "#AgingGrid={F4}", "remarks=Typed whole"}},
        {"BankReceipts", {"bankCode=11001001", "chequeNo=778", "partyCode=12001002", "#AgingGrid={F4}",
                          "remarks=Typed whole"}},
        {"BankPayments", {"bankCode=11001001", "chequeNo=779", "partyCode=21001002", "#AgingGrid={F4}",
                          "remarks=Typed whole"}},
        {"GeneralJournal", {"remarks=Typed whole", "#=12001002\n\n100\n\n40001001\n\n\n100\n"}},
        // The opening balances: lines typed, and Tab round them, but no document of a kind saved.
        {"OpeningBalancesAcc", {"#=12001002\n\n100\n"}},
        {"OpeningBalancesInv", {"#=A1\n\n5\n30\n"}},
    };
    return scripts;
}

// Whether the window saves a document of its own kind (the opening
// balances write into the year's opening voucher).
bool documentKept(const QString& window)
{
    return !window.startsWith(QStringLiteral("OpeningBalances"));
}

const DocumentScript* scriptOf(const QString& window)
{
    for (const DocumentScript& script : documentScripts())
        if (script.window == window)
            return &script;
    return nullptr;
}

// The document saved last of the window's kind, and how many there are.
std::pair<qint64, int> savedOfKind(Walk& w, const documents::DocumentType& type)
{
    const QVariantList kind = {type.tranType};
    const qint64 last = w.db().scalar(QStringLiteral("SELECT MAX(TranNo) FROM Transactions WHERE TranType = ?"), kind).toLongLong();
    const int count = w.db().scalar(QStringLiteral("SELECT COUNT(*) FROM Transactions WHERE TranType = ?"), kind).toInt();
    return {last, count};
}

} // namespace


// Escape in the dialogs -------------------------------------------------------------------

namespace {

// A dialog a window opens, and how: the caption of the button clicked, or
// "F4" in the grid of open documents after the party's code (a party with
// open documents, or "empty": with none).
struct DialogOpener {
    const char* dialog;
    const char* window;
    const char* how;
    const char* party = "";
};

const QList<DialogOpener>& dialogOpeners()
{
    static const QList<DialogOpener> openers = {
        {"PendingInvoices", "CashReceipts", "F4", "12001002"},
        {"PendingInvoices empty", "CashReceipts", "F4", "12001002 empty"},
        {"PendingBills", "BankPayments", "F4", "21001002"},
        {"PendingBills empty", "BankPayments", "F4", "21001002 empty"},
        {"FindWindow", "SaleInvoicesSimple", "Find"},
        {"InvoiceSettings", "SaleInvoicesSimple", "Print Settings"},
        {"LetterheadSettings", "DeliveryChallans", "Print Settings"},
        {"ChartofAccounts", "ModifyCustomers", "Find"},
        {"ChartofInventory", "ModifyInventory", "Find"},
        {"OpeningFYAcc", "OpeningBalancesAcc", "Import Balances"},
        {"OpeningDocuments", "OpeningBalancesAcc", "Customer Pending Invoices", "12001002"},
    };
    return openers;
}

// The rows of a walk over the windows and the dialogs they open: the
// sign-in (opener -2), the catalogue's windows, its modal ones alone or all
// (-1), and the dialogs of dialogOpeners() (their index).
void addWindowRows(bool modalOnly)
{
    QTest::addColumn<int>("opener");
    QTest::addColumn<QString>("name");
    Walk w;
    QTest::newRow("LoginForm") << -2 << QStringLiteral("LoginForm");
    for (const QString& name : w.catalog.names())
        if (!modalOnly || w.catalog.find(name)->kind == shell::WindowKind::Modal)
            QTest::newRow(qPrintable(name)) << -1 << name;
    for (int i = 0; i < dialogOpeners().size(); ++i)
        QTest::newRow(dialogOpeners()[i].dialog) << i << QString::fromLatin1(dialogOpeners()[i].window);
}

QPushButton* buttonCaptioned(QWidget* window, const QString& caption)
{
    for (QPushButton* b : window->findChildren<QPushButton*>())
        if (b->isVisible() && b->isEnabled() && b->text().remove(QLatin1Char('&')) == caption)
            return b;
    return nullptr;
}

// What Escape does in a dialog. A pick list, a picker or a find window
// closes, picking nothing. Where a Cancel button is the dialog's Escape
// button, Escape does what a click on it does: the years' and the
// password's close the window, the list windows' drop the edit and stay. A
// master editor's Escape is its last level's Cancel: it stays. Every other
// dialog stays with what was typed in it.
enum class OnEscape { Closes, AsItsCancel, Stays, KeepsTheTyping };

OnEscape onEscape(const QString& dialog)
{
    static const QStringList pickers = {"PendingInvoices", "PendingBills", "ChartofAccounts", "ChartofInventory",
                                        "SearchItem"};
    static const QStringList cancels = {"FinancialYears", "Password", "UserLogins", "Employees",
                                        "Sectors",        "InvLocations", "InvBrands"};
    static const QStringList masters = {"ModifyAccounts", "ModifyCustomers", "ModifySuppliers",
                                        "ModifyBanks",    "ModifyInventory", "ModifyServices"};
    if (pickers.contains(dialog) || dialog.startsWith(QStringLiteral("Find")))
        return OnEscape::Closes;
    if (cancels.contains(dialog))
        return OnEscape::AsItsCancel;
    return masters.contains(dialog) ? OnEscape::Stays : OnEscape::KeepsTheTyping;
}

// The dialog in front, as a person finds it: active, its focus settled.
bool inFront(QWidget* dialog)
{
    QApplication::setActiveWindow(dialog);
    if (!QTest::qWaitForWindowActive(dialog))
        return false;
    settle();
    return true;
}

// What a person has typed into a dialog before Escape: a new row begun where
// the dialog adds one, a text in its first box that takes one, and a code
// box's code typed and cleared by Escape, its list gone.
struct Typed {
    QLineEdit* box = nullptr;
    QString text;
};

Typed typeIntoDialog(QWidget* dialog, bool addFirst)
{
    if (QPushButton* add = addFirst ? buttonCaptioned(dialog, QStringLiteral("Add")) : nullptr) {
        add->click();
        settle();
    }
    QList<QLineEdit*> codeBoxes;
    for (PickListController* picker : dialog->findChildren<PickListController*>())
        if (picker->gridColumn < 0 && picker->box())
            codeBoxes << picker->box();
    Typed typed;
    for (QWidget* w = dialog->nextInFocusChain(); w && w != dialog && !typed.box; w = w->nextInFocusChain()) {
        auto* box = qobject_cast<QLineEdit*>(w);
        if (!box || !box->isVisible() || !box->isEnabled() || box->isReadOnly() || codeBoxes.contains(box))
            continue;
        focusIn(box);
        box->selectAll();
        QTest::keyClicks(box, QStringLiteral("Kept"));
        settle();
        if (box->text().contains(QStringLiteral("Kept")))
            typed = {box, box->text()};
    }
    for (QLineEdit* code : codeBoxes) {
        if (!code->isVisible() || !code->isEnabled() || code->isReadOnly())
            continue;
        focusIn(code);
        QTest::keyClicks(code, QStringLiteral("12"));
        QTest::keyClick(code, Qt::Key_Escape); // the box's own Escape: the code goes, and its list
        settle();
        break;
    }
    return typed;
}

// Escape, as a person presses it to what has the focus, twice where the
// dialog stays (the first may be the box's or the list's own).
void pressEscape(QWidget* dialog)
{
    for (int press = 0; press < 2 && dialog->isVisible(); ++press) {
        QWidget* target = test::keyboardTarget();
        QTest::keyClick(target ? target : dialog, Qt::Key_Escape);
        settle();
    }
}

// What a dialog shows after Escape: open or not, and the text of the box typed into.
QString afterEscape(QWidget* dialog, const Typed& typed)
{
    return QStringLiteral("%1, \"%2\"")
        .arg(dialog->isVisible() ? QStringLiteral("open") : QStringLiteral("closed"),
             typed.box ? typed.box->text() : QString());
}

// Where the dialog lists a party's open documents, the party typed into the
// window's party box (or its grid's first cell) and the cursor put in the
// grid of lines (`grid`); nothing for another dialog.
void typeTheParty(QWidget* window, const DialogOpener& how, QTableView*& grid)
{
    const QString party = QString::fromLatin1(how.party).section(QLatin1Char(' '), 0, 0);
    if (party.isEmpty())
        return;
    auto* document = qobject_cast<documents::DocumentWindow*>(window);
    QLineEdit* box = document ? qobject_cast<QLineEdit*>(document->binder().box(QStringLiteral("partyCode"))) : nullptr;
    grid = namedGrid(window, document ? QStringLiteral("AgingGrid") : QString());
    QVERIFY(grid);
    if (box) {
        focusIn(box);
        QTest::keyClicks(box, party);
        QTest::keyClick(box, Qt::Key_Return);
    } else {
        QVERIFY(grid->model()->setData(grid->model()->index(0, 0), party));
    }
    focusIn(grid);
    grid->setCurrentIndex(grid->model()->index(0, 0));
    settle();
}

// The dialog opened as a person opens it: F4 in the grid, or its button clicked.
void openTheDialog(QWidget* window, QTableView* grid, const DialogOpener& how)
{
    if (QString::fromLatin1(how.how) == QStringLiteral("F4")) {
        QTest::keyClick(grid, Qt::Key_F4);
    } else {
        QPushButton* button = buttonCaptioned(window, QString::fromLatin1(how.how));
        QVERIFY2(button, how.how);
        button->click();
    }
    settle();
}

} // namespace


// A window deleted while it is shown -----------------------------------------------------

namespace {

// What a person leaves in editing: a cell of each grid of lines opened and
// a key typed into it (the last grid's cell keeps the cursor), or in a
// window without such a grid what is typed into a dialog before Escape.
void leaveInEditing(QWidget* window)
{
    const QList<QTableView*> grids = window->findChildren<QTableView*>();
    if (std::none_of(grids.begin(), grids.end(), [](QTableView* grid) { return !gridColumns(grid).isEmpty(); })) {
        typeIntoDialog(window, false);
        return;
    }
    for (QTableView* grid : grids) {
        const QList<documents::ItemGridColumn> columns = gridColumns(grid);
        for (int column = 0; column < columns.size() && grid->isVisible(); ++column) {
            if (!columns[column].editable || grid->isColumnHidden(column))
                continue;
            focusIn(grid);
            const QModelIndex cell = grid->model()->index(0, column);
            grid->setCurrentIndex(cell);
            grid->edit(cell);
            QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("1"));
            settle();
            break;
        }
    }
}

// Watches a window as it is deleted for the grids of lines left to ~QWidget,
// which deletes them only after the window's own destructors and members:
// the lines such a grid reads are those members. While the window's own
// destructors run it is of a class of the program; in ~QDialog and ~QWidget
// it is of Qt's.
class GridsLeftToQWidget {
public:
    explicit GridsLeftToQWidget(QWidget* window) : window_(window)
    {
        for (QTableView* grid : window->findChildren<QTableView*>())
            if (!gridColumns(grid).isEmpty())
                QObject::connect(grid, &QObject::destroyed, &watch_, [this, name = describe(grid)] {
                    if (!QByteArrayView(window_->metaObject()->className()).startsWith("kavri::"))
                        late_ << name;
                });
    }

    const QStringList& grids() const { return late_; }

private:
    QWidget* window_;
    QObject watch_;
    QStringList late_;
};

} // namespace


// The boxes of a master window -----------------------------------------------------------

namespace {

// A list or grid of a dialog is one stop: Tab passes on from it at once
// (the arrows move in it). The lists and grids that keep Tab.
QStringList gridsKeepingTab(QWidget* window)
{
    const QList<QWidget*> stops = tabStops(window);
    QStringList keeping;
    for (QWidget* stop : stops) {
        if (!qobject_cast<QAbstractItemView*>(stop) || stops.size() < 2)
            continue;
        focusIn(stop);
        QTest::keyClick(stop, Qt::Key_Tab);
        if (stopOf(QApplication::focusWidget(), stops) == stop)
            keeping << describe(stop) + QStringLiteral(" keeps Tab");
    }
    return keeping;
}

// The Save button that saves a box, the only one of the frame it stands in
// (or of the window), and that frame; none when there is no such button.
std::pair<QPushButton*, QWidget*> saveButtonOf(QWidget* box, QWidget* window)
{
    for (QWidget* up = box->parentWidget(); up; up = up == window ? nullptr : up->parentWidget()) {
        QList<QPushButton*> saves;
        for (QPushButton* b : up->findChildren<QPushButton*>())
            if (b->isVisible() && b->text().remove(QLatin1Char('&')).startsWith(QStringLiteral("Save")))
                saves << b;
        if (saves.size() == 1)
            return {saves.first(), up};
        if (saves.size() > 1)
            return {};
    }
    return {};
}

// The boxes of a frame that Tab does not reach from the frame's first box
// before the frame's Save button: typed after Tab, their text would go into
// a button. The frame's first box is the first of them that Tab comes to
// from the frame's first stop (the window's first box when the frame is the
// whole window).
QList<QWidget*> passedBySave(const QList<QWidget*>& round, const QList<QWidget*>& boxes, QPushButton* save,
                             QWidget* frame)
{
    const qsizetype n = round.size();
    const auto at = [&](qsizetype i) { return round[((i % n) + n) % n]; };
    const auto inFrame = [&](qsizetype i) { return at(i) && frame->isAncestorOf(at(i)); };
    qsizetype start = 0;
    for (qsizetype i = 0; i < n; ++i)
        if (inFrame(i) && !inFrame(i - 1)) {
            start = i;
            break;
        }
    QList<QWidget*> missed = boxes;
    bool typing = false;
    for (qsizetype step = 0; step < n && !missed.isEmpty(); ++step) {
        QWidget* stop = at(start + step);
        if (stop == save && typing)
            break;
        if (missed.removeOne(stop))
            typing = true;
    }
    return missed;
}

} // namespace

class WindowWalkTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QApplication::setDoubleClickInterval(120); // the popups' guard against the opening click, made short
    }

    // Every item of the menus and every link of the welcome screen opens a
    // window the program has: none is left disabled for want of its window.
    void everyMenuItemHasItsWindow()
    {
        Walk w;
        QStringList missing;
        for (const shell::Menu& menu : shell::mainMenus())
            for (const shell::MenuItem& item : menu.items)
                if (!item.window.isEmpty() && !w.catalog.has(item.window))
                    missing << item.window;
        for (const shell::AdminItem& item : shell::adminItems())
            if (!item.window.isEmpty() && !w.catalog.has(item.window))
                missing << item.window;
        for (const auto* links : {&reports::recordNewShortcuts(), &reports::viewReportShortcuts()})
            for (const reports::Shortcut& link : *links)
                if (!w.catalog.has(link.window))
                    missing << link.window;
        QCOMPARE(missing, QStringList());
    }

    void everyWindow_data()
    {
        QTest::addColumn<QString>("name");
        Walk w;
        for (const QString& name : w.catalog.names())
            QTest::newRow(qPrintable(name)) << name;
    }

    // Every box of a number refuses a text that is no number, keeps it and
    // the cursor, and the save refuses it: nothing is saved as 0.
    void everyWindow()
    {
        QFETCH(QString, name);
        Walk w;
        QWidget* window = w.open(name);
        if (!window)
            QSKIP("the window opens and closes at once (a question answered by the walk)");
        QVERIFY(shownInFront(window));
        settle();
        w.messages.clear();
        fitsTheSmallestScreen(window);
        walkComboLists(w, window);
        walkCodeLists(w, window);
        walkPendingLists(w, window);
        walkTextLengths(w, window);
        walkLockedBoxes(w, window);
        walkNumberBoxes(w, window);
        walkNumberCells(w, window);
        walkSaveRefusal(w, window);
        if (w.catalog.find(name)->kind == shell::WindowKind::Child)
            walkEscapeLeavesItOpen(window);
    }


    void documentByKeyboardAndByMouse_data()
    {
        QTest::addColumn<QString>("name");
        Walk w;
        for (const QString& name : documentWindows(w.catalog))
            QTest::newRow(qPrintable(name)) << name;
    }

    // Tab alone, from the first box, visits every box of the window's tab
    // order, into the grid and out of it, and comes back; Shift+Tab goes the
    // same way back. Then a whole document is typed by the keys alone, the
    // boxes under the grid included, Tab going round once more through the
    // lines typed, and saved with Ctrl+S; and another by the mouse alone:
    // each box clicked and its value typed, each code picked from its list
    // by a click, each cell opened by a double-click, the list of open
    // documents opened by the mouse and its document picked by a
    // double-click, and the Save button clicked. Each is read back from the
    // book.
    void documentByKeyboardAndByMouse()
    {
        QFETCH(QString, name);
        Walk w;
        documentsToWorkOn(w);
        QWidget* window = w.open(name);
        QVERIFY(window);
        QVERIFY(shownInFront(window));
        settle();
        walkTabRound(window);
        const DocumentScript* script = scriptOf(name);
        QVERIFY2(script, "no document is typed in this window");
        pickPendingBy(w, Pick::Enter);
        typeDocument(w, window, *script, true);
        if (QTest::currentTestFailed() || !documentKept(name))
            return;
        pickPendingBy(w, Pick::DoubleClick);
        typeDocument(w, window, *script, false);
    }

    void everyDialogByTheKeyboard_data()
    {
        addWindowRows(true);
    }

    // Every dialog by the keys alone. Escape, pressed after a new row is
    // begun, a text typed and a code typed into a code box and cleared by its
    // own Escape, closes only a pick list, a picker (the open documents' also
    // when it is empty) or a find window, picking nothing; a dialog whose
    // Cancel button is its Escape button ends as a click on Cancel leaves it;
    // a master editor stays; every other dialog, the sign-in and the job card
    // among them, stays with what was typed, however often Escape is pressed.
    // Escape writes nothing. The empty list of open documents stays open
    // through Enter and other keys. In a master or settings window Tab from
    // the first box reaches every box that saves, and Tab passes on from a
    // dialog's lists and grids.
    void everyDialogByTheKeyboard()
    {
        QFETCH(int, opener);
        QFETCH(QString, name);
        Walk w;
        if (opener == -2) {
            shell::LoginForm form(w.db(), w.state, w.messages);
            form.show();
            QVERIFY(QTest::qWaitForWindowExposed(&form));
            QVERIFY(inFront(&form));
            const QByteArray book = w.book();
            const Typed typed = typeIntoDialog(&form, false);
            QVERIFY(typed.box);
            pressEscape(&form);
            QCOMPARE(afterEscape(&form, typed), QStringLiteral("open, \"%1\"").arg(typed.text));
            QVERIFY2(w.book() == book, "Escape wrote to the book");
            return;
        }
        if (opener < 0) {
            catalogueDialogByTheKeyboard(w, name);
            return;
        }
        const DialogOpener& how = dialogOpeners()[opener];
        const QString party = QString::fromLatin1(how.party);
        if (!party.isEmpty() && !party.endsWith(QStringLiteral("empty")))
            documentsToWorkOn(w);
        QWidget* window = w.open(name);
        QVERIFY(window);
        QVERIFY(shownInFront(window));
        settle();
        int seen = 0;
        bool stayedOpen = true;
        QString dialogName, escaped, kept;
        QStringList keepingTab;
        w.onModal = [&](QDialog& dialog) -> int {
            ++seen;
            dialogName = dialog.objectName();
            dialog.show();
            if (!QTest::qWaitForWindowExposed(&dialog))
                return QDialog::Rejected;
            if (party.endsWith(QStringLiteral("empty"))) {
                // Enter picks nothing from an empty list, and other keys do nothing.
                for (const int key : {int(Qt::Key_Return), int(Qt::Key_A), int(Qt::Key_Space)}) {
                    QTest::keyClick(test::keyboardTarget() ? test::keyboardTarget() : &dialog, Qt::Key(key));
                    settle();
                    stayedOpen = stayedOpen && dialog.isVisible();
                }
            }
            if (inFront(&dialog)) {
                keepingTab = gridsKeepingTab(&dialog);
                const Typed typed = typeIntoDialog(&dialog, onEscape(dialogName) != OnEscape::Closes);
                pressEscape(&dialog);
                escaped = afterEscape(&dialog, typed);
                kept = QStringLiteral("open, \"%1\"").arg(typed.text);
            }
            if (dialog.isVisible())
                dialog.reject();
            if (QWidget* caller = dialog.parentWidget())
                QApplication::setActiveWindow(caller->window());
            return dialog.result();
        };
        QTableView* grid = nullptr;
        typeTheParty(window, how, grid);
        const QByteArray book = w.book();
        openTheDialog(window, grid, how);
        QCOMPARE(seen, 1);
        QVERIFY2(stayedOpen, "an empty list closed to a key other than Escape");
        switch (onEscape(dialogName)) {
        case OnEscape::Closes:
            QVERIFY2(escaped.startsWith(QStringLiteral("closed")), qPrintable(dialogName + QStringLiteral(": Escape left it open")));
            break;
        case OnEscape::KeepsTheTyping:
            QCOMPARE(escaped, kept);
            break;
        case OnEscape::AsItsCancel:
        case OnEscape::Stays:
            QVERIFY2(escaped.startsWith(QStringLiteral("open")), qPrintable(dialogName + QStringLiteral(": Escape closed it")));
            break;
        }
        QVERIFY2(keepingTab.isEmpty(), qPrintable(keepingTab.join(QStringLiteral("; "))));
        QVERIFY2(w.book() == book, "Escape wrote to the book");
        if (grid && how.how == QStringLiteral("F4"))
            QVERIFY2(filledLines(grid) == 0, "Escape picked a document");
    }

    void everyWindowLetsGoOfItsGridsFirst_data()
    {
        addWindowRows(false);
    }

    // Every window, and every dialog a window opens, deleted while it is
    // shown with a cell of each grid of lines being typed into, lets its
    // grids go in its own destructor, before the lines they read go with its
    // members: a grid left to ~QWidget is hidden there and asks lines already
    // gone for their columns. A dialog a window opens is deleted as soon as
    // it is answered, here while it is still shown. (Under the sanitizer,
    // whatever else of a window reaches its members once they are gone is
    // caught as it does.)
    void everyWindowLetsGoOfItsGridsFirst()
    {
        QFETCH(int, opener);
        QFETCH(QString, name);
        Walk w;
        if (opener == -2) {
            shell::LoginForm form(w.db(), w.state, w.messages);
            form.show();
            QVERIFY(inFront(&form));
            leaveInEditing(&form);
            return; // no grid: deleted as the row ends, for the sanitizer
        }
        if (opener == -1) {
            QWidget* window = w.open(name);
            if (!window)
                QSKIP("the window opens and closes at once (a question answered by the walk)");
            QVERIFY(shownInFront(window));
            settle();
            leaveInEditing(window);
            const GridsLeftToQWidget watch(window);
            if (window == w.dialog.get())
                w.dialog.reset();
            else
                delete window;
            QCOMPARE(watch.grids(), QStringList());
            return;
        }
        const DialogOpener& how = dialogOpeners()[opener];
        const QString party = QString::fromLatin1(how.party);
        if (!party.isEmpty() && !party.endsWith(QStringLiteral("empty")))
            documentsToWorkOn(w);
        QWidget* window = w.open(name);
        QVERIFY(window);
        QVERIFY(shownInFront(window));
        settle();
        std::unique_ptr<GridsLeftToQWidget> watch;
        w.onModal = [&](QDialog& dialog) -> int {
            dialog.show();
            if (inFront(&dialog)) {
                leaveInEditing(&dialog);
                watch = std::make_unique<GridsLeftToQWidget>(&dialog);
            }
            return QDialog::Rejected; // deleted while shown
        };
        QTableView* grid = nullptr;
        typeTheParty(window, how, grid);
        openTheDialog(window, grid, how);
        QVERIFY2(watch, "the dialog did not open");
        QCOMPARE(watch->grids(), QStringList());
    }

    void everyReportColumnShowsWhole_data()
    {
        QTest::addColumn<QString>("name");
        shell::WindowCatalog reportsOnly;
        reports::registerReportWindows(reportsOnly);
        for (const QString& name : reportsOnly.names())
            QTest::newRow(qPrintable(name)) << name;
    }

    // At the smallest screen every column of every report's grid shows its
    // heading and its widest figure whole (99,999,999.99 in an amount or a
    // quantity, a date) in rows enough to scroll, with no scroll to the
    // right.
    void everyReportColumnShowsWhole()
    {
        QFETCH(QString, name);
        Walk w;
        QWidget* window = w.open(name);
        if (!qobject_cast<reports::ReportWindow*>(window))
            QSKIP("a print dialog: no grid");
        QVERIFY(QTest::qWaitForWindowExposed(window->window()));
        settle();
        for (QTableView* grid : window->findChildren<QTableView*>()) {
            auto* model = qobject_cast<reports::ReportTableModel*>(grid->model());
            if (!model || !grid->isVisible())
                continue;
            reports::HeldRows rows(widestRows(model->reportColumns(), 200));
            model->setSource(&rows);
            settle();
            verifyColumnsShowWhole(name, grid, *model);
            model->setSource(nullptr);
        }
    }

    void everyReportShowsWholeAfterDisplay_data()
    {
        everyReportColumnShowsWhole_data();
    }

    // At the smallest screen, after Display: each total of a report's totals
    // strip stands under its column, as wide as it, and the strip's caption
    // beside the first of them, whole; and with a row selected every heading
    // still shows whole, in the type it is then drawn in, and so does every
    // widest figure.
    void everyReportShowsWholeAfterDisplay()
    {
        QFETCH(QString, name);
        Walk w;
        QWidget* window = displayed(w, name);
        if (!window)
            QSKIP("a print dialog: no grid");
        for (QTableView* grid : reportGrids(window)) {
            auto& model = *static_cast<reports::ReportTableModel*>(grid->model());
            for (reports::TotalsStrip* strip : window->findChildren<reports::TotalsStrip*>())
                if (strip->isVisible() && strip->totals(model))
                    verifyTotalsUnderTheirColumns(name, grid, model, *strip);
            reports::HeldRows rows(widestRows(model.reportColumns(), 200));
            model.setSource(&rows);
            // Selected as a click selects it, without the current row's
            // change that makes a window read rows of its own for it.
            grid->selectionModel()->select(model.index(0, 0),
                                           QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
            settle();
            verifyHeadingsDrawnWhole(name, grid, model);
            verifyColumnsShowWhole(name, grid, model);
            model.setSource(nullptr);
        }
    }

private:
    // A report window shown at the smallest screen after Display (a choice
    // it lacks is refused, and its grid stays as it was); null for a report
    // that only prints.
    static QWidget* displayed(Walk& w, const QString& name)
    {
        auto* window = qobject_cast<reports::ReportWindow*>(w.open(name));
        if (!window || !QTest::qWaitForWindowExposed(window->window()))
            return nullptr;
        settle();
        window->runCommand(reports::Command::Display);
        settle();
        return window;
    }

    // The grids of a report's rows that a window shows.
    static QList<QTableView*> reportGrids(QWidget* window)
    {
        QList<QTableView*> shown;
        for (QTableView* grid : window->findChildren<QTableView*>())
            if (qobject_cast<reports::ReportTableModel*>(grid->model()) && grid->isVisible())
                shown << grid;
        return shown;
    }

    static void verifyTotalsUnderTheirColumns(const QString& name, QTableView* grid, reports::ReportTableModel& model,
                                              reports::TotalsStrip& strip)
    {
        const QHeaderView* header = grid->horizontalHeader();
        QWidget* window = grid->window();
        QLineEdit* first = nullptr;
        for (int c = 0; c < model.columnCount(); ++c) {
            QLineEdit* box = strip.boxOf(model.reportColumns()[c].field);
            if (!box || !box->isVisible() || grid->isColumnHidden(c))
                continue;
            first = first ? first : box;
            const int left = header->viewport()->mapTo(window, QPoint(header->sectionViewportPosition(c), 0)).x();
            const int right = left + header->sectionSize(c);
            const int boxLeft = box->mapTo(window, QPoint(0, 0)).x();
            const int boxRight = boxLeft + box->width();
            QVERIFY2(std::abs(boxLeft - left) <= 1 && std::abs(boxRight - right) <= 1,
                     qPrintable(QStringLiteral("%1: the total of \"%2\" stands at %3..%4, its column at %5..%6")
                                    .arg(name, model.reportColumns()[c].caption.trimmed())
                                    .arg(boxLeft).arg(boxRight).arg(left).arg(right)));
        }
        QLabel* caption = strip.caption();
        if (!first || caption->text().isEmpty() || first->mapTo(window, QPoint(0, 0)).x() <= grid->mapTo(window, QPoint(0, 0)).x() + 1)
            return; // no box, or the first one under the first column: no room for a caption
        QVERIFY2(caption->isVisible(), qPrintable(name + QStringLiteral(": the totals' caption is hidden")));
        QVERIFY2(caption->width() >= caption->fontMetrics().horizontalAdvance(caption->text()),
                 qPrintable(QStringLiteral("%1: \"%2\" is cut").arg(name, caption->text())));
        QVERIFY2(caption->mapTo(window, QPoint(caption->width(), 0)).x() <= first->mapTo(window, QPoint(0, 0)).x(),
                 qPrintable(name + QStringLiteral(": the totals' caption runs under the first total")));
    }

    // Each heading's text, in the type it is drawn in (bold over a selected
    // row where the header marks the selection), inside the room its
    // section leaves for its label.
    static void verifyHeadingsDrawnWhole(const QString& name, QTableView* grid, reports::ReportTableModel& model)
    {
        const QHeaderView* header = grid->horizontalHeader();
        for (int c = 0; c < model.columnCount(); ++c) {
            if (grid->isColumnHidden(c))
                continue;
            QVERIFY2(grid->selectionModel()->columnIntersectsSelection(c, QModelIndex()),
                     qPrintable(QStringLiteral("%1: column %2 is not selected").arg(name).arg(c)));
            QStyleOptionHeader option;
            option.initFrom(header);
            QFont font = header->font();
            if (header->highlightSections()) {
                option.state |= QStyle::State_On;
                font.setBold(true);
            }
            const QFontMetrics drawn(font);
            option.orientation = Qt::Horizontal;
            option.section = c;
            option.text = model.headerData(c, Qt::Horizontal, Qt::DisplayRole).toString();
            option.rect = QRect(0, 0, header->sectionSize(c), header->height());
            const QRect label = header->style()->subElementRect(QStyle::SE_HeaderLabel, &option, header);
            QVERIFY2(drawn.horizontalAdvance(option.text) <= label.width(),
                     qPrintable(QStringLiteral("%1: \"%2\" needs %3, has %4")
                                    .arg(name, option.text.trimmed())
                                    .arg(drawn.horizontalAdvance(option.text))
                                    .arg(label.width())));
        }
    }

    // Rows of the widest figure of each column that has one.
    static db::RowSet widestRows(const QList<reports::Column>& columns, int count)
    {
        QStringList fields;
        QVariantList widest;
        for (const reports::Column& c : columns) {
            fields << c.field;
            switch (c.kind) {
            case reports::ColumnKind::Amount: widest << 99999999.99; break;
            case reports::ColumnKind::Date: widest << QStringLiteral("2026-12-28"); break;
            case reports::ColumnKind::YesNo: widest << 1; break;
            case reports::ColumnKind::Number:
            case reports::ColumnKind::Text: widest << QVariant(); break;
            }
        }
        db::RowSet rows(fields);
        for (int i = 0; i < count; ++i)
            rows.addRow(widest);
        rows.acceptChanges();
        return rows;
    }

    static void verifyColumnsShowWhole(const QString& name, QTableView* grid, reports::ReportTableModel& model)
    {
        QVERIFY2(grid->verticalScrollBar()->isVisible(), qPrintable(name + QStringLiteral(": the rows fill the grid")));
        const QHeaderView* header = grid->horizontalHeader();
        for (int c = 0; c < model.columnCount(); ++c) {
            if (grid->isColumnHidden(c))
                continue;
            const QString caption = model.headerData(c, Qt::Horizontal, Qt::DisplayRole).toString();
            const QString where = QStringLiteral("%1, %2").arg(name, caption.trimmed());
            QVERIFY2(header->sectionSize(c) >= header->fontMetrics().horizontalAdvance(caption), qPrintable(where));
            QStyleOptionViewItem option;
            option.initFrom(grid);
            option.widget = grid;
            option.font = grid->font();
            const int needed = grid->itemDelegate()->sizeHint(option, model.index(0, c)).width();
            QVERIFY2(grid->columnWidth(c) >= needed,
                     qPrintable(QStringLiteral("%1: \"%2\" needs %3, has %4")
                                    .arg(where, model.index(0, c).data().toString())
                                    .arg(needed)
                                    .arg(grid->columnWidth(c))));
        }
        QVERIFY2(grid->horizontalScrollBar()->maximum() == 0,
                 qPrintable(QStringLiteral("%1: %2 to scroll").arg(name).arg(grid->horizontalScrollBar()->maximum())));
    }

    // A window opens inside the smallest screen, and its layout lets it.
    static void fitsTheSmallestScreen(QWidget* window)
    {
        QWidget* frame = qobject_cast<QMdiSubWindow*>(window->parentWidget()) ? window->parentWidget() : window->window();
        const QSize shown = frame->frameGeometry().size();
        const QSize least = frame->minimumSizeHint().expandedTo(frame->minimumSize());
        QVERIFY2(shown.width() <= SmallestScreen.width() && shown.height() <= SmallestScreen.height()
                     && least.width() <= SmallestScreen.width() && least.height() <= SmallestScreen.height(),
                 qPrintable(QStringLiteral("%1 x %2, at least %3 x %4")
                                .arg(shown.width()).arg(shown.height()).arg(least.width()).arg(least.height())));
    }

    static void walkComboLists(Walk& w, QWidget* window)
    {
        for (QComboBox* list : window->findChildren<QComboBox*>()) {
            if (!list->isVisible() || !list->isEnabled() || list->count() < 2)
                continue;
            for (const auto& [how, said] : Picks) {
                list->setCurrentIndex(list->count() - 1);
                settle();
                focusIn(list);
                list->showPopup();
                QAbstractItemView* view = list->view();
                QVERIFY(QTest::qWaitFor([view] { return view->isVisible(); }));
                const QModelIndex first = view->model()->index(0, list->modelColumn());
                view->setCurrentIndex(first);
                const QString expected = list->itemText(0);
                if (how == Pick::Enter) {
                    QTest::keyClick(view, Qt::Key_Return);
                } else {
                    QTest::qWait(QApplication::doubleClickInterval() + 30); // the click that opened it is over
                    mouseAt(view->viewport(), view->visualRect(first).center(), how == Pick::DoubleClick);
                }
                settle();
                if (QWidget* next = anotherStop(window, list))
                    next->setFocus(Qt::TabFocusReason);
                settle();
                QVERIFY2(list->currentText() == expected,
                         qPrintable(QStringLiteral("%1 by %2: \"%3\", not \"%4\"")
                                        .arg(describe(list), QLatin1String(said), list->currentText(), expected)));
                w.messages.clear();
            }
        }
    }

    // The pick lists of code boxes and of the code cells of grids.
    static void walkCodeLists(Walk& w, QWidget* window)
    {
        for (PickListController* picker : window->findChildren<PickListController*>()) {
            if (picker->gridColumn >= 0)
                walkCodeCells(w, window, picker);
            else if (picker->box() && picker->box()->isVisible() && picker->box()->isEnabled()
                     && !picker->box()->isReadOnly()) {
                walkCodeBoxEscape(w, window, picker);
                walkCodeBox(w, window, picker);
            }
        }
    }

    // The list of open documents of a receipt's or payment's grid opens by
    // a double-click and by a right-click in an Invoice No. cell, as by F4.
    static void walkPendingLists(Walk& w, QWidget* window)
    {
        for (auto* grid : window->findChildren<documents::SettlementGrid*>()) {
            if (!grid->isVisible() || !grid->isEnabled())
                continue;
            QSignalSpy asked(grid, &documents::SettlementGrid::pendingRequested);
            const QModelIndex cell = grid->model()->index(0, documents::SettlementLines::InvoiceNoCol);
            const QPoint at = grid->visualRect(cell).center();
            focusIn(grid);
            QTest::keyClick(grid, Qt::Key_F4);
            mouseAt(grid->viewport(), at, true);
            settle();
            QContextMenuEvent rightClick(QContextMenuEvent::Mouse, at, grid->viewport()->mapToGlobal(at));
            QApplication::sendEvent(grid->viewport(), &rightClick);
            settle();
            QVERIFY2(asked.count() == 3,
                     qPrintable(QStringLiteral("%1: F4, a double-click and a right-click asked for the list %2 times")
                                    .arg(describe(grid))
                                    .arg(asked.count())));
            w.messages.clear();
        }
    }

    // Types 1 over what a code box holds; true when its list opens on some rows.
    static bool typeOneInto(PickListController* picker)
    {
        QLineEdit* box = picker->box();
        focusIn(box);
        box->selectAll();
        QTest::keyClick(box, Qt::Key_Backspace);
        QTest::keyClicks(box, QStringLiteral("1"));
        settle();
        return picker->list()->isVisible() && picker->list()->count() > 0;
    }

    // Escape in a code box's list closes it, picking nothing, and puts the
    // cursor back in the box, which most windows empty; a box whose list
    // only suggests keeps the code typed.
    static void walkCodeBoxEscape(Walk& w, QWidget* window, PickListController* picker)
    {
        static const QSet<QString> keepTheCode = {QStringLiteral("BillofMaterial ICode")};
        QLineEdit* box = picker->box();
        PickList* list = picker->list();
        if (!typeOneInto(picker))
            return; // nothing under this code box holds a 1
        QTest::keyClick(box, Qt::Key_Down);
        settle();
        const QString name = describe(window) + QLatin1Char(' ') + describe(box);
        QVERIFY2(list->hasFocus(), qPrintable(name + QStringLiteral(": Down does not go into the list")));
        QTest::keyClick(list, Qt::Key_Escape);
        settle();
        const QString kept = keepTheCode.contains(name) ? QStringLiteral("1") : QString();
        QVERIFY2(!list->isVisible(), qPrintable(name + QStringLiteral(": Escape in the list leaves it open")));
        QVERIFY2(box->hasFocus(), qPrintable(name + QStringLiteral(": Escape in the list puts the cursor elsewhere")));
        QVERIFY2(box->text() == kept, qPrintable(QStringLiteral("%1: Escape in the list leaves \"%2\", not \"%3\"")
                                                     .arg(name, box->text(), kept)));
        w.messages.clear();
    }

    static void walkCodeBox(Walk& w, QWidget* window, PickListController* picker)
    {
        QLineEdit* box = picker->box();
        for (const auto& [how, said] : Picks) {
            PickList* list = picker->list();
            if (!typeOneInto(picker))
                return; // nothing under this code box holds a 1
            if (how == Pick::Click) {
                // The mouse's way to the list: a double-click in the box.
                picker->close();
                QTest::mouseDClick(box, Qt::LeftButton);
                settle();
                QVERIFY2(list->isVisible(), qPrintable(describe(box) + QStringLiteral(": a double-click opens no list")));
            }
            const QString code = list->item(0)->data(Qt::UserRole).toString();
            pickFirst(list, how);
            if (QWidget* next = anotherStop(window, box))
                next->setFocus(Qt::TabFocusReason);
            settle();
            QVERIFY2(box->text() == code, qPrintable(QStringLiteral("%1 by %2: \"%3\", not \"%4\"")
                                                         .arg(describe(box), QLatin1String(said), box->text(), code)));
            w.messages.clear();
        }
    }

    static void walkCodeCells(Walk& w, QWidget* window, PickListController* picker)
    {
        auto* grid = qobject_cast<QAbstractItemView*>(picker->keeper());
        if (!grid || !grid->isVisible() || !grid->isEnabled())
            return;
        walkCodeCellEscape(w, grid, picker);
        if (QTest::currentTestFailed())
            return;
        int row = 0;
        for (const auto& [how, said] : Picks) {
            // A row for each way of picking, where the grid has as many.
            const QModelIndex cell = grid->model()->index(std::min(row++, grid->model()->rowCount() - 1),
                                                          picker->gridColumn);
            focusIn(grid);
            grid->setCurrentIndex(cell);
            PickList* list = picker->list();
            if (how == Pick::Click) {
                // The mouse's way to the list: a double-click in the cell.
                QTest::qWait(QApplication::doubleClickInterval() + 30); // no click before counts with it
                mouseAt(grid->viewport(), grid->visualRect(cell).center(), true);
                settle();
                QVERIFY2(list->isVisible() && list->count() > 0,
                         qPrintable(describe(grid) + QStringLiteral(": a double-click in its code cell opens no list")));
            } else if (how == Pick::DoubleClick && qobject_cast<documents::ItemGrid*>(grid)
                       && cell.data(Qt::EditRole).toString().isEmpty()) {
                // An item grid's list opens by a right-click too (on a line, its menu).
                const QPoint at = grid->visualRect(cell).center();
                QContextMenuEvent rightClick(QContextMenuEvent::Mouse, at, grid->viewport()->mapToGlobal(at));
                QApplication::sendEvent(grid->viewport(), &rightClick);
                settle();
                QVERIFY2(list->isVisible() && list->count() > 0,
                         qPrintable(describe(grid) + QStringLiteral(": a right-click in its code cell opens no list")));
            } else {
                grid->edit(cell);
                settle();
            }
            if (!picker->box() || !list->isVisible() || list->count() == 0) {
                // A list opened on request (the counter's F4).
                QTest::keyClick(grid, Qt::Key_F4);
                settle();
            }
            QVERIFY2(list->isVisible() && list->count() > 0,
                     qPrintable(describe(grid) + QStringLiteral(": no list under its code cell")));
            const QString code = list->item(0)->data(Qt::UserRole).toString();
            pickFirst(list, how);
            if (QWidget* next = anotherStop(window, grid))
                next->setFocus(Qt::TabFocusReason);
            settle();
            const QString held = cell.data(Qt::EditRole).toString();
            QVERIFY2(held.compare(code, Qt::CaseInsensitive) == 0,
                     qPrintable(QStringLiteral("%1 row %2 by %3: \"%4\", not \"%5\"")
                                    .arg(describe(grid)).arg(cell.row()).arg(QLatin1String(said), held, code)));
            w.messages.clear();
        }
    }

    // The list of a grid's code cell closes by Escape, in the cell or in
    // the list, and leaves the cursor in the cell (test::escapeFromAGridList).
    static void walkCodeCellEscape(Walk& w, QAbstractItemView* grid, PickListController* picker)
    {
        auto* items = qobject_cast<documents::ItemGrid*>(grid);
        QWidget* stock = items && items->linesModel().editor().hasStockBox() ? items->stockBox() : nullptr;
        const test::GridList list{grid, picker->list(), stock, picker->gridColumn};
        test::escapeFromAGridList(list, 0, items ? QStringLiteral("A") : QStringLiteral("1"));
        if (QTest::currentTestFailed())
            qWarning("in %s", qPrintable(describe(grid)));
        w.messages.clear();
    }

    // Escape closes no child window: none is a pick list, a picker or a find window.
    static void walkEscapeLeavesItOpen(QWidget* window)
    {
        const QList<QWidget*> stops = tabStops(window);
        if (!stops.isEmpty())
            focusIn(stops.first());
        for (int press = 0; press < 2; ++press) {
            QWidget* target = test::keyboardTarget();
            QTest::keyClick(target ? target : window, Qt::Key_Escape);
            settle();
        }
        QVERIFY2(window->isVisible(), "Escape closed it");
    }

    // Every box and grid cell a person types text into takes no more than
    // the column it saves into keeps ("keeps", set where the box is given its
    // column's length); a box of no column is one that saves nothing.
    static void walkTextLengths(Walk& w, QWidget* window)
    {
        QStringList faults;
        for (QWidget* box : textBoxes(window)) {
            const QVariant keeps = box->property("keeps");
            const QVariant column = box->property("column");
            const QString what = box->objectName().isEmpty() && column.isValid() ? column.toString() : describe(box);
            if (keeps.isValid()) {
                if (textLimit(box) != keeps.toInt() || keeps.toInt() <= 0)
                    faults << QStringLiteral("%1 takes %2, its column keeps %3").arg(what).arg(textLimit(box)).arg(keeps.toInt());
            } else if (column.isValid()) {
                faults << what + QStringLiteral(": its column's length is known nowhere");
            } else if (!savesNothing(box)) {
                faults << what + QStringLiteral(" saves into no known column");
            }
        }
        for (QAbstractItemView* grid : window->findChildren<QAbstractItemView*>()) {
            if (!grid->isVisible() || !grid->isEnabled() || grid->editTriggers() == QAbstractItemView::NoEditTriggers)
                continue;
            faults << textCellFaults(w, grid);
        }
        w.messages.clear();
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QStringLiteral("; "))));
    }

    // A click on a box that shows a locked value puts the cursor there, and
    // a key typed then goes nowhere: the bill of material's Quantity left the
    // cursor in the remarks, so Ctrl+A and 9 replaced them.
    static void walkLockedBoxes(Walk& w, QWidget* window)
    {
        const auto texts = [window] {
            QStringList all;
            for (QLineEdit* box : window->findChildren<QLineEdit*>())
                all << box->text();
            for (QPlainTextEdit* box : window->findChildren<QPlainTextEdit*>())
                all << box->toPlainText();
            return all;
        };
        QStringList faults;
        for (QLineEdit* box : window->findChildren<QLineEdit*>()) {
            if (!box->isVisible() || !box->isEnabled() || !box->isReadOnly()
                || qobject_cast<QAbstractItemView*>(box->parentWidget()->parentWidget()))
                continue;
            QTest::mouseClick(box, Qt::LeftButton);
            settle();
            w.messages.clear();
            const QStringList before = texts();
            QWidget* at = QApplication::focusWidget();
            QTest::keyClick(at ? at : box, Qt::Key_A, Qt::ControlModifier);
            QTest::keyClick(at ? at : box, Qt::Key_9);
            settle();
            if (at != box)
                faults << describe(box) + QStringLiteral(": a click left the cursor in ") + (at ? describe(at) : QStringLiteral("nothing"));
            else if (texts() != before)
                faults << describe(box) + QStringLiteral(": a key typed there changed the window");
            w.messages.clear();
        }
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QStringLiteral("; "))));
    }

    // The boxes of a window a person types text into: neither a number box
    // nor a box of digits (its validator bounds it), nor a date's, a list's
    // or an open cell's own line.
    static QList<QWidget*> textBoxes(QWidget* window)
    {
        QList<QWidget*> boxes;
        for (QLineEdit* box : window->findChildren<QLineEdit*>())
            if (box->isVisible() && !box->isReadOnly() && box->isEnabled() && !NumberBox::of(box) && !box->validator()
                && !qobject_cast<QAbstractSpinBox*>(box->parentWidget()) && !qobject_cast<QComboBox*>(box->parentWidget())
                && !qobject_cast<QAbstractItemView*>(box->parentWidget()->parentWidget()))
                boxes << box;
        for (QPlainTextEdit* box : window->findChildren<QPlainTextEdit*>())
            if (box->isVisible() && !box->isReadOnly() && box->isEnabled())
                boxes << box;
        for (QTextEdit* box : window->findChildren<QTextEdit*>())
            if (box->isVisible() && !box->isReadOnly() && box->isEnabled())
                boxes << box;
        return boxes;
    }

    static int textLimit(const QWidget* box)
    {
        if (auto* line = qobject_cast<const QLineEdit*>(box))
            return line->maxLength();
        const QVariant limit = box->property("maxLength");
        return limit.isValid() ? limit.toInt() : -1;
    }

    // The open editor of every text column of a grid, on the first row that
    // opens it, takes no more than the column keeps.
    static QStringList textCellFaults(Walk& w, QAbstractItemView* grid)
    {
        QStringList faults;
        const NumberCells* numbers = NumberCells::of(grid);
        QAbstractItemModel* model = grid->model();
        for (int column = 0; column < model->columnCount(); ++column) {
            auto* table = qobject_cast<QTableView*>(grid);
            if ((numbers && numbers->rule(column)) || (table && table->isColumnHidden(column)))
                continue;
            for (int row = 0; row < 3 && row < model->rowCount(); ++row) {
                const QModelIndex cell = model->index(row, column);
                if (!(cell.flags() & Qt::ItemIsEditable))
                    continue;
                focusIn(grid);
                grid->setCurrentIndex(cell);
                grid->edit(cell);
                settle();
                auto* editor = qobject_cast<QLineEdit*>(grid->indexWidget(cell));
                w.messages.clear();
                if (!editor)
                    continue;
                const QString caption = model->headerData(column, Qt::Horizontal).toString().simplified();
                const QVariant keeps = editor->property("keeps");
                if (!keeps.isValid() || keeps.toInt() <= 0 || editor->maxLength() != keeps.toInt())
                    faults << QStringLiteral("%1 %2 cell takes %3, its column keeps %4")
                                  .arg(describe(grid), caption).arg(editor->maxLength()).arg(keeps.toInt());
                QTest::keyClick(editor, Qt::Key_Escape);
                settle();
                w.messages.clear();
                break;
            }
        }
        return faults;
    }

    static void walkNumberBoxes(Walk& w, QWidget* window)
    {
        for (NumberBox* contract : window->findChildren<NumberBox*>()) {
            QLineEdit* box = contract->box();
            if (!contract->inUse() || !box->isVisible())
                continue;
            QWidget* next = anotherStop(window, box);
            QVERIFY2(next, qPrintable(describe(box) + QStringLiteral(": no other control to leave it for")));
            const QString before = box->text();
            for (const bool paste : {false, true}) {
                focusIn(box);
                box->selectAll();
                if (paste) {
                    QGuiApplication::clipboard()->setText(QStringLiteral("1.5e2"));
                    QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
                } else {
                    QTest::keyClicks(box, QStringLiteral("abc"));
                }
                const QString typed = box->text();
                const QByteArray book = w.book();
                w.messages.clear();
                next->setFocus(Qt::TabFocusReason);
                settle();
                if (contract->holdsNumber()) {
                    // The keys were refused: what the box shows is a number.
                    QVERIFY2(typed == box->text(), qPrintable(describe(box) + QStringLiteral(" changed what it showed")));
                    continue;
                }
                const QString what = describe(box) + QStringLiteral(" left holding \"") + typed + QStringLiteral("\"");
                QVERIFY2(!w.messages.isEmpty(), qPrintable(what + QStringLiteral(": no message")));
                QCOMPARE(w.messages.last().text, contract->rule().refusal().text);
                QVERIFY2(box->hasFocus(), qPrintable(what + QStringLiteral(": the cursor went elsewhere")));
                QCOMPARE(box->text(), typed);
                // The save refuses it and writes nothing.
                w.messages.clear();
                QVERIFY(refuseUnreadNumbers(window));
                QCOMPARE(w.messages.last().text, contract->rule().refusal().text);
                w.messages.clear();
                QTest::keyClick(box, Qt::Key_S, Qt::ControlModifier);
                settle();
                QVERIFY2(w.book() == book, qPrintable(what + QStringLiteral(": Ctrl+S wrote to the book")));
            }
            walkFigureAboveTheLimit(w, window, contract);
            box->setText(before);
        }
    }

    // A figure above the box's limit, typed a key at a time to whatever
    // holds the focus, as a person types, and the box left with Tab: the
    // message box is answered by its default button, the box keeps the
    // figure and the cursor, and a save refuses it with the cursor there.
    static void walkFigureAboveTheLimit(Walk& w, QWidget* window, NumberBox* contract)
    {
        QLineEdit* box = contract->box();
        focusIn(box);
        box->selectAll();
        w.messages.clear();
        w.messages.openBoxes(true);
        test::typeAsAPerson(QString(box->maxLength() < 100 ? box->maxLength() + 1 : 16, QLatin1Char('9')) + QLatin1Char('\t'));
        w.messages.openBoxes(false);
        backInFront(window);
        settle();
        const QString typed = box->text();
        if (contract->holdsNumber())
            return; // the box holds no figure above its limit
        const QString what = describe(box) + QStringLiteral(" left holding \"") + typed + QStringLiteral("\"");
        QVERIFY2(!w.messages.isEmpty(), qPrintable(what + QStringLiteral(": no message")));
        QCOMPARE(w.messages.last().text, contract->rule().refusal(typed).text);
        QVERIFY2(box->hasFocus(), qPrintable(what + QStringLiteral(": the cursor went elsewhere")));
        const QByteArray book = w.book();
        w.messages.clear();
        QTest::keyClick(box, Qt::Key_S, Qt::ControlModifier);
        settle();
        QVERIFY2(w.book() == book, qPrintable(what + QStringLiteral(": Ctrl+S wrote to the book")));
        // A window whose Ctrl+S saves refuses the figure, the cursor in the box
        // (or refuses the save for a reason of its own, before it reads it).
        QVERIFY2(w.messages.isEmpty() || w.messages.last().text != contract->rule().refusal(typed).text
                     || box->hasFocus(),
                 qPrintable(what + QStringLiteral(": the cursor left it after the save's refusal")));
        QCOMPARE(box->text(), typed);
        w.messages.clear();
    }

    static void walkNumberCells(Walk& w, QWidget* window)
    {
        for (NumberCells* cells : window->findChildren<NumberCells*>()) {
            auto* grid = qobject_cast<QAbstractItemView*>(cells->parent());
            if (!grid || !grid->isVisible() || !grid->isEnabled())
                continue;
            for (int column : cells->columns())
                walkNumberCell(w, window, grid, *cells, column);
        }
    }

    static void walkNumberCell(Walk& w, QWidget* window, QAbstractItemView* grid, NumberCells& cells, int column)
    {
        const QString caption = grid->model()->headerData(column, Qt::Horizontal).toString().simplified();
        for (int row = 0; row < 3 && row < grid->model()->rowCount(); ++row) {
            const QModelIndex cell = grid->model()->index(row, column);
            const QVariant before = cell.data(Qt::EditRole);
            focusIn(grid);
            grid->setCurrentIndex(cell);
            w.messages.clear();
            grid->edit(cell);
            settle();
            auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
            if (!editor || grid->indexWidget(cell) != editor) {
                w.messages.clear(); // the cell does not open on this row (no item, no invoice): the next row
                continue;
            }
            editor->selectAll();
            QTest::keyClicks(editor, QStringLiteral("abc"));
            const QByteArray book = w.book();
            const QString what = QStringLiteral("%1 %2 row %3").arg(describe(grid), caption).arg(row);
            // Enter refuses it at once; leaving for another control, once the focus has settled.
            QTest::keyClick(editor, Qt::Key_Return);
            QVERIFY2(!w.messages.isEmpty(), qPrintable(what + QStringLiteral(": Enter took \"abc\"")));
            QCOMPARE(w.messages.last().text, cells.rule(column)->refusal().text);
            QCOMPARE(editor->text(), QStringLiteral("abc"));
            w.messages.clear();
            if (QWidget* next = anotherStop(window, grid)) {
                next->setFocus(Qt::TabFocusReason);
                settle();
                QVERIFY2(!w.messages.isEmpty(), qPrintable(what + QStringLiteral(": left without a word")));
                QCOMPARE(w.messages.last().text, cells.rule(column)->refusal().text);
                auto* kept = qobject_cast<QLineEdit*>(grid->indexWidget(cell));
                QVERIFY2(kept && kept->text() == QStringLiteral("abc") && kept->hasFocus(),
                         qPrintable(what + QStringLiteral(": the text or the cursor was lost")));
                editor = kept;
            }
            w.messages.clear();
            QVERIFY(refuseUnreadNumbers(window));
            QTest::keyClick(editor, Qt::Key_S, Qt::ControlModifier);
            settle();
            QVERIFY2(w.book() == book, qPrintable(what + QStringLiteral(": Ctrl+S wrote to the book")));
            QTest::keyClick(editor, Qt::Key_Escape);
            settle();
            QCOMPARE(cell.data(Qt::EditRole), before);
            w.messages.clear();
            walkFigureInCell(w, window, grid, *cells.rule(column), cell, what);
            return;
        }
        // No row opens the cell as it stands (a message guards it): a figure
        // typed into it still goes in whole or not at all.
        if (grid->model()->rowCount() > 0)
            walkFigureInCell(w, window, grid, *cells.rule(column), grid->model()->index(0, column),
                             QStringLiteral("%1 %2 row 0").arg(describe(grid), caption));
    }

    // A figure of many digits, typed a key at a time into the cell as a
    // person types it and the cell left with Tab, every message box that
    // opens on the way answered by its default button: the cell holds the
    // whole figure, or nothing of it; a figure above the column's limit is
    // refused with the too-large message, kept in the cell with the cursor,
    // and a save writes nothing.
    static void walkFigureInCell(Walk& w, QWidget* window, QAbstractItemView* grid, const NumberRule& rule,
                                 const QModelIndex& cell, const QString& what)
    {
        const QVariant before = cell.data(Qt::EditRole);
        focusIn(grid);
        grid->setCurrentIndex(cell);
        settle();
        const QString figure(16, QLatin1Char('9')); // more digits than any cell takes
        w.messages.clear();
        w.messages.openBoxes(true);
        test::typeAsAPerson(figure);
        auto* open = qobject_cast<QLineEdit*>(grid->indexWidget(cell));
        const QString typed = open ? open->text() : QString();
        test::typeAsAPerson(QStringLiteral("\t"));
        w.messages.openBoxes(false);
        backInFront(window);
        settle();
        if (typed.isEmpty()) {
            // A message kept the cell closed: nothing typed reached the model.
            QCOMPARE(cell.data(Qt::EditRole), before);
            w.messages.clear();
            return;
        }
        QVERIFY2(figure.startsWith(typed) && typed.size() > 3,
                 qPrintable(QStringLiteral("%1: \"%2\" typed, the cell took \"%3\"").arg(what, figure, typed)));
        const QString refusal = rule.refusal(typed).text;
        auto* kept = qobject_cast<QLineEdit*>(grid->indexWidget(cell));
        if (typed.toDouble() <= rule.limit()) {
            // Taken whole, or (a message guarding the column) not at all.
            const QVariant held = cell.data(Qt::EditRole);
            QVERIFY2(held == before || qFuzzyCompare(held.toDouble(), typed.toDouble()),
                     qPrintable(QStringLiteral("%1: \"%2\" typed, the line holds \"%3\"").arg(what, typed, held.toString())));
        } else {
            QVERIFY2(!w.messages.isEmpty() && w.messages.last().text == refusal,
                     qPrintable(QStringLiteral("%1: \"%2\" above the limit, no refusal (%3)")
                                    .arg(what, typed, w.messages.isEmpty() ? QString() : w.messages.last().text)));
            QVERIFY2(kept && kept->text() == typed && kept->hasFocus(),
                     qPrintable(what + QStringLiteral(": the figure or the cursor was lost")));
            QVERIFY2(cell.data(Qt::EditRole) == before, qPrintable(what + QStringLiteral(": the line took the figure")));
            const QByteArray book = w.book();
            w.messages.clear();
            QTest::keyClick(kept, Qt::Key_S, Qt::ControlModifier);
            settle();
            QVERIFY2(w.book() == book, qPrintable(what + QStringLiteral(": Ctrl+S wrote to the book")));
        }
        if ((kept = qobject_cast<QLineEdit*>(grid->indexWidget(cell)))) {
            QTest::keyClick(kept, Qt::Key_Escape);
            settle();
        }
        grid->model()->setData(cell, before);
        w.messages.clear();
    }

    // A save refused as the window opens (nothing typed yet) puts the
    // cursor in a control to type into, the one its message names, never
    // on the Save button that was pressed.
    static void walkSaveRefusal(Walk& w, QWidget* window)
    {
        QPushButton* save = nullptr;
        for (QPushButton* b : window->findChildren<QPushButton*>())
            if (b->isVisible() && b->isEnabled() && b->text().remove(QLatin1Char('&')).startsWith(QStringLiteral("Save")))
                save = b;
        if (!save)
            return;
        const QByteArray book = w.book();
        w.messages.clear();
        backInFront(window);
        mouseAt(save, save->rect().center(), false);
        settle();
        if (w.messages.isEmpty() || w.book() != book)
            return; // saved, or saved nothing without a word
        QWidget* at = QApplication::focusWidget();
        if (w.messages.last().text.startsWith(QStringLiteral("Click on Add Button"))) {
            walkAddFirstCursor(w, at);
            return;
        }
        QVERIFY2(at && at != save && !qobject_cast<QAbstractButton*>(at),
                 qPrintable(QStringLiteral("\"%1\": the cursor is on %2")
                                .arg(w.messages.last().text, at ? describe(at) : QStringLiteral("nothing"))));
        w.messages.clear();
    }

    // "Click on Add Button ..." sends the user to the Add button: the cursor is there.
    static void walkAddFirstCursor(Walk& w, QWidget* at)
    {
        auto* add = qobject_cast<QPushButton*>(at);
        QVERIFY2(add && add->text().remove(QLatin1Char('&')) == QStringLiteral("Add"),
                 qPrintable(QStringLiteral("\"%1\": the cursor is on %2")
                                .arg(w.messages.last().text, at ? describe(at) : QStringLiteral("nothing"))));
        w.messages.clear();
    }

    // A window just opened, shown on the screen and made the active one, as
    // a person's click on it would.
    static bool shownInFront(QWidget* window)
    {
        if (!QTest::qWaitForWindowExposed(window->window()))
            return false;
        QApplication::setActiveWindow(window->window());
        return QTest::qWaitForWindowActive(window->window());
    }

    // The window in front again once a message box is answered, as the screen brings it back.
    static void backInFront(QWidget* window)
    {
        if (QApplication::activeWindow() != window->window()) {
            QApplication::setActiveWindow(window->window());
            QVERIFY(QTest::qWaitForWindowActive(window->window()));
        }
    }

    // Tab alone from the first box round the window and back, Shift+Tab
    // alone round it the other way.
    static void walkTabRound(QWidget* window)
    {
        const QList<QWidget*> stops = tabStops(window);
        if (!stopOf(QApplication::focusWidget(), stops)) // the number, which Tab passes over
            QTest::keyClick(test::keyboardTarget(), Qt::Key_Tab);
        QWidget* first = stopOf(QApplication::focusWidget(), stops);
        QVERIFY2(first, qPrintable(QStringLiteral("the window opens with the focus on %1")
                                       .arg(QApplication::focusWidget() ? describe(QApplication::focusWidget())
                                                                         : QStringLiteral("nothing"))));
        const QList<QWidget*> ahead = tabRound(stops, true);
        QVERIFY2(!ahead.isEmpty() && ahead.last() == first,
                 qPrintable(QStringLiteral("Tab from %1 went %2 and stayed").arg(describe(first), describeStops(ahead))));
        QStringList missed;
        for (QWidget* stop : stops)
            if (!ahead.contains(stop))
                missed << describe(stop);
        QVERIFY2(missed.isEmpty(), qPrintable(QStringLiteral("Tab from %1 went %2, never to %3")
                                                  .arg(describe(first), describeStops(ahead), missed.join(", "))));
        QList<QWidget*> expectedBack(ahead.rbegin() + 1, ahead.rend());
        expectedBack << first;
        const QList<QWidget*> back = tabRound(stops, false);
        QVERIFY2(back == expectedBack, qPrintable(QStringLiteral("Shift+Tab from %1 went %2, not %3")
                                                      .arg(describe(first), describeStops(back),
                                                           describeStops(expectedBack))));
    }

    // The list of open documents, when a voucher asks for it, picked by its first document.
    static void pickPendingBy(Walk& w, Pick how)
    {
        w.onModal = [how](QDialog& dialog) {
            dialog.show();
            settle();
            if (auto* list = dialog.findChild<QTableView*>(QStringLiteral("InvoicesGrid"))) {
                if (how == Pick::Enter) {
                    QTest::keyClick(test::keyboardTarget(), Qt::Key_Return);
                } else {
                    const QModelIndex first = list->model()->index(0, 0);
                    mouseAt(list->viewport(), list->visualRect(first).center(), true);
                }
                settle();
            }
            if (QWidget* caller = dialog.parentWidget()) // back to the voucher, as when a dialog closes
                QApplication::setActiveWindow(caller->window());
            return dialog.result();
        };
    }

    // Types the script's document, by the keys or by the mouse, saves it and
    // reads back what the book keeps: the typed boxes' fields and the lines.
    static void typeDocument(Walk& w, QWidget* window, const DocumentScript& script, bool keys)
    {
        w.messages.clear();
        const QStringList& entries = keys || script.byMouse.isEmpty() ? script.entries : script.byMouse;
        QList<QTableView*> grids;
        for (const QString& entry : entries) {
            const Target t = targetOf(window, entry);
            QVERIFY2(t.control && t.control->isVisible() && t.control->isEnabled(),
                     qPrintable(entry + QStringLiteral(": no such control to type into")));
            if (auto* grid = qobject_cast<QTableView*>(t.control)) {
                grids << grid;
                if (keys) {
                    tabTo(window, grid);
                    typeKeys(t.text);
                } else {
                    clickTheCells(window, grid, t.text);
                }
            } else if (keys) {
                tabTo(window, t.control);
                typeKeys(t.text);
            } else {
                clickTheBox(window, t.control, t.text);
            }
            settle();
            if (QTest::currentTestFailed())
                return;
        }
        if (keys)
            walkTabRound(window); // along the lines typed, and out of the grid after the last
        if (!documentKept(script.window))
            return;
        int lines = 0;
        for (QTableView* grid : grids) {
            const_cast<QTableView*>(grid)->setFocus(); // a cell still open hands in its text
            lines += filledLines(grid);
        }
        const documents::DocumentType& type = *documents::documentTypeOfWindow(script.window);
        const auto [lastBefore, countBefore] = savedOfKind(w, type);
        saveBy(window, keys);
        const auto [saved, count] = savedOfKind(w, type);
        QStringList said;
        for (const auto& m : w.messages.shown())
            said << m.title + QStringLiteral(": ") + m.text;
        QVERIFY2(count == countBefore + 1 && saved > lastBefore,
                 qPrintable(QStringLiteral("not saved (%1)").arg(said.join(QStringLiteral("; ")))));
        for (const QString& entry : entries) {
            const Target t = targetOf(window, entry);
            if (t.member.isEmpty() || qobject_cast<QComboBox*>(t.control))
                continue;
            const documents::HeaderField* field = type.field(t.member);
            const QVariant kept = w.db().scalar(QStringLiteral("SELECT %1 FROM Transactions WHERE TranNo = ?")
                                                    .arg(db::sql::column(field->column)), {saved});
            const bool same = field->kind == documents::FieldKind::Amount
                                  ? qAbs(kept.toDouble() - parseAmount(t.text)) < 0.005
                                  : kept.toString() == t.text;
            QVERIFY2(same, qPrintable(QStringLiteral("%1 typed \"%2\", the book keeps \"%3\"")
                                          .arg(t.member, t.text, kept.toString())));
        }
        const int keptLines = w.db().scalar(QStringLiteral("SELECT (SELECT COUNT(*) FROM StockFlow WHERE TranNo = ?)"
                                                           " + (SELECT COUNT(*) FROM SubTransactions WHERE TranNo = ?)"),
                                            {saved, saved}).toInt();
        QVERIFY2(lines > 0 && keptLines >= lines,
                 qPrintable(QStringLiteral("%1 lines typed, %2 kept").arg(lines).arg(keptLines)));
    }

    // Ctrl+S, or a click on Save; the counter's tender panel is then saved the same way.
    static void saveBy(QWidget* window, bool keys)
    {
        auto* document = qobject_cast<documents::DocumentWindow*>(window);
        if (keys)
            QTest::keyClick(test::keyboardTarget(), Qt::Key_S, Qt::ControlModifier);
        else
            mouseAt(document->SaveBttn, document->SaveBttn->rect().center(), false);
        settle();
        auto* tender = window->findChild<QWidget*>(QStringLiteral("BalPic"));
        if (!tender || !tender->isVisible())
            return;
        if (keys) {
            QTest::keyClick(test::keyboardTarget(), Qt::Key_Return);
        } else {
            for (QPushButton* b : tender->findChildren<QPushButton*>())
                if (b->text().startsWith(QStringLiteral("Save")))
                    mouseAt(b, b->rect().center(), false);
        }
        settle();
    }

    // A dialog of the catalogue: Escape after what a person types (see
    // everyDialogByTheKeyboard), then Tab through its boxes.
    static void catalogueDialogByTheKeyboard(Walk& w, const QString& name)
    {
        QWidget* dialog = w.open(name);
        if (!dialog)
            QSKIP("the window opens and closes at once (a question answered by the walk)");
        QVERIFY(QTest::qWaitForWindowExposed(dialog));
        QVERIFY(inFront(dialog));
        const QByteArray book = w.book();
        const OnEscape expected = onEscape(name);
        const Typed typed = typeIntoDialog(dialog, expected != OnEscape::Closes);
        pressEscape(dialog);
        const QString escaped = afterEscape(dialog, typed);
        QVERIFY2(w.book() == book, "Escape wrote to the book");
        switch (expected) {
        case OnEscape::Closes:
            QCOMPARE(escaped.section(QLatin1Char(','), 0, 0), QStringLiteral("closed"));
            break;
        case OnEscape::Stays:
            QCOMPARE(escaped.section(QLatin1Char(','), 0, 0), QStringLiteral("open"));
            break;
        case OnEscape::KeepsTheTyping:
            QCOMPARE(escaped, QStringLiteral("open, \"%1\"").arg(typed.text));
            break;
        case OnEscape::AsItsCancel: {
            // The same typed afresh, and Cancel clicked.
            dialog = w.open(name);
            QVERIFY(QTest::qWaitForWindowExposed(dialog));
            QVERIFY(inFront(dialog));
            const Typed again = typeIntoDialog(dialog, true);
            QPushButton* cancel = buttonCaptioned(dialog, QStringLiteral("Cancel"));
            QVERIFY(cancel);
            cancel->click();
            settle();
            QCOMPARE(escaped, afterEscape(dialog, again));
            break;
        }
        }
        dialog = w.open(name); // again, for its boxes
        QVERIFY(QTest::qWaitForWindowExposed(dialog));
        QVERIFY(inFront(dialog));
        walkSavedBoxes(dialog);
    }

    // In a master or settings window, Tab from the first box reaches every
    // box that saves into a column, each before the Save button that saves
    // it, so that what is typed after Tab lands in the next box, not on a
    // button; Tab comes back round, and a list or grid is one stop.
    static void walkSavedBoxes(QWidget* window)
    {
        QList<QWidget*> saving;
        for (QWidget* box : textBoxes(window))
            if (!savesNothing(box) && (box->property("keeps").isValid() || box->property("column").isValid()))
                saving << box;
        for (NumberBox* number : window->findChildren<NumberBox*>())
            if (number->inUse() && number->box()->isVisible() && number->box()->isEnabled()
                && !number->box()->isReadOnly() && number->box()->property("column").isValid())
                saving << number->box();
        const QList<QWidget*> stops = tabStops(window);
        QStringList faults = gridsKeepingTab(window);
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QStringLiteral("; "))));
        if (saving.isEmpty())
            return; // a window that saves no box
        focusIn(stops.first());
        if (!stopOf(QApplication::focusWidget(), stops))
            QTest::keyClick(test::keyboardTarget(), Qt::Key_Tab);
        QWidget* first = stopOf(QApplication::focusWidget(), stops);
        QVERIFY(first);
        QList<QWidget*> round = {first};
        round << tabRound(stops, true);
        if (round.size() < 2 || round.last() != first)
            faults << QStringLiteral("Tab never comes back");
        QHash<QPushButton*, std::pair<QWidget*, QList<QWidget*>>> frames; // the boxes each Save button saves
        for (QWidget* box : saving) {
            if (!round.contains(box)) {
                faults << describeBox(box) + QStringLiteral(" is never reached");
                continue;
            }
            const auto [save, frame] = saveButtonOf(box, window);
            if (save && round.contains(save)) {
                frames[save].first = frame;
                frames[save].second << box;
            }
        }
        for (auto it = frames.cbegin(); it != frames.cend(); ++it)
            for (QWidget* box : passedBySave(round, it->second, it.key(), it->first))
                faults << describeBox(box) + QStringLiteral(" comes after the Save button");
        QVERIFY2(faults.isEmpty(), qPrintable(QStringLiteral("Tab from %1 went %2: %3")
                                                  .arg(describe(first), describeStops(round), faults.join("; "))));
    }
};

KAVRI_TEST_MAIN(WindowWalkTest)
#include "tst_windowwalk.moc"
