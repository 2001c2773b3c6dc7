/*
 * Gives print dialogs their common frame and their one command: the subclass builds a report, and
 * the preview shows it through the session's windows and messages. Registration stores the factory
 * that makes the dialog.
 */
#include "reports/common/printdialog.h"

#include "platform/report/preview.h"
#include "platform/ui/behaviours.h"
#include "platform/ui/messages.h"
#include "reports/common/reportwindow.h"
#include "shell/mainmenus.h"
#include "shell/session.h"

#include <QLabel>
#include <QPushButton>

namespace kavri::reports {

PrintDialog::PrintDialog(shell::Session& session, const QString& title, QWidget* parent)
    : QDialog(parent), session_(session)
{
    setWindowTitle(title);
    escapeDoesNothing(this);
    // CustomizeWindowHint drops the default title bar hints, so just the title and the close
    // button named here remain.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowCloseButtonHint | Qt::WindowTitleHint);
}

void PrintDialog::preview(QPushButton* button)
{
    button->setEnabled(false);
    try {
        // An empty result opens no preview and adds no message, as print() has already shown the
        // refusal.
        if (const std::optional<report::Report> printed = print())
            report::showPreview(session_.windows, *printed, session_.messages);
    } catch (const report::LayoutError& e) {
        session_.messages.show(Failure{windowTitle(), e.message()});
    }
    button->setEnabled(true);
}

QLabel* PrintDialog::titleLabel(const QString& text)
{
    return reportTitle(text, this);
}

void registerPrintDialog(shell::WindowCatalog& catalog, const QString& name,
                         std::function<PrintDialog*(shell::Session&)> make)
{
    // The factory is moved into the stored function, so it outlives this call.
    catalog.add(name, shell::WindowKind::Modal, [make = std::move(make)](shell::Session& s) { return make(s); },
                shell::menuRight(name));
}

} // namespace kavri::reports
