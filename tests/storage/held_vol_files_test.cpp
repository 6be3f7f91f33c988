// VOL files held open between loads: a load reads the file as its name now leads to it, whatever
// changed since the last load (also where the block read last is kept), and the descriptors
// neither pile up nor outlive their release.

#include <gtest/gtest.h>

#include <dirent.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <thread>

#include "halvex/resource.h"
#include "storage/held_vol_files.h"
#include "storage/resource_impl.h"
#include "storage/storage_test_game.h"

namespace halvex {
namespace {

using test::Lib;
using Bytes = std::vector<uint8_t>;

Bytes Record(const Bytes &data) {
    Bytes r = {0x12, 0x34, 0x00, static_cast<uint8_t>(data.size() & 0xFF),
               static_cast<uint8_t>(data.size() >> 8)};
    r.insert(r.end(), data.begin(), data.end());
    return r;
}

// Loads the view record at `Loc` of VOL.0: its bytes, or the number of the error raised.
struct Outcome {
    Bytes bytes;
    int32_t error = 0;
    bool operator==(const Outcome &) const = default;
};
Outcome LoadAt(int32_t Loc) {
    auto res = ImplAccess::Make<AGIResource>();
    ImplOf(*res).ResType(rtView);
    ImplOf(*res).InitInGame(1, 0, Loc);
    Outcome out;
    try {
        ImplOf(*res).Load();
        out.bytes = res->AllData();
        out.bytes.resize(static_cast<size_t>(res->Size()));
    } catch (const AGIError &e) {
        out.error = e.Number();
    }
    return out;
}

// How many of this process's descriptors are open on `Path`, also on a file that was in its
// place (shown with " (deleted)" after the name).
int DescriptorsOn(const std::string &Path) {
    int count = 0;
    std::error_code ec;
    for (const auto &entry : std::filesystem::directory_iterator("/proc/self/fd", ec)) {
        std::error_code linkEc;
        const auto target = std::filesystem::read_symlink(entry.path(), linkEc);
        if (!linkEc && target.string().starts_with(Path))
            ++count;
    }
    return count;
}

TEST(HeldVolFilesTest, ALoadReadsTheFileAsItIsNow) {
    const Bytes first = Record({1, 2, 3});
    const Bytes second = Record({4, 5, 6});
    struct Case {
        const char *name;
        std::function<void(const test::StorageGame &)> change;
        Outcome expected;
    };
    const Case cases[] = {
        {"rewritten in place", [&](const auto &g) { g.Write("VOL.0", second); }, {{4, 5, 6}}},
        {"lengthened in place",
         [&](const auto &g) {
             Bytes longer = first;
             longer.insert(longer.end(), second.begin(), second.end());
             g.Write("VOL.0", longer);
         },
         {{1, 2, 3}}},
        {"replaced by another file",
         [&](const auto &g) {
             g.Write("NEW", second);
             std::filesystem::rename(g.Path("NEW"), g.Path("VOL.0"));
         },
         {{4, 5, 6}}},
        {"cut short",
         [&](const auto &g) { g.Write("VOL.0", Bytes(first.begin(), first.end() - 1)); },
         {{}, Lib(507)}},
        {"removed",
         [&](const auto &g) { std::filesystem::remove(g.Path("VOL.0")); },
         {{}, Lib(606)}},
    };
    // A file written just before the first load, and one whose times are older than the clock's
    // tick (whose block is kept for later loads).
    for (const bool aged : {false, true}) {
        for (const auto &c : cases) {
            SCOPED_TRACE(std::string(c.name) + (aged ? ", aged file" : ", fresh file"));
            test::StorageGame game;
            game.Write("VOL.0", first);
            if (aged)
                std::this_thread::sleep_for(std::chrono::milliseconds(30));
            ASSERT_EQ(LoadAt(0), (Outcome{{1, 2, 3}}));
            ASSERT_EQ(LoadAt(0), (Outcome{{1, 2, 3}}));
            c.change(game);
            EXPECT_EQ(LoadAt(0), c.expected);
            ReleaseHeldVolFiles();
        }
    }
}

TEST(HeldVolFilesTest, OneDescriptorPerFileUntilReleased) {
    test::StorageGame game;
    game.Write("VOL.0", Record({7, 8}));
    const std::string path = std::filesystem::canonical(game.Path("VOL.0")).string();
    for (int i = 0; i < 20; ++i)
        ASSERT_EQ(LoadAt(0), (Outcome{{7, 8}}));
    EXPECT_EQ(DescriptorsOn(path), 1);
    // A file put in the name's place takes the old one's descriptor.
    game.Write("NEW", Record({9}));
    std::filesystem::rename(game.Path("NEW"), game.Path("VOL.0"));
    ASSERT_EQ(LoadAt(0), (Outcome{{9}}));
    EXPECT_EQ(DescriptorsOn(path), 1);
    ReleaseHeldVolFiles();
    EXPECT_EQ(DescriptorsOn(path), 0);
    EXPECT_EQ(LoadAt(0), (Outcome{{9}}));
    ReleaseHeldVolFiles();
}

} // namespace
} // namespace halvex
