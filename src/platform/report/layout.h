#pragma once

#include <QColor>
#include <QImage>
#include <QList>
#include <QString>

#include <stdexcept>

// The model of a printed layout: page, sections and controls, measured in
// twips (1440 to the inch) exactly as the designs give them. A layout is
// loaded afresh for each print (layoutfile.h); its start-up step may then
// change any control's caption, visibility, place, size, alignment and
// picture, a section's visibility and page break, the margins, orientation
// and title, before the rows are laid out (pager.h).
namespace kavri::report {

class LayoutError : public std::runtime_error {
public:
    explicit LayoutError(const QString& message)
        : std::runtime_error(message.toStdString()), message_(message) {}
    QString message() const { return message_; }

private:
    QString message_;
};

enum class Align { Left, Centre, Right };

struct Font {
    QString name = QStringLiteral("Arial");
    double size = 8.25;   // points
    bool bold = false;
    bool italic = false;
    bool underline = false;
    QColor colour = Qt::black;

    friend bool operator==(const Font&, const Font&) = default;
};

enum class ControlKind {
    Label,    // its caption; "%d", "%p" and "%P" become the print date, page and page count
    Field,    // a column of the current row, in its format
    Sum,      // the sum of a column over the rows of its group, or of the report
    Count,    // how many of those rows have a value in the column
    Line,     // from (left, top) to (left + width, top + height)
    Box,      // a rectangle, filled and/or framed
    Picture,  // an image fitted into its frame, nothing when there is none
};

enum class Barcode { None, Code39 };

struct Control {
    ControlKind kind = ControlKind::Label;
    QString name;
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
    bool visible = true;

    QString caption;      // labels
    QString column;       // fields, sums, counts
    QString member;       // sums, counts: the chapter whose rows they run over (the detail's when empty)
    QString format;       // number or date format of fields and sums (platform/ui format.h)
    Align align = Align::Left;
    bool canGrow = false; // labels, fields: taller to hold the whole text, pushing what lies below
    Font font;
    Barcode barcode = Barcode::None; // labels, fields: drawn as bars instead of letters

    QColor back;          // fill of boxes, background of texts; none when not valid
    QColor border;        // colour of lines, frame of boxes and texts; none when not valid
    int borderWidth = 15;
    QImage picture;       // pictures
};

enum class SectionKind { ReportHeader, PageHeader, GroupHeader, Detail, GroupFooter, PageFooter, ReportFooter };

struct Section {
    QString name;
    SectionKind kind = SectionKind::Detail;
    int height = 0;
    bool visible = true;
    bool keepTogether = false;   // a group header is kept on the page of the first section after it
    bool pageBreakAfter = false; // the next section starts a new page
    QList<Control> controls;

    Control* find(QStringView controlName);
    const Control* find(QStringView controlName) const;
};

// A group prints its header, then the rows one level down, then its footer,
// once per row of its level. The outermost group's rows are the layout's data
// source; each inner level (and the detail) reads the chapter `member` of the
// current row one level up (platform/shaping).
struct Group {
    QString member;
    Section header;
    Section footer;
};

enum class Paper { A4, A5, Roll80 };
enum class Orientation { Portrait, Landscape };

struct Margins {
    int left = 0;
    int right = 0;
    int top = 0;
    int bottom = 0;
};

struct Layout {
    QString name;
    QString title;            // caption of the preview window
    Paper paper = Paper::A4;
    Orientation orientation = Orientation::Portrait;
    int width = 0;            // report width
    Margins margins;
    Font font;                // the report's default font

    Section reportHeader;
    Section pageHeader;
    QList<Group> groups;      // outermost first; up to three
    QString detailMember;     // chapter of the innermost group's rows; empty without groups
    Section detail;
    Section pageFooter;
    Section reportFooter;

    // Sections in print order: report header, page header, group headers,
    // detail, group footers (innermost first), page footer, report footer.
    QList<Section*> sections();
    QList<const Section*> sections() const;

    // Controls and sections by name, without regard to case. The throwing
    // forms are for names a start-up step knows to exist.
    Control* find(QStringView controlName);
    Control& control(QStringView controlName);
    Control& control(QStringView sectionName, QStringView controlName);
    Section& section(QStringView sectionName);

    // Start-up shortcuts.
    void setCaption(QStringView controlName, const QString& caption) { control(controlName).caption = caption; }
    void setVisible(QStringView controlName, bool visible) { control(controlName).visible = visible; }
};

// The printed logo of the business: this file in the working folder, printed
// by the layouts that have a logo only when it exists.
inline const QString LogoFile = QStringLiteral("mylogo.jpg");

// Loads a picture file into a picture control. False, leaving the control
// without a picture, when the file is missing or is not a readable picture.
bool loadPicture(Control& control, const QString& file);

// The chapters a layout reads, outermost first: "" for the data source
// itself, then each inner group's member and the detail's.
QStringList levelMembers(const Layout& layout);

} // namespace kavri::report
