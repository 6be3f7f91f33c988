#include "words/words_errors.h"

#include "core/errors.h"
#include "core/library_state.h"

namespace halvex {

void RaiseParked(int id, const AGIError &inner) {
    auto &state = State();
    state.LastErrNumber = inner.Number();
    state.LastErrDesc = inner.Description();
    state.LastErrSource = inner.Source();
    RaiseWrapped(id, inner);
}

} // namespace halvex
