// LZW expansion of version-3 resources, checked against the test-side encoder and hand-built
// code streams.

#include <gtest/gtest.h>

#include <random>
#include <string>

#include "storage/lzw.h"
#include "halvex/error.h"
#include "support/lzw_encoder.h"

namespace halvex {
namespace {

using Bytes = std::vector<uint8_t>;

Bytes Text(const std::string &s) {
    return Bytes(s.begin(), s.end());
}

Bytes Expand(Bytes packed, int32_t length) {
    ExpandV3Resource(packed, length);
    return packed;
}

Bytes RandomBytes(size_t count, unsigned seed, int alphabet = 256) {
    std::mt19937 rng(seed);
    Bytes out(count);
    for (auto &b : out)
        b = static_cast<uint8_t>(rng() % alphabet);
    return out;
}

TEST(LzwTest, ExpandsWhatTheEncoderPacked) {
    struct Case {
        const char *name;
        Bytes data;
        int32_t maxCode;
    };
    const Case cases[] = {
        {"single byte", {0x41}, 2047},
        {"repeats make code = next", Text("ABABABABABABAAAAAAAAAAAA"), 2047},
        {"text", Text("the quick brown fox jumps over the lazy dog, the lazy dog sleeps"), 2047},
        // Enough entries to reach 10 and 11 bits and to fill the table.
        {"small alphabet, 20000 bytes", RandomBytes(20000, 1, 4), 2047},
        // More than 32 KB in and out.
        {"random, 40000 bytes", RandomBytes(40000, 2), 2047},
        {"long runs, 65000 bytes", Bytes(65000, 0x5A), 2047},
        {"resets in the middle", RandomBytes(5000, 3, 6), 300},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        auto packed = test::LzwEncode(c.data, {c.maxCode, true});
        EXPECT_EQ(Expand(packed, static_cast<int32_t>(c.data.size())), c.data);
    }
}

TEST(LzwTest, HandBuiltStreams) {
    // 258 = "AB"; 259 is the next free code when it arrives: "B" followed by its first byte.
    EXPECT_EQ(Expand(test::PackCodes({256, 'A', 'B', 259, 257}), 4), Text("ABBB"));
    // After a reset the next free code is 258 again: 258 arrives undefined and means "CC".
    EXPECT_EQ(Expand(test::PackCodes({256, 'A', 'B', 256, 'C', 258, 257}), 5), Text("ABCCC"));
    // Bytes that are never written stay zero.
    EXPECT_EQ(Expand(test::PackCodes({256, 'A', 257}), 3), (Bytes{'A', 0, 0}));
}

TEST(LzwTest, StreamWithoutEndCodeStopsAtEndOfInput) {
    const Bytes data = RandomBytes(3000, 4, 8);
    auto packed = test::LzwEncode(data, {2047, false});
    EXPECT_EQ(Expand(packed, static_cast<int32_t>(data.size())), data);
}

TEST(LzwTest, InvalidStreamsFailWith559) {
    const std::pair<const char *, std::pair<Bytes, int32_t>> cases[] = {
        {"first code not 256", {test::PackCodes({'A', 257}), 1}},
        {"output longer than expanded length", {test::LzwEncode(Text("ABCDEF")), 3}},
        {"code after reset not a byte", {test::PackCodes({256, 'A', 256, 300, 257}), 9}},
        {"empty input", {Bytes{}, 4}},
    };
    for (const auto &[name, input] : cases) {
        SCOPED_TRACE(name);
        Bytes data = input.first;
        try {
            ExpandV3Resource(data, input.second);
            ADD_FAILURE() << "no error";
        } catch (const AGIError &e) {
            EXPECT_EQ(e.Number(), 559);
        }
    }
}

} // namespace
} // namespace halvex
