#pragma once

#include "largebook.h"

namespace kavri::shell {
struct AppState;
}

namespace kavri::largebook {

// Prototypes are numbered from here, so that their numbers, in the texts the
// models write (narratives, settled lists, vendor invoice numbers), are found
// and replaced by the copies' own numbers.
inline constexpr qint64 FirstPrototypeNo = 9000001;

// A document saved through its model in the first year, which the book's
// documents of its kind are copies of. A settling prototype names the
// prototype it settles (or returns against).
struct Prototype {
    int kind = 0; // index in kinds()
    Sample sample;
    qint64 tranNo = 0;
    int settles = -1;   // index of the settled prototype
    bool settled = false; // some prototype settles this one
    bool kept() const { return kinds()[kind].share == 0; }
};

// Saves the prototypes of every kind through their models, a few for each
// (more for the kinds with larger shares), drawn from `random`.
QList<Prototype> savePrototypes(db::Db& db, shell::AppState& state, const Choices& choices, const Options& options,
                                Random& random);

} // namespace kavri::largebook
