#pragma once

#include "shell/session.h"

#include <QList>
#include <QString>

namespace kavri::shell {

// One item of the main window's menus: its caption as stored ("&" marks the
// access key), the window it opens, how, and under which right.
struct MenuItem {
    int index;
    QString caption;          // "-" for a separator
    QString window;           // empty for a separator or a sub-menu
    WindowKind kind = WindowKind::Child;
    int right = 0;            // 0: no rights check
    QString submenu;          // name of the sub-menu this item opens
};

struct Menu {
    QString name;             // the menu's object name
    QString caption;
    QList<MenuItem> items;
};

// The menus of the main window, in menu-bar order; the sub-menus of the
// reports menu follow as menus of their own.
const QList<Menu>& mainMenus();

// The right that the menu item opening a window checks, 0 when no item
// names one: the one place a report window's right is written, which its
// catalogue entry takes too.
int menuRight(QStringView window);

// The administrator-only items of the administration menu and their refusals.
struct AdminItem {
    int index;
    QString caption;
    QString window;
    QString refusal;          // shown to operators, titled "Not Allowed"
};
const QList<AdminItem>& adminItems();

} // namespace kavri::shell
