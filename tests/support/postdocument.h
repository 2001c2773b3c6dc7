#pragma once

#include "documents/common/model/documentmodel.h"

#include <QtGlobal>

// Saving a filled document in a test as its window would: the checks first,
// then the post.
namespace kavri::test {

// The refusal of the checks or of the post; none when the document was saved.
inline Outcome checkedPost(documents::DocumentModel& document)
{
    if (Outcome refused = document.validate())
        return refused;
    return document.post();
}

// Whether the document was saved; a refusal is written to the test's log.
inline bool postedOrWarned(documents::DocumentModel& document)
{
    const Outcome refused = checkedPost(document);
    if (refused)
        qWarning("%s", qPrintable(refused->text));
    return !refused;
}

} // namespace kavri::test
