// CompileLogic: one logic of the open game compiled from its source text into its own resource.

#include "compiler/compiler.h"

#include "base/cp437.h"
#include "base/errors.h"
#include "base/library_state.h"
#include "base/property_file.h"
#include "base/text_codec.h"
#include "compiler/method_guard.h"
#include "halvex/logic.h"
#include "logic/logic_impl.h"
#include "logic/logic_internal.h"
#include "storage/resource_impl.h"

namespace halvex {

namespace {

// Compiles a logic of the open game and stores the result in its resource and in the game's
// settings. CompileLogic bars a second compile on the same thread, RunCompile gathers the inputs
// and converts the text, and StoreResult runs only after a successful outcome. Compile errors come
// back in the outcome and are raised at the end, while exceptions are first recorded in the
// library state.
constexpr const char *kSource = "LogCompile";

// Each thread's games raise their warnings on that thread, so each thread sets its own sink.
CompileWarningSink &WarningSink() {
    thread_local CompileWarningSink sink = nullptr;
    return sink;
}

// A compile runs to its end before another can start (a warning handler must not compile).
bool &CompileRunning() {
    thread_local bool running = false;
    return running;
}

CompileOutcome RunCompile(AGILogic &Logic) {
    const uint8_t number = Logic.Number();
    CompileInputs inputs = GameCompileInputs(number);
    inputs.Warning = [number](const std::string &Warning) {
        // The sink is looked up for each warning, so one replaced during a compile takes effect
        // from the next warning. Without a sink the warning is dropped.
        if (const CompileWarningSink sink = WarningSink())
            sink(DOSBytesToUnicode(Warning), number);
    };
    // ASCII text is its own interpreter bytes.
    const std::string &text = Logic.SourceText();
    return IsAscii(text) ? CompileLogicSource(text, inputs)
                         : CompileLogicSource(UnicodeToDOSText(text), inputs);
}

// The bytecode goes in before the CRCs, so an exception while setting it leaves the compiled CRC
// as it was.
void StoreResult(AGILogic &Logic, const std::vector<uint8_t> &Data) {
    ImplOf(*Logic.Resource()).SetResourceData(Data);
    ImplOf(Logic).SetCompiledCRC(Logic.CRC());
    const std::string section = "Logic" + std::to_string(Logic.Number());
    WriteGameSetting(section, "CRC32", CRCText(Logic.CRC()), "Logics");
    WriteGameSetting(section, "CompCRC32", CRCText(Logic.CRC()));
}

} // namespace

void SetCompileWarningSink(CompileWarningSink Sink) {
    WarningSink() = Sink;
}

void CompileLogic(AGILogic &Logic) {
    bool &running = CompileRunning();
    // This check comes before Finish exists; otherwise a rejected nested call would clear the flag
    // of the compile still running.
    if (running)
        throw AGIError(LibErrorNumber(err::CompileFailedUnexpectedly), kSource,
                       "-1||" + FormatMessage(LoadResString(err::UnhandledCompileError),
                                              "a compile is already running"));
    running = true;
    // Clears the flag on each way out, including the throws below. Without it one failed compile
    // would block the later ones on this thread.
    struct Finish {
        bool &Flag;
        ~Finish() { Flag = false; }
    } finish{running};

    CompileOutcome outcome;
    try {
        outcome = RunCompile(Logic);
        if (outcome.Success)
            StoreResult(Logic, outcome.Data);
    } catch (...) {
        const AGIError error = CurrentAsAGIError(kSource);
        LibraryState &s = State();
        s.LastErrNumber = error.Number();
        s.LastErrDesc = error.Description();
        s.LastErrSource = error.Source();
        if (HasLibraryBase(error.Number()))
            throw error;
        throw AGIError(
            LibErrorNumber(err::CompileFailedUnexpectedly), kSource,
            "-1||" + FormatMessage(LoadResString(err::UnhandledCompileError), ErrorTag(error)));
    }
    // ErrorLine counts from 0 and the message from 1, so an error on the first line starts with
    // "1|".
    if (!outcome.Success)
        throw AGIError(LibErrorNumber(err::CompileFailed), kSource,
                       std::to_string(outcome.ErrorLine + 1) + "|" +
                           DOSBytesToUnicode(outcome.ErrorModule) + "|" +
                           DOSBytesToUnicode(outcome.ErrorMessage));
}

} // namespace halvex
