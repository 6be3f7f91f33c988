// scripts/check-error-ids on small trees built here, and on the library's own tree.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "scripts/script_run.h"
#include "support/test_support.h"

namespace halvex {
namespace {

using test::ScriptResult;

// The built trees and the library's own tree both go through this call, so the tests differ only
// in the root they pass.
ScriptResult RunCheck(const std::filesystem::path &root) {
    return test::RunScript("check-error-ids", root);
}

class CheckErrorIdsTest : public ::testing::Test {
protected:
    // Paths are relative to the temporary tree. Parent directories are made first, so a case can
    // name one the good tree lacks, such as src/words.
    void Write(const std::string &file, const std::string &text) {
        std::filesystem::create_directories((tmp_.path() / file).parent_path());
        test::WriteFileText(tmp_.path() / file, text);
    }
    // Raises by name only, with numbers where they are no ids: in comments, in string and
    // character literals, as message arguments, as the library's error base, in blocks.
    void WriteGoodTree() {
        // The quote line is the subtle one: a scanner that took the character literal '"' for the
        // start of a string would end that string at the quote before a: 5, and then read the 5 as
        // code.
        Write("src/base/errors.cpp",
              "void F() {\n"
              "    // RaisePlain(9, kSource) would be wrong here\n"
              "    RaisePlain(err::plain::SubscriptOutOfRange, kSource);\n"
              "    RaiseLib(err::FileNotFound, \"Fail(5)\", std::to_string(5));\n"
              "    const char quote = '\"'; Warn(err::WarnAlreadyDefined, \"a: 5\");\n"
              "    if (e.Number() - LibErrorNumber(0) > 10) {\n"
              "        count = 5;\n"
              "    }\n"
              "}\n");
        // These are passing twins of failing cases below: braced pairs, a conditional with a name
        // on both sides, and a throw split over lines.
        Write("src/compiler/checks.cpp",
              "void G() {\n"
              "    Doubt({err::CompExpected, std::to_string(12)}, {err::WarnAlreadyDefined});\n"
              "    Fail(high ? err::CompExpected : err::CompUnknownLabel, name);\n"
              "    FailAtLine(start, err::CompExpected);\n"
              "    throw AGIError(\n"
              "        LibErrorNumber(err::CompileFailed), kSource, text);\n"
              "}\n");
    }
    // gtest builds a new fixture object for each test, so each test has its own TempDir.
    test::TempDir tmp_;
};

TEST_F(CheckErrorIdsTest, TreeThatRaisesByNamePasses) {
    WriteGoodTree();
    const ScriptResult run = RunCheck(tmp_.path());
    EXPECT_EQ(run.status, 0) << run.output;
    EXPECT_EQ(run.output, "");
}

TEST_F(CheckErrorIdsTest, BareNumbersFailWithFileAndLine) {
    WriteGoodTree();
    struct Case {
        const char *file;
        const char *text;
        // Searched for within the output, so a path and line prefix is enough.
        const char *message;
    };
    const Case cases[] = {
        {"src/base/bad.cpp", "\n    RaisePlain(9, kSource);\n",
         "src/base/bad.cpp:2: error id given as a number: RaisePlain(9, kSource);"},
        {"src/compiler/bad.cpp", "Fail(4001);\n", "src/compiler/bad.cpp:1:"},
        {"src/compiler/bad.cpp", "WarnUnlessLow(5077, name);\n", "src/compiler/bad.cpp:1:"},
        {"src/compiler/bad.cpp", "Doubt({err::CompExpected}, {5001});\n",
         "src/compiler/bad.cpp:1:"},
        {"src/compiler/bad.cpp", "Doubt({4049}, {err::WarnAlreadyDefined});\n",
         "src/compiler/bad.cpp:1:"},
        {"src/compiler/bad.cpp", "Warn(code == 7 ? err::WarnAlreadyDefined : 5035, name);\n",
         "src/compiler/bad.cpp:1:"},
        {"src/compiler/bad.cpp", "FailAtLine(start, 4051);\n", "src/compiler/bad.cpp:1:"},
        {"src/compiler/bad.h", "return GuardMethod(656, step);\n", "src/compiler/bad.h:1:"},
        {"src/storage/bad.cpp", "x;\nthrow AGIError(\n    511, kSource,\n    text);\n",
         "src/storage/bad.cpp:2: error id given as a number: throw AGIError( 511, kSource,"},
        {"src/storage/bad.cpp", "throw AGIError(LibErrorNumber(635), kSource, text);\n",
         "src/storage/bad.cpp:1:"},
        {"src/storage/bad.cpp", "if (e.Number() == LibErrorNumber(635))\n",
         "src/storage/bad.cpp:1:"},
        {"src/views/bad.cpp", "RaiseWrapped(err::CompressCelDataError, PlainError(6, kSource));\n",
         "src/views/bad.cpp:1:"},
        {"src/words/bad.cpp", "RaiseParked(573, CurrentAsAGIError(kSource));\n",
         "src/words/bad.cpp:1:"},
        {"src/storage/bad.cpp", "throw ReadFailure{75};\n", "src/storage/bad.cpp:1:"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.text);
        Write(c.file, c.text);
        const ScriptResult run = RunCheck(tmp_.path());
        EXPECT_NE(run.status, 0);
        EXPECT_NE(run.output.find(c.message), std::string::npos) << run.output;
        // Many cases reuse a path and all share one tree; a bad file left behind could make the
        // next case fail for the wrong reason.
        std::filesystem::remove(tmp_.path() / c.file);
    }
    // With the bad files gone the tree passes again, which ties the failures above to them.
    EXPECT_EQ(RunCheck(tmp_.path()).status, 0);
}

// A plain TEST, since it needs no temporary tree.
TEST(CheckErrorIds, LibraryTreeRaisesEveryIdByName) {
    const ScriptResult run = RunCheck(HALVEX_SOURCE_DIR);
    EXPECT_EQ(run.status, 0) << run.output;
}

} // namespace
} // namespace halvex
