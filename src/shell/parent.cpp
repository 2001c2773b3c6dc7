/*
 * Builds the main window from the menu tables and sends each window-opening choice through the
 * session, which puts the windows in the MDI area. Administration items pass through Gen(), which
 * tests for the administrator first; other items go straight to the session with the right their
 * table entry names. The constructor must make the area, session, panels and timers before it
 * builds the menus and runs Form_Load(), which uses them. The welcome window is loaded at the
 * start even when the user may not see it. At the end closeEvent() settles the back-up question,
 * closes the child windows and then the shared lists.
 */
#include "shell/parent.h"

#include "platform/db/db.h"
#include "shell/appstate.h"
#include "shell/mainmenus.h"
#include "shell/signin.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QPointer>
#include <QProcess>
#include <QScreen>
#include <QSettings>
#include <QShortcut>
#include <QStatusBar>
#include <QTimer>

namespace kavri::shell {

namespace {

// addItem() names actions with this and menuItem() looks them up by it, so both must keep one
// form: menu "General" and index 10 give "General_10".
QString itemName(const QString& menu, int index)
{
    return QStringLiteral("%1_%2").arg(menu).arg(index);
}

} // namespace

// The members start in the order the header declares them: ownMessages_ must stand before
// messages_, which may refer to it.
Parent::Parent(AppState& state, db::Db& db, WindowCatalog& catalog, Messages* messages, QWidget* parent)
    : QMainWindow(parent),
      state_(state),
      db_(db),
      catalog_(catalog),
      ownMessages_(messages ? nullptr : std::make_unique<QtMessages>(this)),
      messages_(messages ? *messages : *ownMessages_),
      rights_(db, state)
{
    setObjectName(QStringLiteral("Parent"));
    area_ = new QMdiArea(this);
    area_->setBackground(Qt::white);
    setCentralWidget(area_);
    windows_.setArea(area_);
    // Made once windows_ has its area; menu actions and loadWelcome() reach windows through this
    // session.
    session_.reset(new Session{state_, db_, messages_, windows_, rights_, catalog_, *this});

    creditPanel_ = new QLabel(QStringLiteral("Kavri Point of Sale: accounts, inventory and the counter"), this);
    yearPanel_ = new QLabel(QStringLiteral("Financial Year"), this);
    statusBar()->setObjectName(QStringLiteral("KRVTStatusBar"));
    statusBar()->addWidget(creditPanel_, 1);
    statusBar()->addPermanentWidget(yearPanel_);

    // The shared lists are read afresh a moment after a change.
    const auto refresh = [this](int ms, std::function<void()> read) {
        // An error thrown by the read is handled by guarded() under the refreshing title.
        return new OneShotRefresh(ms, [this, read = std::move(read)] { guarded(messages_, read, refreshingTitle()); }, this);
    };
    AccTimer = refresh(1000, [this] { state_.reloadAccounts(); });
    InvTimer = refresh(1000, [this] { state_.reloadItems(); });
    // costRefresh_ is looked up when the timer fires, so setCostRefresh() may come after
    // construction; until then the run does nothing.
    CostTimer = refresh(100, [this] { if (costRefresh_) costRefresh_(); });

    buildMenus();
    childWindowKeys();
    Form_Load();
}

// The keys of every program with child windows: Ctrl+F4 closes the active
// one (as its close box does), Ctrl+Tab and Ctrl+Shift+Tab activate the
// next and the previous one.
void Parent::childWindowKeys()
{
    const auto key = [this](const QKeySequence& keys, auto action) {
        auto* shortcut = new QShortcut(keys, this);
        shortcut->setContext(Qt::WindowShortcut);
        connect(shortcut, &QShortcut::activated, area_, action);
        // A child window's own menu holds Ctrl+F4 too: the key is the same act.
        connect(shortcut, &QShortcut::activatedAmbiguously, area_, action);
    };
    key(QKeySequence(Qt::CTRL | Qt::Key_F4), &QMdiArea::closeActiveSubWindow);
    key(QKeySequence(Qt::CTRL | Qt::Key_Tab), &QMdiArea::activateNextSubWindow);
    // Qt usually reports Tab with Shift held as Key_Backtab, so the backward step is bound under
    // both names.
    key(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Backtab), &QMdiArea::activatePreviousSubWindow);
    key(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Tab), &QMdiArea::activatePreviousSubWindow);
}

Parent::~Parent() = default;

// Fills the shared state before anything reads it: loadWelcome() needs WelcomeScreenAllowed, and
// closeEvent() asks about a back-up because SkipBackupPrompt starts false.
void Parent::Form_Load()
{
    state_.KRVTconn = &db_;
    state_.ShapeConnectString = db_.config().describe();
    state_.WelcomeScreenAllowed = rights_.allowed(2);
    state_.SkipBackupPrompt = false;
    showTitle();
    yearPanel_->setText(SignIn::statusLine(state_.FYStartDate, state_.FYEndDate));
    AccTimer->request();
    InvTimer->request();
    loadWelcome();
    // Queued for the event loop, so that the message does not hold up the constructor.
    QTimer::singleShot(0, this, &Parent::warnNarrowScreen);
}

