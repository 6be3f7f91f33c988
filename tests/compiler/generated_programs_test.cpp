// Random valid programs: each compiles, and its bytes decoded and compiled again come back the
// same.

#include <gtest/gtest.h>

#include <random>

#include "base/cp437.h"
#include "base/library_state.h"
#include "compiler_fixture.h"
#include "halvex/error.h"
#include "halvex/source_settings.h"
#include "logic/decoder.h"
#include "logic/logic_state.h"

namespace halvex::testing {
namespace {

// Writes random source text that should always compile. The random engine is seeded once and runs
// on from one Program call to the next, so each call continues the sequence and a given seed
// repeats the same series in the same build.
class ProgramGenerator {
public:
    explicit ProgramGenerator(uint32_t Seed) : rng_(Seed) {}

    // Labels are numbered from 0 as statements create them, and the gotos are written only
    // afterwards, when the full count is known. With three labels, three gotos follow, each to one
    // of label0 to label2. Without labels the loop does not run, so Pick never gets the invalid
    // range 0 to -1.
    std::string Program() {
        text_.clear();
        labels_ = 0;
        const int statements = Pick(1, 40);
        for (int i = 0; i < statements; ++i)
            Statement(0);
        for (int i = 0; i < labels_; ++i)
            text_ += "goto(label" + std::to_string(Pick(0, labels_ - 1)) + ");\n";
        text_ += "return();\n";
        return text_;
    }

private:
    // Both ends are included, and Low must not exceed High.
    int Pick(int Low, int High) { return std::uniform_int_distribution<int>(Low, High)(rng_); }

    // Gives an argument text in the range allowed for its type; words start at 1, not 0. Message
    // texts come from a small set of 31 numbers, with an escaped line break added one time in
    // four, so programs repeat texts and share message numbers.
    std::string Arg(ArgTypeEnum Type) {
        switch (Type) {
        case atNum:
            return std::to_string(Pick(0, 255));
        case atVar:
            return "v" + std::to_string(Pick(0, 255));
        case atFlag:
            return "f" + std::to_string(Pick(0, 255));
        case atMsg:
            return "\"text " + std::to_string(Pick(0, 30)) + (Pick(0, 3) ? "" : "\\n") + "\"";
        case atSObj:
            return "o" + std::to_string(Pick(0, 16));
        case atIObj:
            return "i" + std::to_string(Pick(0, 255));
        case atStr:
            return "s" + std::to_string(Pick(0, 23));
        case atWord:
            return "w" + std::to_string(Pick(1, 10));
        case atCtrl:
            return "c" + std::to_string(Pick(0, 49));
        default:
            return "0";
        }
    }

    // Takes the argument count and types from the command table, so the call matches what the
    // compiler expects of that command.
    std::string Call(const CommandStruct &Cmd) {
        std::string out = Cmd.Name + "(";
        for (int i = 0; i < Cmd.ArgCount; ++i)
            out += (i ? ", " : "") + Arg(Cmd.ArgType[i]);
        return out + ")";
    }

    std::string Test() {
        const auto &tests = LogicState().TestCmdTable;
        switch (Pick(0, 4)) {
        case 0:
            return "v" + std::to_string(Pick(0, 255)) + " == " + std::to_string(Pick(0, 255));
        case 1:
            return "v" + std::to_string(Pick(0, 255)) + " > v" + std::to_string(Pick(0, 255));
        case 2:
            return "said(" + std::to_string(Pick(1, 900)) + ", " + std::to_string(Pick(1, 900)) +
                   ")";
        default: {
            // Test command 14 is said, whose argument count varies, so it cannot be built from the
            // table. Case 2 writes it by hand, and here 7 takes its place.
            int num = Pick(1, 18);
            if (num == 14)
                num = 7;
            return (Pick(0, 2) ? "" : "!") + Call(tests[num]);
        }
        }
    }

    // One to three terms joined by &&; one in four is a bracketed pair joined by ||, and brackets
    // are not nested further.
    std::string Condition() {
        std::string out;
        const int terms = Pick(1, 3);
        for (int i = 0; i < terms; ++i) {
            if (i)
                out += " && ";
            if (Pick(0, 3) == 0)
                out += "(" + Test() + " || " + Test() + ")";
            else
                out += Test();
        }
        return out;
    }

    void Statement(int Depth) {
        const auto &actions = LogicState().ActionCmdTable;
        switch (Pick(0, 9)) {
        case 0:
        case 1:
            // At depth 6 no further block is opened and control drops out of the switch to a plain
            // command, which bounds the recursion well below the compiler's limit of 64 nested
            // blocks.
            if (Depth < 6) {
                text_ += "if (" + Condition() + ") {\n";
                const int count = Pick(1, 4);
                for (int i = 0; i < count; ++i)
                    Statement(Depth + 1);
                text_ += "}\n";
                if (Pick(0, 2) == 0) {
                    text_ += "else {\n";
                    Statement(Depth + 1);
                    text_ += "}\n";
                }
                return;
            }
            break;
        case 2:
            text_ += "label" + std::to_string(labels_++) + ":\n";
            return;
        case 3:
            text_ +=
                "v" + std::to_string(Pick(0, 255)) + " += " + std::to_string(Pick(0, 255)) + ";\n";
            return;
        default:
            break;
        }
        // Action commands 18 and 19 are replaced by 1 and so never appear. The upper bound of 181
        // must agree with the ActionCmdMax that the test sets.
        int num = Pick(0, 181);
        if (num == 18 || num == 19)
            num = 1;
        text_ += Call(actions[num]) + ";\n";
    }

