#pragma once

#include "platform/ui/rowsetmodel.h"

#include <QDialog>
#include <QWidget>

class QPushButton;
class QTableView;

namespace kavri::shell {
struct Session;
}

namespace kavri::inventory {

// The item search of the welcome dashboard: every catalogue row whose code,
// name, category, sub-category or brand holds the text, with its price, rack,
// unit and balance in the signed-in year.
class SearchItem : public QDialog {
    Q_OBJECT
public:
    SearchItem(shell::Session& session, const QString& text, QWidget* parent = nullptr);

    QTableView* ItemGrid = nullptr;
    const RowSetTableModel& gridModel() const { return model_; }

private:
    RowSetTableModel model_;
};

} // namespace kavri::inventory
