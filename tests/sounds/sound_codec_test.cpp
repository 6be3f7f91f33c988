// The PC/PCjr sound layout: decoding into voices and encoding back, byte for byte.

#include <gtest/gtest.h>

#include "sounds/sound_codec.h"

namespace halvex {
namespace {

// Four little-endian offsets, all 8, share the single end mark that follows them.
const std::vector<uint8_t> kEmpty = {0x08, 0x00, 0x08, 0x00, 0x08, 0x00, 0x08, 0x00, 0xFF, 0xFF};

TEST(SoundCodecTest, EmptySoundDecodesToFourEmptyVoices) {
    const auto decoded = DecodeSound(kEmpty);
    EXPECT_EQ(decoded.ErrorId, 0);
    for (const auto &voice : decoded.Voices)
        EXPECT_TRUE(voice.empty());
    EXPECT_EQ(decoded.LongestTicks, 0);
}

TEST(SoundCodecTest, EmptyVoicesEncodeAsFourEndMarksOneAfterTheOther) {
    // The encoder gives every voice its own end mark, so the offsets rise by 2 and an empty sound
    // takes 16 bytes, not the 10 of kEmpty. Both forms decode to the same voices.
    const std::vector<uint8_t> expected = {0x08, 0x00, 0x0A, 0x00, 0x0C, 0x00, 0x0E, 0x00,
                                           0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF};
    EXPECT_EQ(EncodeSound({}), expected);
    EXPECT_EQ(DecodeSound(expected).Voices, VoiceNotes{});
}

TEST(SoundCodecTest, NoteRecordsHaveTheirChannelBits) {
    VoiceNotes voices;
    voices[1].push_back({0x1AB, 60, 5});
    voices[3].push_back({5, 30, 2});
    // A record is a little-endian duration, the divisor in two bytes and the attenuation. For
    // voice 1, 0x1AB splits into 0x1A and the low digit 0xB, which joins the channel bits 0xA0 to
    // give 0xAB; attenuation 5 joins 0xB0. Noise keeps its divisor in one byte, 0xE5, after a 0.
    const std::vector<uint8_t> expected = {0x08, 0x00, 0x0A, 0x00, 0x11, 0x00, 0x13,
                                           0x00,                                      // offsets
                                           0xFF, 0xFF,                                // voice 0
                                           0x3C, 0x00, 0x1A, 0xAB, 0xB5, 0xFF, 0xFF,  // voice 1
                                           0xFF, 0xFF,                                // voice 2
                                           0x1E, 0x00, 0x00, 0xE5, 0xF2, 0xFF, 0xFF}; // noise
    const auto bytes = EncodeSound(voices);
    EXPECT_EQ(bytes, expected);
    const auto decoded = DecodeSound(bytes);
    EXPECT_EQ(decoded.ErrorId, 0);
    EXPECT_EQ(decoded.Voices, voices);
    // The longest voice counts, 60 ticks against the 30 of the noise voice.
    EXPECT_EQ(decoded.LongestTicks, 60);
}

TEST(SoundCodecTest, NoiseDivisorIsMaskedSoItNeverBecomesAnAttenuationByte) {
    VoiceNotes voices;
    voices[3].push_back({31, 10, 0});
    const auto bytes = EncodeSound(voices);
    // Three empty voices put the noise record at 8 + 3 * 2 = 14, and its divisor byte is the
    // fourth. Unmasked, 31 with 0xE0 would give 0xFF, which has the bits of an attenuation byte;
    // 31 & 7 is 7, hence 0xE7.
    EXPECT_EQ(bytes[14 + 3], 0xE7);
    // The masked bits are lost, so 31 comes back as 7.
    EXPECT_EQ(DecodeSound(bytes).Voices[3][0].FreqDivisor, 7);
}

TEST(SoundCodecTest, ZeroDurationNoiseNoteIsWrittenButNotReadWhileToneNoteSurvives) {
    VoiceNotes voices;
    voices[0].push_back({100, 0, 1});
    voices[3].push_back({4, 0, 1});
    const auto bytes = EncodeSound(voices);
    // The offsets take 8 bytes, each voice with a note takes 5 and an end mark, and the two empty
    // voices take 2 each.
    EXPECT_EQ(bytes.size(), 8u + 7 + 2 + 2 + 7);
    const auto decoded = DecodeSound(bytes);
    EXPECT_EQ(decoded.Voices[0].size(), 1u);
    EXPECT_TRUE(decoded.Voices[3].empty());
}

TEST(SoundCodecTest, ReadingIsCanonicalForStrayBits) {
    // Noise byte 2 set, tone byte 2 bits 6-7 set, attenuation bytes with high bits.
    const std::vector<uint8_t> bytes = {0x08, 0x00, 0x0F, 0x00, 0x11, 0x00, 0x13, 0x00, 0x0A,
                                        0x00, 0xC1, 0x82, 0x93, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF,
                                        0xFF, 0x05, 0x00, 0x77, 0xEE, 0xF4, 0xFF, 0xFF};
    const auto decoded = DecodeSound(bytes);
    ASSERT_EQ(decoded.ErrorId, 0);
    // Without its top two bits 0xC1 is 0x01, which with the low digit of 0x82 gives 0x012. The low
    // digit of 0x93 is the attenuation 3.
    EXPECT_EQ(decoded.Voices[0], (std::vector<NoteValue>{{0x12, 10, 3}}));
    // The stray 0x77 is ignored, and the low three bits of 0xEE give 6.
    EXPECT_EQ(decoded.Voices[3], (std::vector<NoteValue>{{6, 5, 4}}));
    VoiceNotes canonical = decoded.Voices;
    const auto encoded = EncodeSound(canonical);
    // Encoding does not bring the stray bits back: the bytes differ from the input, yet decode to
    // the same notes.
    EXPECT_EQ(encoded[10], 0x01);
    EXPECT_EQ(encoded[11], 0x82);
    EXPECT_EQ(encoded[21], 0x00);
    EXPECT_EQ(DecodeSound(encoded).Voices, decoded.Voices);
}

TEST(SoundCodecTest, GapBetweenVoicesIsReadAsRecordsWhenItHoldsOne) {
    // Voice 0: one record, its end mark, then a 5-byte gap before voice 1 at 20: the end mark
    // and three gap bytes read as a second record.
    std::vector<uint8_t> bytes = {0x08, 0x00, 0x14, 0x00, 0x16, 0x00, 0x18, 0x00, 0x01,
                                  0x00, 0x01, 0x81, 0x91, 0xFF, 0xFF, 0x02, 0x82, 0x92,
                                  0xAA, 0xAA, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF};
    // The last record of a voice may start 7 bytes before the next voice's offset, leaving room
    // for the record and an end mark. With voice 1 at 20 that is 13, just where the first record
    // ends.
    auto decoded = DecodeSound(bytes);
    ASSERT_EQ(decoded.ErrorId, 0);
    // The duration 0xFFFF of the second note is the end mark itself read as a number.
    EXPECT_EQ(decoded.Voices[0], (std::vector<NoteValue>{{0x11, 1, 1}, {0x22, 0xFFFF, 2}}));
    // A gap shorter than a record is skipped.
    bytes = {0x08, 0x00, 0x11, 0x00, 0x13, 0x00, 0x15, 0x00, 0x01, 0x00, 0x01, 0x81,
             0x91, 0xFF, 0xFF, 0xAA, 0xAA, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF};
    // Voice 1 is now at 17, so a record may start no later than 10 and the one at 8 is the last.
    decoded = DecodeSound(bytes);
    ASSERT_EQ(decoded.ErrorId, 0);
    EXPECT_EQ(decoded.Voices[0].size(), 1u);
}

TEST(SoundCodecTest, BadOffsetsAndShortDataFail) {
    struct Case {
        std::vector<uint8_t> Bytes;
        int Error;
        size_t Voice0Notes;
    };
    const Case cases[] = {
        // Voice 1's offset 3 puts voice 0's end at -4.
        {{0x08, 0x00, 0x03, 0x00, 0x08, 0x00, 0x08, 0x00, 0xFF, 0xFF}, 598, 0},
        // Voice 2's end beyond the data; voice 0 keeps its notes.
        {{0x08, 0x00, 0x0F, 0x00, 0x00, 0x10, 0x08, 0x00, 0x01, 0x00, 0x01, 0x81, 0x91, 0xFF, 0xFF},
         598,
         1},
        // Fewer than 8 bytes.
        {{0x08, 0x00, 0x08, 0x00}, 565, 0},
        {{0x08, 0x00, 0x0A, 0x00, 0x0A, 0x00}, 565, 0},
        // Voice 0's end equals the size: its last record would pass the data.
        {{0x08, 0x00, 0x11, 0x00, 0x11, 0x00, 0x11, 0x00, 0x01, 0x00}, 565, 0},
    };
    for (const auto &c : cases) {
        const auto decoded = DecodeSound(c.Bytes);
        EXPECT_EQ(decoded.ErrorId, c.Error);
        // An error does not discard what was read before it, so the second case still has one note
        // in voice 0.
        EXPECT_EQ(decoded.Voices[0].size(), c.Voice0Notes);
        if (c.Error == 565) {
            EXPECT_EQ(decoded.ErrorText, "9:Subscript out of range");
        }
    }
}

TEST(SoundCodecTest, NoiseOffsetPastTheDataGivesNoNoiseNotes) {
    // The noise voice starts at 12 in 10 bytes of data. That is taken as no notes, not as an
    // error.
    const std::vector<uint8_t> bytes = {0x08, 0x00, 0x08, 0x00, 0x08, 0x00, 0x0C, 0x00, 0xFF, 0xFF};
    const auto decoded = DecodeSound(bytes);
    EXPECT_EQ(decoded.ErrorId, 0);
    EXPECT_TRUE(decoded.Voices[3].empty());
}

TEST(SoundCodecTest, EncodingLargerThanAResourceIsRefused) {
    VoiceNotes voices;
    voices[0].assign(13105, NoteValue{1, 1, 1});
    // An empty vector is the sign of refusal. 13105 notes would need 8 + 5 * 13105 + 8 = 65541
    // bytes, more than a 16-bit size can hold.
    EXPECT_TRUE(EncodeSound(voices).empty());
    voices[0].resize(13102); // 8 + 5 * 13102 + 8 = 65526 bytes
    EXPECT_EQ(EncodeSound(voices).size(), 65526u);
}

} // namespace
} // namespace halvex
