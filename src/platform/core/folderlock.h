#pragma once

#include <QString>

#include <chrono>
#include <functional>

namespace kavri {

// The lock of a folder that one holder at a time has: the system's own
// lock of the folder (flock(2) on the folder itself), which the system lets
// go of however its holder ends, killed or with the computer switched off.
// No file is made for it, so none is ever left behind to be found stale,
// read or removed, and a user needs no right to it but to read the folder.
// Each lock is its own: two of one process exclude each other as two
// processes do. A folder on a network file system (NFS) is locked so among
// the processes of one computer.
class FolderLock {
public:
    enum class Wait {
        No,        // another holder: busy() at once
        WhileHeld, // wait until no other holds it
    };
    // Where it waits for another holder, `waiting` is called (on this
    // thread) once the wait has lasted `noteAfter`, so that the waiter can
    // say what it waits for; it then waits on until the lock is its own.
    FolderLock(const QString& folder, Wait wait, const std::function<void()>& waiting = {},
               std::chrono::milliseconds noteAfter = std::chrono::seconds(2));
    ~FolderLock(); // lets go
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;

    bool held() const { return held_; }
    // Another holds it (only where this did not wait).
    bool busy() const { return busy_; }
    // Why it could not be taken otherwise, in the system's words
    // ("Permission denied": the folder may not be read); empty when it was.
    QString problem() const { return problem_; }
    // The system's error number of problem(); 0 when there is none.
    int error() const { return error_; }

private:
    bool take(int operation);
    void fail(int error);
    int descriptor_ = -1;
    bool held_ = false;
    bool busy_ = false;
    QString problem_;
    int error_ = 0;
};

} // namespace kavri
