// AGILogic::Compile: a game logic compiled from its source text and saved into the game.

#include "base/errors.h"
#include "compiler/compiler.h"
#include "halvex/logic.h"
#include "logic/logic_internal.h"
#include "storage/resource_internal.h"

namespace halvex {

void AGILogic::Compile() {
    if (!Resource()->InGame())
        RaiseLib(err::CompileNotInGame, kLogicSource);
    if (!Loaded())
        RaiseLib(err::NotLoaded, kLogicSource);
    if (SourceText().empty())
        RaiseLib(err::NoSourceToCompile, kLogicSource);
    CompileLogic(*this);
    SetDirty(InternalKey(), true);
    IgnoreErrors([this] { Save(); });
}

} // namespace halvex
