// AGILogic::Compile: a game logic compiled from its source text and saved into the game.

#include "base/errors.h"
#include "compiler/compiler.h"
#include "halvex/logic.h"
#include "logic/logic_impl.h"
#include "logic/logic_internal.h"

namespace halvex {

void AGILogic::Compile() {
    if (!Resource()->InGame())
        RaiseLib(err::CompileNotInGame, kLogicSource);
    if (!Loaded())
        RaiseLib(err::NotLoaded, kLogicSource);
    if (SourceText().empty())
        RaiseLib(err::NoSourceToCompile, kLogicSource);
    CompileLogic(*this);
    impl_->SetDirty(true);
    IgnoreErrors([this] { Save(); });
}

} // namespace halvex
