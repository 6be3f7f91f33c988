#pragma once
// Library-internal parts of the logic source settings: the check of one reserved define name and
// the options of the current settings object as the decoder and the compiler read them.

#include "halvex/source_settings.h"
#include "halvex/types.h"

namespace halvex {

// Whether the name of one reserved define may stay in use.
bool ValidateResDef(const TDefine &Define);

// The per-object options of the game's current settings object (the initial values when the host
// has set none), read afresh at each call.
LogicErrorLevel CurrentErrorLevel();
bool CurrentSpecialSyntax();
bool CurrentElseAsGoto();
bool CurrentShowAllMessages();

} // namespace halvex