void Parent::warnNarrowScreen()
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    // A width of 1000 pixels gives 15000 and passes without a message; 999 gives 14985 and warns.
    // With no screen there is nothing to measure.
    if (!screen || screen->geometry().width() * 15 >= 15000) // 15 twips to a pixel
        return;
    messages_.information(
        QStringLiteral("Screen Display Resolution"),
        QStringLiteral("It has been detected that your screen resolution has been set lesser than the minimum "
                       "requirement for Kavri Point of Sale. The minimum screen display settings requirement for "
                       "this software is 1024 X 768 . Kindly reset your display settings for proper visibility."));
}

QString Parent::statusText() const
{
    return yearPanel_->text();
}

QAction* Parent::menuItem(const QString& menu, int index) const
{
    return findChild<QAction*>(itemName(menu, index));
}

QAction* Parent::addItem(QMenu* menu, const QString& menuName, int index, const QString& caption)
{
    // A separator gets no object name and comes back as null, so menuItem() cannot find it and
    // callers must test the result before connecting it.
    if (caption == QLatin1String("-")) {
        menu->addSeparator();
        return nullptr;
    }
    QAction* action = menu->addAction(caption);
    action->setObjectName(itemName(menuName, index));
    return action;
}

// Turns the table into menus in one pass. An item with a submenu makes that menu at once and
// records it in made, so when the table later reaches the entry of that name it fills the existing
// menu. An entry met before the item that opens it would land on the menu bar instead.
void Parent::buildMenus()
{
    buildAdministrationMenu();
    QHash<QString, QMenu*> made;
    for (const Menu& m : mainMenus()) {
        QMenu* menu = made.value(m.name);
        if (!menu) {
            menu = menuBar()->addMenu(m.caption);
            menu->setObjectName(m.name);
        }
        for (const MenuItem& item : m.items) {
            if (!item.submenu.isEmpty()) {
                QMenu* sub = menu->addMenu(item.caption);
                sub->setObjectName(item.submenu);
                made.insert(item.submenu, sub);
                continue;
            }
            QAction* action = addItem(menu, m.name, item.index, item.caption);
            if (!action)
                continue;
            // An item whose window the catalogue lacks stays visible but greyed.
            action->setEnabled(catalog_.has(item.window));
            // The item is captured by value, because the action outlives the loop.
            connect(action, &QAction::triggered, this, [this, item] { session_->open(item.window, item.right); });
        }
    }
    QMenu* help = menuBar()->addMenu(QStringLiteral("A&bout"));
    help->setObjectName(QStringLiteral("Help"));
    QAction* about = addItem(help, QStringLiteral("Help"), 10, QStringLiteral("&About Kavri Point of Sale"));
    about->setEnabled(catalog_.has(QStringLiteral("About")));
    connect(about, &QAction::triggered, this, [this] { session_->open(QStringLiteral("About")); });
}

// Lays out the menu by fixed indexes, taking the administrator-only captions and windows from
// adminItems(). Every click carries just its index to Gen(), which decides what it does.
void Parent::buildAdministrationMenu()
{
    QMenu* menu = menuBar()->addMenu(QStringLiteral("&Administration"));
    menu->setObjectName(QStringLiteral("General"));
    const QString name = QStringLiteral("General");
    auto add = [&](int index, const QString& caption, const QString& window) {
        QAction* a = addItem(menu, name, index, caption);
        if (a) {
            // Entries without a window, such as the back-up and exit ones, have nothing to look up
            // and stay enabled.
            a->setEnabled(window.isEmpty() || catalog_.has(window));
            connect(a, &QAction::triggered, this, [this, index] { Gen(index); });
        }
    };
    // An index used below must exist in adminItems(): an unknown one gives an empty AdminItem, and
    // so an entry with no caption.
    const auto admin = [](int index) {
        for (const AdminItem& a : adminItems())
            if (a.index == index)
                return a;
        return AdminItem{};
    };
    add(10, QStringLiteral("&Welcome Screen"), QStringLiteral("Navigation"));
    for (int index : {20, 25})
        add(index, admin(index).caption, admin(index).window);
    add(40, QStringLiteral("-"), {});
    for (int index : {50, 60})
        add(index, admin(index).caption, admin(index).window);
    add(70, QStringLiteral("&Passwords"), QStringLiteral("Password"));
    add(80, QStringLiteral("-"), {});
    for (int index : {90, 95, 100})
        add(index, admin(index).caption, admin(index).window);
    add(110, QStringLiteral("-"), {});
    add(120, QStringLiteral("&Back-Up Utility"), {});
    add(130, QStringLiteral("-"), {});
    add(140, QStringLiteral("E&xit"), {});
}