    std::mt19937 rng_;
    std::string text_;
    // The number of labels so far, which is also the number of the next one.
    int labels_ = 0;
};

class GeneratedPrograms : public CompilerTest {};

TEST_F(GeneratedPrograms, CompileAndSurviveADecodeAndACompile) {
    in.ErrorLevel = leLow;
    in.ActionCmdMax = 181;
    // DecodeLogic is given only the bytes, so its options have to be set in the shared library
    // state and not in the compile inputs.
    State().LogicSourceSettings->ShowAllMessages(true);
    State().LogicSourceSettings->ErrorLevel(leLow);
    ProgramGenerator generator(20261229);
    for (int i = 0; i < 300; ++i) {
        const std::string program = generator.Program();
        const CompileOutcome first = Compile(program);
        ASSERT_TRUE(first.Success) << first.ErrorLine + 1 << ": " << first.ErrorMessage << "\n"
                                   << program;
        std::string decoded;
        for (const std::string &line : DecodeLogic(first.Data).AllLines())
            decoded += line + "\r";
        // The decoded lines are Unicode text, while the compiler reads DOS bytes, so they are
        // converted before the second compile.
        const std::vector<uint8_t> dos = UnicodeToDOSBytes(decoded);
        const CompileOutcome second = Compile(std::string(dos.begin(), dos.end()));
        ASSERT_TRUE(second.Success) << second.ErrorMessage << "\n" << decoded;
        // Compares the whole resource, header and messages included; as hex text a difference can
        // be read in the failure output.
        ASSERT_EQ(ToHex(second.Data), ToHex(first.Data)) << program << "\n----\n" << decoded;
    }
}

// Mutations of valid programs and random texts: every compile ends with bytes or a compile
// error, never a crash, a hang or a failure of another kind.
TEST_F(GeneratedPrograms, MutatedAndRandomSourcesEndInAResultOrACompileError) {
    std::mt19937 rng(7);
    auto pick = [&rng](int Low, int High) {
        return std::uniform_int_distribution<int>(Low, High)(rng);
    };
    static const std::string kPieces[] = {
        "\"",    "\\", "(",     ")",           "{",          "}",         ";",     ",",
        "\n",    "\r", "\t",    "#message 1 ", "#define x ", "#include ", "if (",  "else",
        "goto(", ":",  "!",     "||",          "&&",         "==",        "*",     "v",
        "-",     "--", "++",    "[",           "//",         "/*",        "said(", "\\x",
        "\\0",   "m0", "\\xFF", "\xFF",        "255",        "-129"};
    ProgramGenerator generator(99);
    int compiled = 0;
    for (int i = 0; i < 3000; ++i) {
        // The level changes with i % 3 and random bytes come at every tenth source. As 3 and 10
        // share no factor, both kinds of source meet all three levels.
        in.ErrorLevel = static_cast<LogicErrorLevel>(i % 3);
        std::string source;
        if (i % 10 == 9) {
            const int size = pick(0, 300);
            for (int k = 0; k < size; ++k)
                source += static_cast<char>(pick(0, 255));
        } else {
            source = generator.Program();
            const int edits = pick(1, 8);
            // Stops once edits have erased everything, because there is then no position left to
            // pick.
            for (int k = 0; k < edits && !source.empty(); ++k) {
                const size_t at = static_cast<size_t>(pick(0, static_cast<int>(source.size()) - 1));
                switch (pick(0, 2)) {
                case 0:
                    source.erase(at, static_cast<size_t>(pick(1, 5)));
                    break;
                case 1:
                    source.insert(at, kPieces[pick(0, std::size(kPieces) - 1)]);
                    break;
                default:
                    source[at] = static_cast<char>(pick(0, 255));
                    break;
                }
            }
        }
        try {
            const CompileOutcome outcome = Compile(source);
            compiled += outcome.Success;
            if (!outcome.Success) {
                EXPECT_FALSE(outcome.ErrorMessage.empty()) << source;
            }
        } catch (const AGIError &e) {
            // Error 516, raised for a logic that is too large, is the one exception allowed here;
            // other faults must come back in the outcome.
            EXPECT_EQ(e.Number(), LibErrorNumber(516)) << e.Description() << "\n" << source;
        }
    }
    // Fails the test if no source compiled at all, as the loop alone would not notice that.
    EXPECT_GT(compiled, 0);
}

} // namespace
} // namespace halvex::testing
