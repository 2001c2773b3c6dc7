#pragma once

#include "platform/ui/binder.h"
#include "platform/ui/datasource.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QVariant>

#include <functional>
#include <memory>
#include <vector>

class QGroupBox;
class QLabel;
class QLayout;
class QLineEdit;
class QListWidget;
class QPushButton;
class QWidget;

namespace kavri {

class Messages;

// The controls of one level of a master editor.
struct MasterLevelControls {
    QGroupBox* frame = nullptr;
    QListWidget* list = nullptr;
    QLineEdit* codeBox = nullptr;   // locked: shows the level's code
    QLineEdit* nameBox = nullptr;   // where the name is typed
    QPushButton* add = nullptr;
    QPushButton* save = nullptr;
    QPushButton* cancel = nullptr;
    QPushButton* del = nullptr;
    QList<QWidget*> viewingOnly;    // further controls usable only while viewing (Find)
    QLabel* hint = nullptr;         // shown while the frame is enabled
};

// How a level's frame arranges its parts: the list on the left, the boxes on
// the right with the row of buttons above or below them, and the shares of the
// width that list and boxes take.
struct MasterFrameLayout {
    bool buttonsAbove = false;
    int listShare = 2;
    int boxesShare = 3;
};

// The frame of one level of a master editor, captioned, holding a new list
// (returned through `list`), the boxes and the buttons, right-aligned.
QGroupBox* masterFrame(QWidget* parent, const QString& caption, QListWidget*& list, QLayout* boxes,
                       const QList<QPushButton*>& buttons, MasterFrameLayout arrangement = {});

// The mechanics shared by the editors of a tree of up to three levels (main
// types, sub types, accounts; regions and sub regions; categories,
// sub-categories and items): each level lists the rows that belong to the
// current row of the level above; a new row is added at one level at a time
// while the other levels wait; Cancel drops what was typed; the frame of a
// level works only while the level above has rows. The rules (codes, checks,
// messages) stay with each editor's model; this class only moves rows and
// enables controls.
class MasterEditor : public QObject {
    Q_OBJECT
public:
    // The query of a level's rows for the code of the current row above
    // (a null code: the level above is empty or adds a blank row).
    using ChildQuery = std::function<std::pair<QString, QVariantList>(const QVariant& parentCode)>;

    // A refusal of the book while a level is read is shown on `messages`.
    MasterEditor(db::Db& db, Messages& messages, QObject* parent = nullptr)
        : QObject(parent), db_(db), messages_(messages)
    {
    }

    // Adds the next level down. The first level's query ignores its argument.
    int addLevel(MasterLevelControls controls, const QString& codeColumn, const QString& nameColumn,
                 ChildQuery query);

    // Reads the first level and, through it, the levels below.
    void load();

    int levels() const { return int(levels_.size()); }
    DataSource& source(int level) { return *levels_[size_t(level)].source; }
    Binder& binder(int level) { return *levels_[size_t(level)].binder; }
    QVariant code(int level) const;
    bool adding(int level) const { return addingLevel_ == level; }
    int addingLevel() const { return addingLevel_; }

    // Add: a blank row (with its code, when the editor generated one) while
    // the other levels wait; the focus goes to focusBox (the name box when null).
    void beginAdd(int level, const QVariant& code, QWidget* focusBox = nullptr);
    // A refused save keeps the new row; this shows the code anew (a code
    // computed again while adding).
    void setNewCode(int level, const QVariant& code);
    // After the editor's model wrote the row: the level read again on that
    // row, back to viewing.
    void saved(int level, const QVariant& code);
    // Cancel: the new row dropped, or the typed changes dropped and the same
    // row shown again; nothing when the level has no row at all.
    void cancel(int level);
    // After the editor's model deleted the current row.
    void deleted(int level);
    // Makes the row with this code current at a level (the levels below follow).
    bool moveTo(int level, const QVariant& code);
    // Whether a level adds a row or a box of any level holds typed changes
    // that reading the rows again would drop.
    bool hasTypedWork() const;

    // Ctrl+N, Ctrl+S and Escape (with any modifier) of the window run the
    // last level's Add, Save and Cancel while its frame is enabled; Escape
    // does nothing else (it never closes the window).
    void installShortcuts(QWidget* window);

signals:
    // The current code of a level changed (after the levels below were read).
    void codeChanged(int level);

private:
    struct Level {
        MasterLevelControls c;
        QString codeColumn;
        QString nameColumn;
        ChildQuery query;
        std::unique_ptr<DataSource> source;
        std::unique_ptr<Binder> binder;
    };
    void connectLevel(int level);
    void currentChanged(int level);
    void requery(int level);
    void fillList(int level);
    void selectInList(int level);
    void enableControls();
    bool lastFrameEnabled() const;

    db::Db& db_;
    Messages& messages_;
    std::vector<Level> levels_;
    int addingLevel_ = -1;
};

} // namespace kavri
