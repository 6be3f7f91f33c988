// Reading parts of a VOL file in a read session: from the file a block at a time while its bytes
// are not held, from the held bytes after they were read, and refused past the file's end.

#include <gtest/gtest.h>

#include <array>

#include "storage/storage_test_game.h"
#include "storage/vol_read_session.h"

namespace halvex {
namespace {

using Bytes = std::vector<uint8_t>;

// A VOL file longer than the block read at once, each byte telling its place.
Bytes NumberedBytes(size_t count) {
    Bytes bytes(count);
    for (size_t i = 0; i < count; ++i)
        bytes[i] = static_cast<uint8_t>(i * 7 + i / 251);
    return bytes;
}

TEST(VolReadSessionTest, PartsComeFromTheFileOrItsHeldBytes) {
    test::StorageGame game;
    const Bytes file = NumberedBytes(150000);
    game.Write("VOL.0", file);
    const VolReadSession session;
    SessionVolFile *vol = SessionVolume(0, false);
    ASSERT_NE(vol, nullptr);
    const auto check = [&](int64_t offset, size_t count) {
        Bytes part(count);
        int64_t length = -1;
        const bool read = ReadSessionPart(*vol, offset, part, length);
        EXPECT_EQ(length, static_cast<int64_t>(file.size()));
        const bool inside = offset >= 0 && offset + static_cast<int64_t>(count) <=
                                               static_cast<int64_t>(file.size());
        EXPECT_EQ(read, inside) << "at " << offset;
        if (read) {
            EXPECT_EQ(part, Bytes(file.begin() + offset, file.begin() + offset + count))
                << "at " << offset;
        }
    };
    const int64_t size = static_cast<int64_t>(file.size());
    // Forward, across block ends, backward, at the very end and past it.
    const std::array<std::pair<int64_t, size_t>, 9> reads = {{{0, 5},
                                                              {65534, 7},
                                                              {65536, 5},
                                                              {140000, 7},
                                                              {10, 7},
                                                              {size - 5, 5},
                                                              {size - 4, 5},
                                                              {size, 1},
                                                              {-1, 5}}};
    for (const auto &[offset, count] : reads)
        check(offset, count);
    EXPECT_FALSE(vol->Read) << "parts do not read the whole file";
    ASSERT_TRUE(ReadSessionVolume(*vol));
    for (const auto &[offset, count] : reads)
        check(offset, count);

    SessionVolFile *missing = SessionVolume(3, false);
    ASSERT_NE(missing, nullptr);
    Bytes part(5);
    int64_t length = -1;
    EXPECT_FALSE(ReadSessionPart(*missing, 0, part, length));
}

} // namespace
} // namespace halvex
