#pragma once

#include "platform/report/report.h"

#include <QDialog>

#include <functional>
#include <optional>

class QLabel;
class QPushButton;

namespace kavri::shell {
class WindowCatalog;
struct Session;
}

namespace kavri::reports {

// A report that opens as a modal dialog and only prints (the financial
// statements, the ledgers of many accounts): its choices, and a button that
// builds the print of the choices shown and previews it. It joins the
// program by being registered (registerPrintDialog), which gives it the
// right its menu item checks.
class PrintDialog : public QDialog {
    Q_OBJECT
public:
    PrintDialog(shell::Session& session, const QString& title, QWidget* parent = nullptr);

    // The print of the choices shown, built now; nothing when the choices
    // or the book refused it (the refusal shown).
    virtual std::optional<report::Report> print() = 0;

protected:
    // print(), then its preview, the button disabled until the preview
    // closes; a layout that cannot be laid out is shown as a failure.
    void preview(QPushButton* button);
    // The title above the choices, in large bold type.
    QLabel* titleLabel(const QString& text);

    shell::Session& session_;
};

// Adds a print dialog to the catalogue, under the right its menu item checks.
void registerPrintDialog(shell::WindowCatalog& catalog, const QString& name,
                         std::function<PrintDialog*(shell::Session&)> make);

} // namespace kavri::reports
