// scripts/check-layers on small trees built here, and on the library's own tree.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "scripts/script_run.h"
#include "support/test_support.h"

namespace halvex {
namespace {

using test::ScriptResult;

ScriptResult RunCheck(const std::filesystem::path &root) {
    return test::RunScript("check-layers", root);
}

// Each test gets its own temporary tree, so files left by one test cannot change what the check
// reports in another.
class CheckLayersTest : public ::testing::Test {
protected:
    // The parent folders are made first, because a case may put its file in a folder the good tree
    // lacks, such as src/gui/window.cpp.
    void Write(const std::string &file, const std::string &text) {
        std::filesystem::create_directories((tmp_.path() / file).parent_path());
        test::WriteFileText(tmp_.path() / file, text);
    }
    // A tree whose includes all follow the layers.
    void WriteGoodTree() {
        Write("include/halvex/thing.h",
              "#pragma once\n#include <string>\n#include \"halvex/types.h\"\n");
        Write("src/platform/io.h", "#pragma once\n");
        Write("src/base/text.h", "#pragma once\n#include \"platform/io.h\"\n");
        // An include with no folder part, such as "local.h", has to pass, as does a header of the
        // file's own layer.
        Write("src/base/text.cpp", "#include \"base/text.h\"\n#include \"local.h\"\n");
        Write("src/storage/buffer.cpp", "#include \"base/text.h\"\n#include \"halvex/thing.h\"\n");
        Write("src/views/cel.cpp", "#include \"storage/buffer.h\"\n#include <vector>\n");
        Write("src/rebuild/run.cpp", "#include \"game/game.h\"\n#include \"views/cel.h\"\n");
        // Members: a class of a layer's header, a template, and a public class whose layer is the
        // lowest folder defining its members, with a member of its own and of its Impl there and
        // one listed exception above it.
        Write("src/storage/buffer.h", "#pragma once\nclass Buffer final : public Base {\n};\n"
                                      "struct Box {\n};\n");
        Write("src/storage/box.cpp", "template <class T>\nvoid Box<T>::Put(T item) {\n}\n");
        // A qualified call inside a function body looks much like a definition but defines
        // nothing, so this file in pictures must not be reported for Buffer, whose layer is
        // storage.
        Write("src/pictures/buffer_use.cpp", "void Use(Buffer &b) {\n    b.Buffer::Fill(1);\n}\n");
        Write("src/storage/buffer_fill.cpp",
              "halvex::Buffer::Buffer() = default;\nint Buffer::Fill(int n) {\n"
              "    return Other::Count(n);\n}\n");
        // No header here declares AGILogic, so its layer comes from the files that define its
        // members: logic and compiler both do, and logic counts as the lower. The return type also
        // holds a "::" that must not be taken for the class.
        Write("src/logic/logic.cpp", "std::string AGILogic::SourceText() const {\n}\n"
                                     "void AGILogic::Impl::Decode(const Data &d) {\n}\n");
        // The first line calls Buffer::Fill in an initializer, which is no definition.
        // AGILogic::Compile is accepted in compiler as the listed exception; the same definition
        // in src/game is reported by the member test below.
        Write("src/compiler/logic_compile.cpp",
              "const int kSize = Buffer::Fill(1);\nvoid AGILogic::Compile() {\n}\n");
    }
    test::TempDir tmp_;
};

TEST_F(CheckLayersTest, TreeThatFollowsTheLayersPasses) {
    WriteGoodTree();
    const ScriptResult run = RunCheck(tmp_.path());
    EXPECT_EQ(run.status, 0) << run.output;
    // RunScript merges both output streams, so a passing check has to be silent on standard error
    // too.
    EXPECT_EQ(run.output, "");
}

TEST_F(CheckLayersTest, WrongIncludesFailWithFileAndLine) {
    WriteGoodTree();
    struct Case {
        const char *file;
        const char *text;
        const char *message;
    };
    const Case cases[] = {
        {"src/base/bad.cpp", "#include <map>\n\n#include \"game/game.h\"\n",
         "src/base/bad.cpp:3: base may not include game/game.h"},
        {"src/platform/bad.h", "#include \"base/text.h\"\n",
         "src/platform/bad.h:1: platform may not include base/text.h"},
        {"src/views/bad.cpp", "  #  include \"words/words.h\"\n",
         "src/views/bad.cpp:1: views may not include words/words.h"},
        {"src/storage/bad.cpp", "#include \"gui/window.h\"\n",
         "src/storage/bad.cpp:1: gui/window.h is in no layer of the table"},
        {"src/gui/window.cpp", "#include \"base/text.h\"\n",
         "src/gui/window.cpp: folder 'gui' is in no layer of the table"},
        {"include/halvex/bad.h", "#pragma once\n#include \"base/text.h\"\n",
         "include/halvex/bad.h:2: a public header may include only halvex/ headers, not "
         "base/text.h"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.file);
        Write(c.file, c.text);
        const ScriptResult run = RunCheck(tmp_.path());
        EXPECT_NE(run.status, 0);
        // A search instead of a comparison leaves room for other lines in the output; the full
        // text is printed when the message is not found.
        EXPECT_NE(run.output.find(c.message), std::string::npos) << run.output;
        // The bad file goes away before the next case, so each run has a single offender and its
        // failing status belongs to that case.
        std::filesystem::remove(tmp_.path() / c.file);
    }
    // The tree passes again once the bad files are gone. The emptied src/gui folder still exists
    // here, so a folder without files is no error even when the table lacks it.
    EXPECT_EQ(RunCheck(tmp_.path()).status, 0);
}

TEST_F(CheckLayersTest, MembersDefinedOutsideTheLayerOfTheirClassFail) {
    WriteGoodTree();
    struct Case {
        const char *file;
        const char *text;
        const char *message;
    };
    // Messages name the class and member without the halvex:: prefix, the template arguments or
    // the Impl level: AGILogic::Impl::Count is reported as AGILogic::Count. The layer in brackets
    // is the one the good tree gives the class, so these cases depend on the files WriteGoodTree
    // makes.
    const Case cases[] = {
        {"src/game/buffer_more.cpp", "#include <string>\n\nvoid halvex::Buffer::Clear() {\n}\n",
         "src/game/buffer_more.cpp:3: Buffer::Clear is defined in game, outside the layer of its "
         "class (storage)"},
        {"src/words/box_take.cpp", "template <class T>\nT Box<T>::Take() {\n}\n",
         "src/words/box_take.cpp:2: Box::Take is defined in words, outside the layer of its class "
         "(storage)"},
        {"src/rebuild/logic_impl.cpp", "int AGILogic::Impl::Count() const {\n}\n",
         "src/rebuild/logic_impl.cpp:1: AGILogic::Count is defined in rebuild, outside the layer "
         "of "
         "its class (logic)"},
        {"src/game/logic_compile.cpp", "void AGILogic::Compile() {\n}\n",
         "src/game/logic_compile.cpp:1: AGILogic::Compile is defined in game, outside the layer of "
         "its class (logic)"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.file);
        Write(c.file, c.text);
        const ScriptResult run = RunCheck(tmp_.path());
        EXPECT_NE(run.status, 0);
        EXPECT_NE(run.output.find(c.message), std::string::npos) << run.output;
        std::filesystem::remove(tmp_.path() / c.file);
    }
    EXPECT_EQ(RunCheck(tmp_.path()).status, 0);
}

TEST(CheckLayers, LibraryTreeFollowsTheLayers) {
    // This run reads the real source tree, so it fails when a change to the library breaks a layer
    // rule, and the output names the place.
    const ScriptResult run = RunCheck(HALVEX_SOURCE_DIR);
    EXPECT_EQ(run.status, 0) << run.output;
}

} // namespace
} // namespace halvex
