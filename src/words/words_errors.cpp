/*
 * Saves the inner failure before RaiseWrapped, which does not return, raises it.
 */
#include "words/words_errors.h"

#include "base/errors.h"
#include "base/library_state.h"

namespace halvex {

void RaiseParked(int id, const AGIError &inner) {
    RecordLastError(inner);
    RaiseWrapped(id, inner);
}

} // namespace halvex
