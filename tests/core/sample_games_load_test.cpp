// Every resource of the version-3 sample game loads to exactly the bytes of the same resource of
// the version-2 original, read from the records its DIR files point at.

#include <gtest/gtest.h>

#include <map>

#include "core/dir_layout.h"
#include "core/library_state.h"
#include "core/resource_internal.h"
#include "halvex/resource.h"
#include "support/test_support.h"

namespace halvex {
namespace {

using Bytes = std::vector<uint8_t>;
using ResourceKey = std::pair<int, int>; // type, number

// Loads every resource that the DIR sections name, with the library state set for the game.
std::map<ResourceKey, Bytes> LoadAll(const test::TempDir &dir, bool v3, const std::string &id) {
    State() = LibraryState{};
    InitLibraryGlobals();
    State().GameDir = dir.dir();
    State().GameID = id;
    State().IsV3 = v3;
    std::map<ResourceKey, Bytes> all;
    const Bytes v3Dir = v3 ? test::ReadFileBytes(dir.path() / (id + "DIR")) : Bytes{};
    for (AGIResType type : {rtLogic, rtPicture, rtSound, rtView}) {
        Bytes file = v3Dir;
        DirSection section = V3DirSection(v3Dir, type);
        if (!v3) {
            file = test::ReadFileBytes(dir.path() / V2DirFileName(type));
            section = {0, static_cast<int32_t>(file.size())};
        }
        for (int32_t n = 0; n < DirEntryCount(section.End - section.Start); ++n) {
            const size_t at = static_cast<size_t>(section.Start + 3 * n);
            auto entry = DecodeDirEntry(file[at], file[at + 1], file[at + 2]);
            if (!entry)
                continue;
            AGIResource res(InternalKey());
            res.ResType(InternalKey(), type);
            res.InitInGame(InternalKey(), static_cast<uint8_t>(n), entry->Volume, entry->Loc);
            res.Load(InternalKey());
            Bytes bytes = res.AllData();
            bytes.resize(static_cast<size_t>(res.Size()));
            all[{type, n}] = bytes;
        }
    }
    State() = LibraryState{};
    return all;
}

TEST(SampleGamesLoadTest, Version3GameExpandsToTheOriginalBytes) {
    test::TempDir v2Dir, v3Dir;
    HALVEX_COPY_GAME_OR_SKIP("demoquest", v2Dir.path());
    HALVEX_COPY_GAME_OR_SKIP("demoquest-v3", v3Dir.path());
    const auto original = LoadAll(v2Dir, false, "");
    const auto expanded = LoadAll(v3Dir, true, "DQ");
    ASSERT_EQ(original.size(), 16u + 19u + 3u + 27u);
    ASSERT_EQ(expanded.size(), original.size());
    for (const auto &[key, bytes] : original) {
        SCOPED_TRACE("type " + std::to_string(key.first) + " number " + std::to_string(key.second));
        auto it = expanded.find(key);
        ASSERT_NE(it, expanded.end());
        EXPECT_EQ(it->second, bytes);
    }
}

} // namespace
} // namespace halvex
