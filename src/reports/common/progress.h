#pragma once

namespace kavri::reports {

// What a long report reports while it reads its rows (a print or an export of
// a year's ledger): how far it is. The window shows it and lets the user
// cancel; a report that is told to stop ends at once and writes nothing.
class Progress {
public:
    virtual ~Progress() = default;
    // `done` of `total` rows read; false when the user cancelled.
    virtual bool advance(int done, int total) = 0;
};

// For callers without a window: never cancels.
class NoProgress : public Progress {
public:
    bool advance(int, int) override { return true; }
};

} // namespace kavri::reports
