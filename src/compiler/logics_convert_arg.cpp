// AGILogics::ConvertArg: one argument of logic source text in its plain form, converted with the
// compiler's rules against the open game's defines, resource IDs and reserved names.

#include "base/cp437.h"
#include "base/errors.h"
#include "base/text_codec.h"
#include "compiler/compiler.h"
#include "compiler/logic_compiler.h"
#include "halvex/logic.h"

namespace halvex {

std::string AGILogics::ConvertArg(std::string &ArgIn, ArgTypeEnum ArgType, bool VarOrNum) {
    // Failures (a globals file that cannot be read, a game that is not fully open) are ignored:
    // the text is then returned as it came in.
    IgnoreErrors([&] {
        // Reads globals.txt again when it changed and refreshes the resource ID tables.
        const CompileInputs inputs = GameCompileInputs(0);
        const LogicCompiler compiler(inputs);
        const std::vector<uint8_t> bytes = UnicodeToDOSBytes(ArgIn);
        std::string text(bytes.begin(), bytes.end());
        bool varOrNum = VarOrNum;
        if (compiler.ConvertArgumentText(text, ArgType, varOrNum))
            ArgIn = DOSBytesToUnicode(text);
    });
    return LCase(ArgIn);
}

std::string AGILogics::ConvertArg(const std::string &ArgIn, ArgTypeEnum ArgType, bool VarOrNum) {
    std::string text = ArgIn;
    return ConvertArg(text, ArgType, VarOrNum);
}

} // namespace halvex
