#pragma once

#include "platform/core/failure.h"
#include "platform/ui/mastereditor.h"

#include <QDialog>
#include <QVariant>

class QGroupBox;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace kavri::db {
class Db;
}

namespace kavri::shell {
struct Session;
}

namespace kavri::accounts {

// The rules of regions and their sub regions. Row 1 of each table stands for
// none: it is never listed here, changed or deleted. A region or sub region
// that a customer names stays.
class RegionsModel {
public:
    explicit RegionsModel(db::Db& db) : db_(db) {}

    // Saves: adding tells a new row from a rename; hasRow whether the level
    // holds any row. On success the row is written and `saved` gets its number;
    // a refusal of the database (a busy book) comes back as "Cannot Save".
    Outcome saveRegion(bool adding, bool hasRow, const QVariant& id, const QString& name, QVariant* saved);
    Outcome saveSubRegion(bool adding, bool hasRow, const QVariant& id, const QString& name,
                          const QVariant& regionId, QVariant* saved);

    // The refusal of a delete, or nothing when the row may go (after the
    // window's question).
    Outcome checkDeleteRegion(bool hasRow, const QVariant& id, const QString& name) const;
    Outcome checkDeleteSubRegion(bool hasRow, const QVariant& id, const QString& name) const;
    static QString deleteRegionQuestion();
    static QString deleteSubRegionQuestion(const QString& name);
    // A refusal of the database comes back as "Cannot Delete"; nothing goes.
    Outcome deleteRegion(const QVariant& id);
    Outcome deleteSubRegion(const QVariant& id);

private:
    db::Db& db_;
};

// The regions window: regions above, the current region's sub regions below.
class Regions : public QDialog {
    Q_OBJECT
public:
    explicit Regions(shell::Session& session, QWidget* parent = nullptr);

    QGroupBox* L1Frame = nullptr;
    QListWidget* L1List = nullptr;
    QLineEdit* CatCodeTxt = nullptr;
    QLineEdit* CatCode = nullptr;
    QPushButton *AddBttn = nullptr, *SaveBttn = nullptr, *CancelBttn = nullptr, *DelBttn = nullptr;
    QGroupBox* L2Frame = nullptr;
    QListWidget* L2List = nullptr;
    QLineEdit* SubCatCodeTxt = nullptr;
    QLineEdit* SubCatCode = nullptr;
    QPushButton *AddBttn2 = nullptr, *SaveBttn2 = nullptr, *CancelBttn2 = nullptr, *DelBttn2 = nullptr;

    MasterEditor& editor() { return editor_; }

    void SaveBttn_Click();
    void DelBttn_Click();
    void SaveBttn2_Click();
    void DelBttn2_Click();

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    QGroupBox* frame(const QString& caption, QListWidget*& list, const QString& label, QLineEdit* name,
                     QList<QPushButton*> buttons);

    shell::Session& session_;
    RegionsModel model_;
    MasterEditor editor_;
};

} // namespace kavri::accounts
