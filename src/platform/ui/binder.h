#pragma once

#include <QHash>
#include <QObject>
#include <QPointer>
#include <QVariant>

#include <functional>

class QCheckBox;
class QComboBox;
class QDateEdit;
class QLineEdit;
class QPlainTextEdit;
class QWidget;

namespace kavri {

class DataSource;

// Binds boxes to columns of a data source's current row: they show the row
// when it changes, and what the user types goes back into the row. Each box
// has a changed flag: its text differs from the value last read.
class Binder : public QObject {
    Q_OBJECT
public:
    explicit Binder(DataSource& source, QObject* parent = nullptr);

    // A text box names its column (its "column" property) and takes no more
    // characters than the column keeps, where its length is known.
    void bind(QLineEdit* box, const QString& column);
    void bind(QPlainTextEdit* box, const QString& column);
    // The most characters each text column keeps (0: no text, no limit):
    // every text box bound to one, before or after, takes no more.
    void keepLengths(std::function<int(const QString& column)> lengthOf);
    void bind(QCheckBox* box, const QString& column);
    void bind(QDateEdit* box, const QString& column);

    bool changed(QWidget* box) const;
    bool anyChanged() const;
    // Shows the current row again in every bound box.
    void show();

signals:
    // The user changed a bound box.
    void edited(QWidget* box);

private:
    struct Bound {
        QString column;
        QVariant shown;
    };
    void read(QWidget* box, Bound& b);
    QVariant current(QWidget* box) const;
    void userEdit(QWidget* box);
    void limit(QWidget* box, const QString& column) const;

    DataSource& source_;
    QHash<QWidget*, Bound> bound_;
    std::function<int(const QString& column)> lengthOf_;
    bool showing_ = false;
};

} // namespace kavri
