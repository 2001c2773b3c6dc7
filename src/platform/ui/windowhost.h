#pragma once

#include <QDialog>
#include <QMdiArea>
#include <QPointer>
#include <QStringList>

#include <functional>

namespace kavri {

// Opens the program's windows: child windows inside the main window's area,
// loaded on first use and only brought to the front when opened again;
// dialogs in front of every window (runInFront), made afresh each time, the
// caller waiting until they close.
// Tests observe what was opened and can answer modal dialogs without a loop.
class WindowHost {
public:
    // A child window that sets this property to true opens with a fixed
    // border, without minimise and maximise buttons, at the top-left corner.
    static constexpr const char* FixedFrame = "fixedFrame";

    using ChildFactory = std::function<QWidget*()>;
    using DialogFactory = std::function<QDialog*()>;
    // Runs a dialog in front; the default is runInFront.
    using ModalRunner = std::function<int(QDialog&)>;

    explicit WindowHost(QMdiArea* area = nullptr) : area_(area) {}
    void setArea(QMdiArea* area) { area_ = area; }
    QMdiArea* area() const { return area_; }

    // The open child window of that name, brought to the front; or a new one.
    QWidget* openChild(const QString& name, const ChildFactory& make);
    // The open child window of that name, or null.
    QWidget* child(const QString& name) const;
    // Closes the child window of that name when it is open.
    void closeChild(const QString& name);
    // Shows a new dialog modally and deletes it afterwards; returns its result.
    int openModal(const QString& name, const DialogFactory& make);

    void setModalRunner(ModalRunner runner) { runner_ = std::move(runner); }
    // Names of the windows opened (children only when newly loaded), in
    // order: the last OpenedKept of them, so that a program open all day
    // keeps no more than a test reads.
    static constexpr int OpenedKept = 100;
    const QStringList& opened() const { return opened_; }

private:
    void noteOpened(const QString& name);

    QPointer<QMdiArea> area_;
    ModalRunner runner_;
    QStringList opened_;
};

} // namespace kavri
