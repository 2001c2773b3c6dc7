/*
 * Lets the user pick or drop the logo and previews the stored file. Both buttons change the file
 * through setLogo or removeLogo, show a refusal if there is one, and then call showLogo, which
 * reads the file again; the dialog keeps no picture state of its own, so the preview follows what
 * is on disk.
 */
#include "shell/logosetting.h"

#include "platform/ui/behaviours.h"
#include "platform/ui/filechoice.h"
#include "platform/ui/messages.h"
#include "shell/dialogparts.h"
#include "shell/logo.h"

#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QImageReader>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QVBoxLayout>

namespace kavri::shell {

namespace {

// At 15 twips to the pixel, 3060 / 15 = 204 and 1500 / 15 = 100.
constexpr QSize PreviewSize(204, 100); // 3060 x 1500 twips

QString chooseWithDialog(QWidget* parent)
{
    return askFileToOpen(parent, QStringLiteral("Select Logo (.jpg Pictures Only)"), QDir::homePath(),
                         QStringLiteral("Pictures (*.jpg *.gif)"));
}

} // namespace

// CD starts as the real file dialog and can be replaced later through setFileChooser. The logo
// path is fixed for the dialog's life.
LogoSetting::LogoSetting(Messages& messages, const QString& logoFile, QWidget* parent)
    : QDialog(parent), messages_(messages), logoFile_(logoFile), CD(chooseWithDialog)
{
    setUpDialog(this, QStringLiteral("Logo Settings"));
    escapeDoesNothing(this);
    // The picture and the "No Logo" label share one size and frame, as showLogo shows exactly one
    // of them in the same place.
    LogoImg = new QLabel(this);
    LogoImg->setFixedSize(PreviewSize);
    LogoImg->setAlignment(Qt::AlignCenter);
    LogoImg->setFrameShape(QFrame::Box);
    Lbl = new QLabel(QStringLiteral("No Logo"), this);
    Lbl->setFixedSize(PreviewSize);
    Lbl->setAlignment(Qt::AlignCenter);
    Lbl->setFrameShape(QFrame::Box);
    NewBttn = new QPushButton(QStringLiteral("Set New Logo"), this);
    NoLogoBttn = new QPushButton(QStringLiteral("Do Not Show Logo"), this);
    layOut();
    noDefaultButton(this);
    connectGuarded(NewBttn, &QPushButton::clicked, this, messages_, [this] { NewBttn_Click(); });
    connectGuarded(NoLogoBttn, &QPushButton::clicked, this, messages_, [this] { NoLogoBttn_Click(); });
    showLogo();
}

void LogoSetting::layOut()
{
    auto* formats = new QLabel(QStringLiteral("Note: Only .jpeg or .gif files can be set as logo."), this);
    auto* note = new QLabel(
        QStringLiteral("Your selected logo will be printed on your documents, such as invoices etc. If you select not "
                       "to show logo then no logo will be printed. Make sure that your logo size is displayed "
                       "correctly here to print nicely."),
        this);
    note->setWordWrap(true);
    auto* picture = new QHBoxLayout;
    picture->addStretch();
    picture->addWidget(LogoImg);
    picture->addWidget(Lbl);
    picture->addStretch();
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(NewBttn);
    buttons->addWidget(NoLogoBttn);
    buttons->addStretch();
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(picture);
    layout->addWidget(formats);
    layout->addWidget(note);
    layout->addLayout(buttons);
    setFixedWidth(420);
}

// The logo as the documents will print it, or "No Logo".
void LogoSetting::showLogo()
{
    QImageReader reader(logoFile_); // by content: the file may hold a GIF
    reader.setDecideFormatFromContent(true);
    const QPixmap picture = QFileInfo::exists(logoFile_) ? QPixmap::fromImageReader(&reader) : QPixmap();
    const bool shown = QFileInfo::exists(logoFile_);
    // The picture is fitted into the preview with its proportions kept, and small ones are
    // enlarged: 408 x 100 becomes 204 x 50, and 50 x 50 becomes 100 x 100. A null pixmap is not
    // scaled, as Qt would print a warning.
    LogoImg->setPixmap(picture.isNull() ? QPixmap()
                                        : picture.scaled(PreviewSize, Qt::KeepAspectRatio, Qt::SmoothTransformation));
    // Visibility follows the file's existence, not its decoding: a file that is there but cannot
    // be read as a picture shows an empty frame, not "No Logo".
    LogoImg->setVisible(shown);
    Lbl->setVisible(!shown);
}

void LogoSetting::NewBttn_Click()
{
    const QString picture = CD(this);
    // An empty path means the user cancelled, so the logo and the preview stay as they are.
    if (picture.isEmpty())
        return;
    if (const Outcome refused = setLogo(picture, logoFile_))
        messages_.show(*refused);
    showLogo();
}

void LogoSetting::NoLogoBttn_Click()
{
    // With no logo file there is nothing to remove and the preview already says so.
    if (!QFileInfo::exists(logoFile_))
        return;
    if (const Outcome refused = removeLogo(logoFile_))
        messages_.show(*refused);
    showLogo();
}

} // namespace kavri::shell
