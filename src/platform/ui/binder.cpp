/*
 * Keeps input boxes and a data source's current row in step, both ways. Binding registers a box,
 * connects it and fills it at once; later currentChanged signals refill the bound boxes through
 * show() and read(). A user's edit goes back through userEdit() into the row. Each refill records
 * what the box then holds, the baseline for the changed flags.
 */
#include "platform/ui/binder.h"

#include "platform/db/dialect.h"
#include "platform/ui/behaviours.h"
#include "platform/ui/datasource.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QPlainTextEdit>

namespace kavri {

Binder::Binder(DataSource& source, QObject* parent) : QObject(parent), source_(source)
{
    connect(&source_, &DataSource::currentChanged, this, &Binder::show);
}

void Binder::bind(QLineEdit* box, const QString& column)
{
    bound_.insert(box, Bound{column, QVariant()});
    limit(box, column);
    // textEdited fires for typing but not for setText(), so filling the box from the row does not
    // come back as an edit.
    connect(box, &QLineEdit::textEdited, this, [this, box] { userEdit(box); });
    // The hash holds plain pointers, so a box must leave it when destroyed, or the next show()
    // would write to a dead widget.
    connect(box, &QObject::destroyed, this, [this, box] { bound_.remove(box); });
    read(box, bound_[box]);
}

void Binder::bind(QPlainTextEdit* box, const QString& column)
{
    bound_.insert(box, Bound{column, QVariant()});
    limit(box, column);
    // textChanged also fires when read() calls setPlainText(), as dateChanged does for setDate();
    // the showing_ test in userEdit() keeps such refills from being written back.
    connect(box, &QPlainTextEdit::textChanged, this, [this, box] { userEdit(box); });
    connect(box, &QObject::destroyed, this, [this, box] { bound_.remove(box); });
    read(box, bound_[box]);
}

void Binder::bind(QCheckBox* box, const QString& column)
{
    bound_.insert(box, Bound{column, QVariant()});
    connect(box, &QCheckBox::clicked, this, [this, box] { userEdit(box); });
    connect(box, &QObject::destroyed, this, [this, box] { bound_.remove(box); });
    read(box, bound_[box]);
}

void Binder::bind(QDateEdit* box, const QString& column)
{
    bound_.insert(box, Bound{column, QVariant()});
    connect(box, &QDateEdit::dateChanged, this, [this, box] { userEdit(box); });
    connect(box, &QObject::destroyed, this, [this, box] { bound_.remove(box); });
    read(box, bound_[box]);
}

void Binder::keepLengths(std::function<int(const QString& column)> lengthOf)
{
    lengthOf_ = std::move(lengthOf);
    for (auto it = bound_.constBegin(); it != bound_.constEnd(); ++it)
        limit(it.key(), it->column);
}

void Binder::limit(QWidget* box, const QString& column) const
{
    auto* line = qobject_cast<QLineEdit*>(box);
    auto* text = qobject_cast<QPlainTextEdit*>(box);
    if (!line && !text)
        return;
    box->setProperty("column", column);
    const int length = lengthOf_ ? lengthOf_(column) : 0;
    if (length <= 0)
        return;
    if (line)
        limitLength(line, length);
    else
        limitLength(text, length);
}

void Binder::show()
{
    for (auto it = bound_.begin(); it != bound_.end(); ++it)
        read(it.key(), it.value());
}

void Binder::read(QWidget* box, Bound& b)
{
    showing_ = true;
    const QVariant v = source_.value(b.column);
    if (auto* line = qobject_cast<QLineEdit*>(box))
        line->setText(v.toString());
    else if (auto* text = qobject_cast<QPlainTextEdit*>(box))
        text->setPlainText(v.toString());
    else if (auto* check = qobject_cast<QCheckBox*>(box))
        check->setChecked(v.toInt() != 0);
    else if (auto* date = qobject_cast<QDateEdit*>(box))
        date->setDate(v.isNull() ? date->minimumDate() : db::sql::dateFrom(v));
    // The baseline comes from the box, not the row, so a later comparison sees two values
    // converted alike. A stored 5 ticks a check box, which reads back as 1; compared with 5 it
    // would look changed at once.
    b.shown = current(box);
    showing_ = false;
}

QVariant Binder::current(QWidget* box) const
{
    if (auto* line = qobject_cast<QLineEdit*>(box))
        return line->text();
    if (auto* text = qobject_cast<QPlainTextEdit*>(box))
        return text->toPlainText();
    if (auto* check = qobject_cast<QCheckBox*>(box))
        return check->isChecked() ? 1 : 0;
    if (auto* date = qobject_cast<QDateEdit*>(box))
        return db::sql::isoDate(date->date());
    return {};
}

void Binder::userEdit(QWidget* box)
{
    if (showing_)
        return;
    // The row is updated before the signal, so a slot on edited() finds the new value there. The
    // baseline stays, so typing the old text back clears the changed flag.
    source_.setValue(bound_[box].column, current(box));
    emit edited(box);
}

bool Binder::changed(QWidget* box) const
{
    const auto it = bound_.find(box);
    return it != bound_.end() && current(box) != it->shown;
}

bool Binder::anyChanged() const
{
    for (auto it = bound_.begin(); it != bound_.end(); ++it) {
        if (current(it.key()) != it->shown)
            return true;
    }
    return false;
}

} // namespace kavri
