#pragma once

#include "reports/dashboard/dashboard.h"

#include <QDate>
#include <QLabel>
#include <QList>
#include <QWidget>

class QDateEdit;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace kavri {
class OneShotRefresh;
}
namespace kavri::shell {
struct Session;
}

namespace kavri::reports {

// A shortcut of the dashboard: a caption that opens its window.
struct Shortcut {
    int index;
    QString caption;
    QString window;
    int right;
};
const QList<Shortcut>& recordNewShortcuts();
const QList<Shortcut>& viewReportShortcuts();
// The questions of the six troubleshooting topics, topic 1 first.
const QStringList& troubleshootingCaptions();

// The welcome dashboard: the day's figures of the signed-in year with the
// day to show, shortcuts to the documents and reports, the item search, the
// user's notes and the troubleshooting topics.
class Navigation : public QWidget {
    Q_OBJECT
public:
    explicit Navigation(shell::Session& session, QWidget* parent = nullptr);

    QLabel* CoTxt = nullptr;
    QLabel* DtLbl = nullptr;
    QLineEdit* SearchBox = nullptr;
    QPushButton* PrevBttn = nullptr;
    QDateEdit* PositionDt = nullptr;
    QPushButton* NextBttn = nullptr;
    QLabel* SLbl = nullptr;
    QList<QLabel*> CLbl, DLbl, VLbl; // the four figures of each group, 1 to 4
    QLabel* BelowLbl = nullptr;
    QPushButton* ReorderBttn = nullptr;
    QPlainTextEdit* NotesTxt = nullptr;
    QPushButton* SaveBttn = nullptr;
    QPushButton* CancelBttn = nullptr;

    QDate positionDate() const { return position_; }
    // The link of a shortcut ("RecordNew", "ViewRep" or "Trouble") by its index.
    QLabel* link(const QString& family, int index) const;

    void RefreshDashboard();
    void PrevBttn_Click();
    void NextBttn_Click();
    void ReorderBttn_Click();
    void SaveBttn_Click();
    void CancelBttn_Click();
    void Trouble_Click(int index);
    bool refreshPending() const;
    // Runs a pending refresh now.
    void flushRefresh();

public slots:
    // TodayTimer: the figures are recomputed a moment later, once however
    // many windows ask.
    void requestRefresh();

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* linksPanel();
    QWidget* figuresPanel();
    QWidget* notesPanel();
    QLabel* addLink(const QString& family, int index, const QString& caption, bool available);
    void moveTo(const QDate& day);
    void SearchBox_Enter();

    shell::Session& session_;
    Dashboard dashboard_;
    QDate position_;
    OneShotRefresh* TodayTimer = nullptr;
    bool placed_ = false;
};

} // namespace kavri::reports
