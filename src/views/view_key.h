#pragma once
// Makes the key that opens the view classes' library-internal members.

#include "halvex/view.h"

namespace halvex {

class ViewKeyMaker {
public:
    static ViewKey Make() { return {}; }
};

inline ViewKey ViewsKey() {
    return ViewKeyMaker::Make();
}

} // namespace halvex