// Administrator items are looked up first and end here, either refused with their own text or
// opened. Only other indexes reach the switch, so a case there for an index in adminItems() would
// never run.
void Parent::Gen(int index)
{
    for (const AdminItem& item : adminItems()) {
        if (item.index != index)
            continue;
        if (!state_.isAdministrator()) {
            messages_.information(QStringLiteral("Not Allowed"), item.refusal);
            return;
        }
        session_->open(item.window);
        return;
    }
    switch (index) {
    case 10: openWelcome(); break;
    case 70: session_->open(QStringLiteral("Password")); break;
    case 120: backUpAndExit(); break;
    case 140: close(); break;
    default: break;
    }
}

void Parent::openWelcome()
{
    if (!state_.WelcomeScreenAllowed) {
        messages_.information(QStringLiteral("Not Allowed"), QStringLiteral("You do not have access to welcome screen."));
        return;
    }
    // The window may already be loaded but hidden by loadWelcome(), so its frame, the parent
    // widget, is shown explicitly.
    if (QWidget* welcome = session_->open(QStringLiteral("Navigation")))
        welcome->parentWidget()->setVisible(true);
}

// Opens the welcome window for every user and then shows or hides its frame by the right read in
// Form_Load().
void Parent::loadWelcome()
{
    if (!catalog_.has(QStringLiteral("Navigation")))
        return;
    if (QWidget* welcome = session_->open(QStringLiteral("Navigation")))
        welcome->parentWidget()->setVisible(state_.WelcomeScreenAllowed);
}

void Parent::showTitle()
{
    setWindowTitle(QStringLiteral("Kavri Point of Sale - ") + state_.BusinessName);
}

// The welcome screen's figures, and the business's name in the title and on
// the welcome screen, are shown afresh.
void Parent::requestDashboard()
{
    showTitle();
    // Called by name through the meta-object, so this code needs no knowledge of the welcome
    // window's class. When none is loaded, one is opened, except while closing_ is set: a new
    // child would then appear during the shutdown.
    if (QWidget* welcome = windows_.child(QStringLiteral("Navigation")))
        QMetaObject::invokeMethod(welcome, "requestRefresh");
    else if (!closing_)
        loadWelcomeBehind(); // a dashboard loaded afresh shows its figures a moment later
}

// A window a refresh opens never takes the keys from the window the user
// types in: the welcome screen opens behind it.
void Parent::loadWelcomeBehind()
{
    QMdiSubWindow* active = area_->activeSubWindow();
    // Opening the welcome window may destroy the focused widget; the QPointer then turns null and
    // the focus step is skipped.
    const QPointer<QWidget> typing = QApplication::focusWidget();
    loadWelcome();
    // With no active child before, there is none to put back in front, and the welcome window
    // keeps its place.
    if (!active)
        return;
    area_->setActiveSubWindow(active);
    if (typing)
        typing->setFocus(Qt::OtherFocusReason);
}

// The setting "backup/program" wins; without it the program is sought in the application's own
// folder.
QString Parent::backupProgram() const
{
    QSettings settings;
    return settings.value(QStringLiteral("backup/program"),
                          QCoreApplication::applicationDirPath() + QStringLiteral("/kavri-backup"))
        .toString();
}

bool Parent::startBackup()
{
    // Detached, so the back-up runs on after this program ends. True means only that it started,
    // not that it finished.
    if (QProcess::startDetached(backupProgram(), {}))
        return true;
    messages_.information(QStringLiteral("Back-Up Utility"),
                          QStringLiteral("The back-up program could not be started (%1). No back-up was made.")
                              .arg(backupProgram()));
    return false;
}

void Parent::backUpAndExit()
{
    // Set before close(), because closeEvent() reads it and would otherwise ask about a back-up
    // just started.
    state_.SkipBackupPrompt = true;
    if (startBackup()) {
        close();
        return;
    }
    state_.SkipBackupPrompt = false; // no back-up was made: ask again at the end
}

// Each ignored event leaves the program running, so the shared lists are closed only once nothing
// can refuse any more.
void Parent::closeEvent(QCloseEvent* event)
{
    if (!state_.SkipBackupPrompt) {
        const auto answer = messages_.yesNoCancel(QStringLiteral("Back-Up Confirmation"),
                                                  QStringLiteral("Do you want to save back-up of your data?"));
        // startBackup() runs only on a Yes. If it fails, its message has been shown and the window
        // stays open, as on Cancel; a No goes straight on to closing.
        if (answer == Messages::Answer::Cancel || (answer == Messages::Answer::Yes && !startBackup())) {
            event->ignore();
            return;
        }
    }
    // Raised before the children close, since a refresh requested meanwhile would load the welcome
    // window again; lowered if a child refuses.
    closing_ = true;
    area_->closeAllSubWindows();
    if (!area_->subWindowList().isEmpty()) { // a child window refused to close
        closing_ = false;
        event->ignore();
        return;
    }
    state_.ItemsRst.close();
    state_.AccountsRst.close();
    event->accept();
}

} // namespace kavri::shell
