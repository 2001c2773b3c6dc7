#pragma once

#include <QList>
#include <QObject>
#include <QPointer>

class QListWidget;
class QWidget;

namespace kavri {

class Binder;
class DataSource;

// The two states of a one-column list window: viewing (the list and the
// action buttons work; a click in the list shows that row) and editing (after
// Add or a typed change: the list and the action buttons wait until Save or
// Cancel).
class ListWindowState : public QObject {
    Q_OBJECT
public:
    // The list shows displayColumn of every row; actions are the buttons
    // that only work while viewing (Add, Delete, ...).
    ListWindowState(DataSource& source, Binder& binder, QListWidget* list, const QString& displayColumn,
                    QList<QWidget*> actions, QObject* parent = nullptr);

    bool editing() const { return editing_; }
    void view();
    void edit();
    // Add: a blank row in the editing state.
    void add();
    // Cancel: the stored rows again, the first one shown, viewing.
    void cancel();
    // After a successful save: the rows again, the saved one shown, viewing.
    void saved(const QString& keyColumn, const QVariant& key);

private:
    void fillList();
    void showCurrentInList();

    DataSource& source_;
    Binder& binder_;
    QPointer<QListWidget> list_;
    QString displayColumn_;
    QList<QPointer<QWidget>> actions_;
    bool editing_ = false;
};

} // namespace kavri
