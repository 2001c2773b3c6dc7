#pragma once

#include "platform/report/pages.h"

#include <QHash>
#include <QImage>
#include <QList>
#include <QTemporaryFile>

#include <optional>

namespace kavri::report {

// Laid-out pages kept in a temporary file (its owner's alone, gone with the
// spool) rather than in memory: the preview of a year's journal holds only the
// page it shows, however many pages it has laid out. Pictures are kept once.
class PageSpool {
public:
    PageSpool();

    void append(const Page& page);
    int count() const { return int(offsets_.size()); }
    // The page at an index (from 0), read back. Throws std::runtime_error
    // when the file cannot be read.
    Page at(int index);

private:
    int pictureId(const QImage& picture);

    QTemporaryFile file_;
    QList<qint64> offsets_;
    QList<QImage> pictures_;
    QHash<qint64, int> pictureIds_; // by the image's cache key
    std::optional<std::pair<int, Page>> last_;
};

} // namespace kavri::report
