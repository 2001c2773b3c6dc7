#pragma once

#include "platform/core/failure.h"

#include <QString>

namespace kavri::db {
class Db;
}

namespace kavri::shell {
struct AppState;
}

namespace kavri::documents {

// The print setting of a document that prints either with the business
// header (format 1) or on the business's own letterhead (format 2, or 11 for
// quotations) below a top margin: its two columns of the settings row, the
// two members of the program's state that the prints read, and the format
// that stands for the own letterhead.
struct LetterheadSetting {
    QString formatColumn; // "DCF"
    QString marginColumn; // "DCTM"
    int shell::AppState::*format = nullptr;
    int shell::AppState::*topMargin = nullptr;
    int letterheadFormat = 2;
};

// The margins a letterhead print may have, in twips.
inline constexpr int SmallestLetterheadMargin = 300;
inline constexpr int LargestLetterheadMargin = 4000;

// What the settings row holds: whether the own letterhead is chosen (its
// format; any other format is the business header) and the margin as stored.
struct LetterheadChoice {
    bool ownLetterhead = false;
    QString margin;
};
LetterheadChoice loadLetterheadSetting(const db::Db& db, const LetterheadSetting& setting);

// Stores a choice: the margin must be a number from 300 to 4000 whichever
// format is chosen (and is stored in both). The state takes the format, and
// with the own letterhead the margin, once the row is written.
Outcome saveLetterheadSetting(db::Db& db, shell::AppState& state, const LetterheadSetting& setting, bool ownLetterhead,
                              const QString& margin);

} // namespace kavri::documents
