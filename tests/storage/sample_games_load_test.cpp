// Every resource of the version-3 sample game loads to exactly the bytes of the same resource of
// the version-2 original, read from the records its DIR files point at; and the test-side encoders
// that make version-3 fixtures store those bytes as the sample game does.

#include <gtest/gtest.h>

#include <algorithm>
#include <map>

#include "base/library_state.h"
#include "halvex/resource.h"
#include "storage/dir_layout.h"
#include "storage/resource_impl.h"
#include "storage/vol_reader.h"
#include "support/lzw_encoder.h"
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
            auto res = ImplAccess::Make<AGIResource>();
            ImplOf(*res).ResType(type);
            ImplOf(*res).InitInGame(static_cast<uint8_t>(n), entry->Volume, entry->Loc);
            ImplOf(*res).Load();
            Bytes bytes = res->AllData();
            bytes.resize(static_cast<size_t>(res->Size()));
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

// The test-side nibble packer gives every packed picture of the sample game byte for byte, and the
// LZW encoder every compressed record (the sample's converter may pad its last code with a zero
// byte more).
TEST(SampleGamesLoadTest, TestEncodersStoreResourcesAsTheSampleGameDoes) {
    test::TempDir v2Dir, v3Dir;
    HALVEX_COPY_GAME_OR_SKIP("demoquest", v2Dir.path());
    HALVEX_COPY_GAME_OR_SKIP("demoquest-v3", v3Dir.path());
    const auto original = LoadAll(v2Dir, false, "");
    State() = LibraryState{};
    InitLibraryGlobals();
    const Bytes dir = test::ReadFileBytes(v3Dir.path() / "DQDIR");
    const Bytes vol = test::ReadFileBytes(v3Dir.path() / "DQVOL.0");
    int packed = 0;
    int compressed = 0;
    for (AGIResType type : {rtLogic, rtPicture, rtSound, rtView}) {
        const DirSection section = V3DirSection(dir, type);
        for (int32_t n = 0; n < DirEntryCount(section.End - section.Start); ++n) {
            const size_t at = static_cast<size_t>(section.Start + 3 * n);
            auto entry = DecodeDirEntry(dir[at], dir[at + 1], dir[at + 2]);
            if (!entry)
                continue;
            SCOPED_TRACE("type " + std::to_string(type) + " number " + std::to_string(n));
            ASSERT_EQ(entry->Volume, 0);
            const auto loc = static_cast<size_t>(entry->Loc);
            ASSERT_LE(loc + 7, vol.size());
            const int32_t expanded = vol[loc + 3] | (vol[loc + 4] << 8);
            const int32_t length = vol[loc + 5] | (vol[loc + 6] << 8);
            ASSERT_LE(loc + 7 + static_cast<size_t>(length), vol.size());
            const Bytes stored(vol.begin() + static_cast<std::ptrdiff_t>(loc) + 7,
                               vol.begin() + static_cast<std::ptrdiff_t>(loc) + 7 + length);
            Bytes plain = original.at({type, n});
            if (vol[loc + 2] & PackedPictureFlag) {
                EXPECT_EQ(test::PackPicture(plain), stored);
                ++packed;
            } else if (length != expanded) {
                // The sample stores the message text of compressed logics unscrambled.
                if (type == rtLogic)
                    ScrambleLogicMessages(plain, State().ScrambleKey);
                const Bytes codes = test::LzwEncode(plain);
                ASSERT_LE(codes.size(), stored.size());
                EXPECT_TRUE(std::equal(codes.begin(), codes.end(), stored.begin()));
                EXPECT_LE(stored.size() - codes.size(), 1u);
                EXPECT_TRUE(std::all_of(stored.begin() + static_cast<std::ptrdiff_t>(codes.size()),
                                        stored.end(), [](uint8_t b) { return b == 0; }));
                ++compressed;
            }
        }
    }
    State() = LibraryState{};
    EXPECT_EQ(packed, 19);
    EXPECT_GT(compressed, 40);
}

} // namespace
} // namespace halvex
