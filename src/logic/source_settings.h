#pragma once
// Library-internal parts of the logic source settings: their implementation, the check of one
// reserved define name and the options of the current settings object as the decoder and the
// compiler read them.

#include <string>

#include "base/impl_access.h"
#include "halvex/source_settings.h"
#include "halvex/types.h"

namespace halvex {

// The implementation behind AGILogicSourceSettings: the options that belong to each object and
// the source of the errors it raises.
struct HALVEX_INTERNAL AGILogicSourceSettings::Impl {
    std::string errSource_ = "Halvex.agiLogicSourceSettings";
    LogicErrorLevel errorLevel_ = leHigh;
    bool elseAsGoto_ = false;
    bool showAllMessages_ = false;
    bool specialSyntax_ = false;
};

// Whether the name of one reserved define may stay in use.
bool ValidateResDef(const TDefine &Define);

// The per-object options of the game's current settings object (the initial values when the host
// has set none), read afresh at each call.
LogicErrorLevel CurrentErrorLevel();
bool CurrentSpecialSyntax();
bool CurrentElseAsGoto();
bool CurrentShowAllMessages();

} // namespace halvex
