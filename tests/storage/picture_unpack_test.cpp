// Nibble unpacking of version-3 pictures.

#include <gtest/gtest.h>

#include <random>

#include "storage/picture_unpack.h"
#include "halvex/error.h"
#include "support/lzw_encoder.h"

namespace halvex {
namespace {

using Bytes = std::vector<uint8_t>;

Bytes Unpack(Bytes packed) {
    DecompressPicture(packed);
    return packed;
}

// Commands F0 and F2 are followed by a colour packed into one nibble, which shifts what follows by
// half a byte until the next such colour. In the first case F0 4F 80 AB CF F0 gives F0, then
// nibble 4 as 04, then F8, 0A, BC and FF; the last nibble 0 is padding. In the second case the 5
// after F2 brings the bytes back into line.
TEST(PictureUnpackTest, WorkedExamples) {
    struct Case {
        const char *name;
        Bytes packed;
        Bytes unpacked;
    };
    const Case cases[] = {
        {"one colour command",
         {0xF0, 0x4F, 0x80, 0xAB, 0xCF, 0xF0},
         {0xF0, 0x04, 0xF8, 0x0A, 0xBC, 0xFF}},
        {"second command takes the pending nibble",
         {0xF0, 0x4F, 0x8F, 0x25, 0x0A, 0xBF, 0xF0},
         {0xF0, 0x04, 0xF8, 0xF2, 0x05, 0x0A, 0xBF, 0xF0}},
        // The last command changes a colour: its argument is the pending nibble, which is there.
        {"colour command at the end, pending nibble",
         {0xF0, 0x3F, 0x05, 0xFF},
         {0xF0, 0x03, 0xF0, 0x05, 0xFF}},
        // On a byte boundary the last two bytes are plain, as packed pictures store them.
        {"colour command at the end, aligned",
         {0xF8, 0x01, 0xF0, 0x00, 0xFF},
         {0xF8, 0x01, 0xF0, 0x00, 0xFF}},
        {"priority command at the very end", {0x01, 0xF2}, {0x01, 0xF2}},
        {"no colour commands", {0xF8, 0x10, 0x20, 0xFF}, {0xF8, 0x10, 0x20, 0xFF}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Unpack(c.packed), c.unpacked);
        // Packing the expected output must give the input again, which also holds the test's own
        // packer to these examples.
        EXPECT_EQ(test::PackPicture(c.unpacked), c.packed);
    }
}

TEST(PictureUnpackTest, RoundTripsPackedPicturesOfAnySize) {
    // The fixed seed gives the same pictures on each run.
    std::mt19937 rng(7);
    for (size_t size : {10u, 1000u, 40000u}) {
        Bytes picture;
        while (picture.size() < size) {
            const uint8_t command = static_cast<uint8_t>(0xF0 + rng() % 10);
            picture.push_back(command);
            if (command == 0xF0 || command == 0xF2)
                picture.push_back(static_cast<uint8_t>(rng() % 16));
            // Up to five argument bytes, kept below 0xF0 so that none reads as a command.
            for (int i = rng() % 6; i > 0; --i)
                picture.push_back(static_cast<uint8_t>(rng() % 0xF0));
        }
        // Ends with a colour command just before the FF. It falls on a byte boundary or in
        // mid-byte, depending on how many colour commands came before it.
        picture.push_back(0xF2);
        picture.push_back(0x07);
        picture.push_back(0xFF);
        EXPECT_EQ(Unpack(test::PackPicture(picture)), picture) << size << " bytes";
    }
}

TEST(PictureUnpackTest, OutputPastLimitFailsWith504) {
    Bytes picture;
    // Each pair packs into a byte and a half, so about 49500 packed bytes would unpack to 66000.
    for (int i = 0; i < 33000; ++i)
        picture.insert(picture.end(), {0xF0, 0x05});
    Bytes packed = test::PackPicture(picture);
    try {
        DecompressPicture(packed);
        ADD_FAILURE() << "no error";
    } catch (const AGIError &e) {
        EXPECT_EQ(e.Number(), LibErrorNumber(504));
    }
}

} // namespace
} // namespace halvex
