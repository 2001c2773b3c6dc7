#pragma once

#include "platform/report/layout.h"

#include <QImage>
#include <QList>
#include <QPageLayout>
#include <QRect>
#include <QSize>
#include <QString>
#include <QStringList>

// A layout laid out with its rows: pages of positioned items with their final
// texts. Screen, printer and PDF all paint this same model (painter.h), and
// tests read it.
namespace kavri::report {

struct Item {
    QString section;      // name of the section it was printed from
    QString name;         // control name
    ControlKind kind = ControlKind::Label;
    QRect rect;           // twips from the paper's top left corner, margins included
    QString text;         // labels, fields, sums and counts: the text printed
    QStringList lines;    // that text as broken into lines
    Font font;
    Align align = Align::Left;
    Barcode barcode = Barcode::None;
    QColor back;
    QColor border;
    int borderWidth = 0;
    QImage picture;
};

struct Page {
    QList<Item> items;

    // The first item of that name (any case), or null.
    const Item* find(const QString& name) const;
    // The texts of every item of that name, in print order.
    QStringList texts(const QString& name) const;
};

struct PageModel {
    QString title;
    QPageLayout pageLayout;   // paper and orientation, no margins: items carry their own place
    QSize paper;              // twips, as oriented
    QList<Page> pages;

    // The texts of every item of that name on every page, in print order.
    QStringList texts(const QString& name) const;
};

} // namespace kavri::report
