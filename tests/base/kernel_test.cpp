/*
 * Checks how the platform layer finds the temporary directory and creates temporary files, using
 * real directories on disk. Each TMPDIR case runs under a guard object that changes the process
 * environment for one loop pass and then restores it, so cases cannot affect each other. The
 * second test creates two real files and inspects them through std::filesystem.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>

#include "base/file_helpers.h"
#include "platform/kernel.h"
#include "support/test_support.h"

namespace halvex {
namespace {

namespace fs = std::filesystem;

// Sets TMPDIR for one test and puts the old value back afterwards.
class TmpDirVariable {
public:
    explicit TmpDirVariable(const std::optional<std::string> &value) {
        // The value is copied into old_ before setenv runs, because setenv may invalidate the
        // pointer getenv returned.
        if (const char *old = std::getenv("TMPDIR"))
            old_ = old;
        // A nullopt removes the variable, while an empty string sets it to empty text; the cases
        // need both.
        if (value)
            ::setenv("TMPDIR", value->c_str(), 1);
        else
            ::unsetenv("TMPDIR");
    }
    ~TmpDirVariable() {
        if (old_)
            ::setenv("TMPDIR", old_->c_str(), 1);
        else
            ::unsetenv("TMPDIR");
    }

private:
    std::optional<std::string> old_;
};

TEST(Kernel, TemporaryDirectory) {
    test::TempDir dir;
    const std::string cwd = fs::current_path().string() + "/";
    struct Case {
        std::optional<std::string> tmpdir;
        std::string kernel, helper; // GetTempPath and GetTempFileDir
    };
    const Case cases[] = {
        {dir.path().string(), dir.dir(), dir.dir()},
        {dir.dir(), dir.dir(), dir.dir()},
        {std::nullopt, "/tmp/", "/tmp/"},
        {std::string(""), "/tmp/", "/tmp/"},
        // No usable temporary directory: the current directory serves.
        {dir.dir() + "missing", "", cwd},
    };
    for (const auto &c : cases) {
        // Declared inside the loop, so its destructor restores TMPDIR before the next case starts.
        TmpDirVariable variable(c.tmpdir);
        EXPECT_EQ(platform::GetTempPath(), c.kernel) << c.tmpdir.value_or("(unset)");
        EXPECT_EQ(GetTempFileDir(), c.helper) << c.tmpdir.value_or("(unset)");
    }
}

TEST(Kernel, TempFileNamesAndShortPaths) {
    test::TempDir dir;
    const std::string a = platform::GetTempFileName(dir.path().string(), "AGI");
    const std::string b = platform::GetTempFileName(dir.dir(), "AGI");
    // The names differ although directory and prefix match, because the first call has already
    // created its file.
    EXPECT_NE(a, b);
    for (const auto &name : {a, b}) {
        EXPECT_EQ(JustPath(name), dir.dir());
        EXPECT_EQ(JustFileName(name).rfind("AGI", 0), 0u) << name;
        EXPECT_TRUE(fs::is_regular_file(name));
        EXPECT_EQ(fs::file_size(name), 0u);
    }
    EXPECT_EQ(platform::GetTempFileName("", "AGI"), "");
    EXPECT_EQ(platform::GetTempFileName(dir.dir() + "missing/", "AGI"), "");
    EXPECT_EQ(platform::GetShortPathName("/some/Long Name.txt"), "/some/Long Name.txt");
    EXPECT_FALSE(platform::GetFileLastWriteTime(dir.dir() + "missing"));
}

} // namespace
} // namespace halvex
