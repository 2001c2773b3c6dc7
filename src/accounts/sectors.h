#pragma once

#include "platform/core/failure.h"

#include <QDialog>
#include <QVariant>

class QLineEdit;
class QListWidget;
class QPushButton;

namespace kavri {
class Binder;
class DataSource;
class ListWindowState;
}

namespace kavri::db {
class Db;
}

namespace kavri::shell {
struct Session;
}

namespace kavri::accounts {

// The rules of business sectors. Sector 1 stands for none: it is listed but
// neither changed nor deleted; a sector that a customer names stays.
class SectorsModel {
public:
    explicit SectorsModel(db::Db& db) : db_(db) {}

    static QString listQuery();
    // Saves the shown row (`id` empty for a new one); on success `saved`
    // gets its number.
    Outcome save(bool adding, const QString& id, const QString& name, QVariant* saved);
    Outcome checkDelete(const QString& id) const;
    static QString deleteQuestion();
    Outcome remove(const QString& id); // "Cannot Delete" when the database refuses

private:
    db::Db& db_;
};

// The business sectors window: the list, the name of the sector shown and
// Add, Save, Cancel (also Escape) and Delete.
class Sectors : public QDialog {
    Q_OBJECT
public:
    explicit Sectors(shell::Session& session, QWidget* parent = nullptr);

    QListWidget* LocList = nullptr;
    QLineEdit* LocName = nullptr;
    QLineEdit* LID = nullptr;
    QPushButton *AddBttn = nullptr, *SaveBttn = nullptr, *CancelBttn = nullptr, *DelBttn = nullptr;

    bool editing() const;

    void AddBttn_Click();
    void SaveBttn_Click();
    void CancelBttn_Click();
    void DelBttn_Click();

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    shell::Session& session_;
    SectorsModel model_;
    DataSource* Locations = nullptr;
    Binder* binder_ = nullptr;
    ListWindowState* list_ = nullptr;
};

} // namespace kavri::accounts
