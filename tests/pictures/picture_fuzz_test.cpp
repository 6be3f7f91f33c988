// Thousands of random and mutated picture streams: every run ends, reads nothing outside its
// data (checked by the sanitizers) and leaves screens of values 0-15 and a result of bits 1-15.

#include <gtest/gtest.h>

#include <algorithm>
#include <random>

#include "pictures/picture_test_support.h"
#include "support/test_support.h"

namespace halvex {
namespace {

void ExpectSane(const std::vector<uint8_t> &bytes, int32_t endPos, int32_t statusPos) {
    const auto d = test::Draw(bytes, endPos, statusPos);
    ASSERT_GE(d.Result.ErrLevel, 0);
    ASSERT_LE(d.Result.ErrLevel, 15);
    // A run ends either cleanly or with one of the two failure bits, never both.
    ASSERT_NE(d.Result.ErrLevel & (pebDataEnded | pebFailed), pebDataEnded | pebFailed);
    const auto colour = [](uint8_t v) { return v < 16; };
    ASSERT_TRUE(std::all_of(d.Vis.begin(), d.Vis.end(), colour));
    ASSERT_TRUE(std::all_of(d.Pri.begin(), d.Pri.end(), colour));
}

TEST(PictureFuzzTest, RandomStreams) {
    std::mt19937 rng(12);
    std::uniform_int_distribution<int> byte(0, 255);
    // Command bytes are frequent in pictures; a third of the bytes are drawn from F0-FF.
    std::uniform_int_distribution<int> command(0xF0, 0xFF);
    for (int run = 0; run < 2000; ++run) {
        std::vector<uint8_t> bytes(static_cast<size_t>(rng() % 300));
        for (auto &b : bytes)
            b = static_cast<uint8_t>(rng() % 3 == 0 ? command(rng) : byte(rng));
        const int32_t size = static_cast<int32_t>(bytes.size());
        ExpectSane(bytes, -1, -1);
        ExpectSane(bytes, size ? static_cast<int32_t>(rng() % size) : 0,
                   static_cast<int32_t>(rng() % 400) - 1);
    }
}

TEST(PictureFuzzTest, MutatedSamplePictures) {
    const auto pictures = test::SampleRecords("demoquest", "PICDIR");
    if (pictures.empty())
        GTEST_SKIP() << "sample game demoquest not available";
    std::mt19937 rng(2026);
    for (int run = 0; run < 1200; ++run) {
        auto bytes = pictures[static_cast<size_t>(run) % pictures.size()].second;
        const int changes = 1 + static_cast<int>(rng() % 8);
        for (int c = 0; c < changes && !bytes.empty(); ++c) {
            const size_t at = rng() % bytes.size();
            switch (rng() % 4) {
            case 0:
                bytes[at] = static_cast<uint8_t>(rng());
                break;
            case 1:
                bytes[at] = static_cast<uint8_t>(0xF0 + rng() % 16);
                break;
            case 2:
                bytes.erase(bytes.begin() + static_cast<long>(at));
                break;
            default:
                bytes.resize(at);
                break;
            }
        }
        const int32_t size = static_cast<int32_t>(bytes.size());
        ExpectSane(bytes, -1, -1);
        ExpectSane(bytes, size ? static_cast<int32_t>(rng() % size) : 0, -1);
    }
}

} // namespace
} // namespace halvex
