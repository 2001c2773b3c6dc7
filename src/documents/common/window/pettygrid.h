#pragma once

#include "documents/common/window/linesgrid.h"

#include <QPointer>

namespace kavri {
class PickList;
class PickListController;
namespace db {
class Db;
}
} // namespace kavri

namespace kavri::documents {

// The grid of free ledger lines (the petty lines of a receipt or payment):
// the lines grid whose account cell has the pop-up list of every account,
// filtered as the code is typed; a refused value keeps its cell in editing.
class PettyGrid : public LinesGrid {
    Q_OBJECT
public:
    // host: the window the pop-up list floats in.
    PettyGrid(LineTable& lines, db::Db& db, Messages& messages, QWidget* host, QWidget* parent = nullptr);
    PickList* accountList() const { return list_; }

protected:
    void editorCreated(QLineEdit* editor, const QModelIndex& index) override;
    void editorOpened(const QModelIndex& index) override;
    bool keepsEditorOnFocusOut() const override;
    void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    void fillList(const QString& typed);
    void placeList();
    void picked(const QString& code);

    db::Db& db_;
    QPointer<QWidget> host_;
    PickList* list_ = nullptr;
    PickListController* picker_ = nullptr;
    int listRow_ = -1;
};

} // namespace kavri::documents
