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

class CheckLayersTest : public ::testing::Test {
protected:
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
        Write("src/base/text.cpp", "#include \"base/text.h\"\n#include \"local.h\"\n");
        Write("src/storage/buffer.cpp", "#include \"base/text.h\"\n#include \"halvex/thing.h\"\n");
        Write("src/views/cel.cpp", "#include \"storage/buffer.h\"\n#include <vector>\n");
        Write("src/rebuild/run.cpp", "#include \"game/game.h\"\n#include \"views/cel.h\"\n");
    }
    test::TempDir tmp_;
};

TEST_F(CheckLayersTest, TreeThatFollowsTheLayersPasses) {
    WriteGoodTree();
    const ScriptResult run = RunCheck(tmp_.path());
    EXPECT_EQ(run.status, 0) << run.output;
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
        EXPECT_NE(run.output.find(c.message), std::string::npos) << run.output;
        std::filesystem::remove(tmp_.path() / c.file);
    }
    EXPECT_EQ(RunCheck(tmp_.path()).status, 0);
}

TEST(CheckLayers, LibraryTreeFollowsTheLayers) {
    const ScriptResult run = RunCheck(HALVEX_SOURCE_DIR);
    EXPECT_EQ(run.status, 0) << run.output;
}

} // namespace
} // namespace halvex
