#pragma once
// Library-internal access to the members of the resource classes that take a LibKey.

#include "halvex/resource.h"

namespace halvex {

struct LibKeyMaker {
    static LibKey Make() { return LibKey(); }
};

// The key that unlocks library-internal members.
inline LibKey InternalKey() {
    return LibKeyMaker::Make();
}

} // namespace halvex
