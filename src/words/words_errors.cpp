#include "words/words_errors.h"

#include "base/errors.h"
#include "base/library_state.h"

namespace halvex {

void ParkError(const AGIError &error) {
    auto &state = State();
    state.LastErrNumber = error.Number();
    state.LastErrDesc = error.Description();
    state.LastErrSource = error.Source();
}

void RaiseParked(int id, const AGIError &inner) {
    ParkError(inner);
    RaiseWrapped(id, inner);
}

} // namespace halvex
