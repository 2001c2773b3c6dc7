/*
 * Keeps laid-out pages one after another in a temporary file and reads single pages back by index.
 * append notes where each page starts and at() seeks there, so the fields must be read in the very
 * order and types they were written in. Pictures stay in memory, and the file holds only their
 * index. Both directions share one file position, so each seeks before it starts.
 */
#include "platform/report/spool.h"

#include <QDataStream>

#include <stdexcept>

namespace kavri::report {

namespace {

void write(QDataStream& out, const Font& font)
{
    out << font.name << font.size << font.bold << font.italic << font.underline << font.colour;
}

void read(QDataStream& in, Font& font)
{
    in >> font.name >> font.size >> font.bold >> font.italic >> font.underline >> font.colour;
}

template <typename Enum>
Enum readEnum(QDataStream& in)
{
    qint32 value = 0;
    in >> value;
    // Enums travel as qint32, matching the casts in append; the number is not checked against the
    // enum's values.
    return Enum(value);
}

} // namespace

PageSpool::PageSpool()
{
    // QTemporaryFile makes the file readable and writable by its owner only.
    if (!file_.open())
        throw std::runtime_error("The pages cannot be kept: " + file_.errorString().toStdString());
}

int PageSpool::pictureId(const QImage& picture)
{
    if (picture.isNull())
        return -1;
    // Copies of one QImage share a cache key, so a logo repeated on each page takes one entry.
    // Equal pictures loaded separately have different keys and are kept separately.
    const auto found = pictureIds_.constFind(picture.cacheKey());
    if (found != pictureIds_.cend())
        return *found;
    pictures_.append(picture);
    pictureIds_.insert(picture.cacheKey(), int(pictures_.size()) - 1);
    return int(pictures_.size()) - 1;
}

void PageSpool::append(const Page& page)
{
    // at() may have left the position inside an earlier page; writing from there would overwrite
    // it.
    file_.seek(file_.size());
    offsets_.append(file_.pos());
    QDataStream out(&file_);
    out << qint32(page.items.size());
    for (const Item& item : page.items) {
        out << item.section << item.name << qint32(item.kind) << item.rect << item.text << item.lines;
        write(out, item.font);
        out << qint32(item.align) << qint32(item.barcode) << item.back << item.border << qint32(item.borderWidth)
            << qint32(pictureId(item.picture));
    }
    if (out.status() != QDataStream::Ok)
        throw std::runtime_error("The pages cannot be kept: " + file_.errorString().toStdString());
}

Page PageSpool::at(int index)
{
    // Asking again for the page read last costs no file access. The copy cannot go stale, since a
    // written page is never changed.
    if (last_ && last_->first == index)
        return last_->second;
    // The index must lie between 0 and count() - 1.
    file_.seek(offsets_.at(index));
    QDataStream in(&file_);
    qint32 items = 0;
    in >> items;
    Page page;
    page.items.reserve(items);
    for (qint32 i = 0; i < items; ++i) {
        Item item;
        in >> item.section >> item.name;
        item.kind = readEnum<ControlKind>(in);
        in >> item.rect >> item.text >> item.lines;
        read(in, item.font);
        item.align = readEnum<Align>(in);
        item.barcode = readEnum<Barcode>(in);
        qint32 width = 0;
        qint32 picture = -1;
        in >> item.back >> item.border >> width >> picture;
        item.borderWidth = width;
        // -1 marks an item without a picture and leaves its image null.
        if (picture >= 0)
            item.picture = pictures_.value(picture);
        page.items.append(std::move(item));
    }
    // A stream error sticks, so one test after the loop covers every read, and a damaged page is
    // not remembered in last_.
    if (in.status() != QDataStream::Ok)
        throw std::runtime_error("The pages cannot be read back: " + file_.errorString().toStdString());
    last_ = std::pair{index, page};
    return page;
}

} // namespace kavri::report
