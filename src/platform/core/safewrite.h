#pragma once

#include <QString>

#include <functional>

class QFileDevice;
class QSettings;

namespace kavri {

// Writes a file so that nothing partial ever stands under its name: `write`
// fills a temporary file beside the target (hidden, readable by its owner
// only) and returns why it failed, or an empty text; only then is the
// temporary synced to disk and renamed to the target, replacing a file of
// that name, and the folder synced, so that the file survives a power cut
// once this returns. A failed or interrupted write leaves at most the hidden
// temporary. Returns why the file could not be written, or an empty text.
QString writeThroughTemporary(const QString& target, const std::function<QString(const QString& temporary)>& write);

// What writeUnderFreeName made: the file, or why there is none.
struct WrittenFile {
    QString file;    // the name the file took
    QString failure; // why no file was written; empty when one was
};

// Writes a new file as writeThroughTemporary does (a hidden owner-only
// temporary, synced, then named, the folder synced), but never in the place
// of another: the finished file takes `target` only where no file, folder or
// link holds that name at the moment it takes it, else the first free one of
// freeName(target, 2), freeName(target, 3) ... Two writers of one name at
// the same moment so make two files. A failure says what `write` said, or
// names the file, the folder and the system's cause.
WrittenFile writeUnderFreeName(const QString& target, const std::function<QString(const QString& temporary)>& write);

// The name a new file takes where `target` is held: the number before the
// suffix, freeName("/srv/kavri-20261217-090501.db", 2) is
// "/srv/kavri-20261217-090501-2.db"; `target` itself for 1.
QString freeName(const QString& target, int number);

// A file or folder as a message names it: absolute, in the system's separators.
QString nativePath(const QString& path);

// Whether what was written to a file, or the names of a folder, are on disk.
bool syncToDisk(const QString& path);

// Writes all `size` bytes of `data` to a file opened unbuffered, going on
// after a short write, so that a write the disk refuses is said in the
// system's words ("No space left on device"), never as Qt's "Unknown error"
// of a short one. Returns why it failed, or an empty text.
QString writeWhole(QFileDevice& file, const char* data, qint64 size);

// Why no file can be made and written in a folder, in the system's words
// ("Permission denied", "Read-only file system", "No space left on
// device"); empty when one can. Leaves nothing behind.
QString whyNoFileCanBeMade(const QString& folder);

// For a file that could not be made in a folder: "No file can
// be made in the folder /srv/books (Read-only file system).", with the
// system's cause as whyNoFileCanBeMade finds it now.
QString noFileCanBeMadeIn(const QString& folder);

// Writes what was set in the settings to their file, which is its owner's
// alone (it may hold the database password): a file made here is made so
// before anything is written into it, and one that exists is made so too.
// Later writes keep its permissions.
void saveSettingsPrivately(QSettings& settings);

} // namespace kavri
