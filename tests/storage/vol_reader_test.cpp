// Loading resources from VOL records (both versions, with version-3 expansion) and from their
// own files, with the load errors and their descriptions.

#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

#include <filesystem>
#include <random>

#include "base/library_state.h"
#include "halvex/resource.h"
#include "storage/resource_impl.h"
#include "storage/storage_test_game.h"
#include "support/lzw_encoder.h"

namespace halvex {
namespace {

using test::CaughtError;
using test::Lib;
using Bytes = std::vector<uint8_t>;

// Builds a version-2 record: the signature 0x12 0x34, a volume byte and the data length, low byte
// first, five header bytes in all. The length has 16 bits, so `data` must stay below 65536 bytes.
Bytes Record2(const Bytes &data) {
    Bytes r = {0x12, 0x34, 0x00, static_cast<uint8_t>(data.size() & 0xFF),
               static_cast<uint8_t>(data.size() >> 8)};
    r.insert(r.end(), data.begin(), data.end());
    return r;
}

// Builds a version-3 record, whose seven-byte header holds two lengths, low byte first: the
// expanded one, then the stored one. An expanded size of 40000 is written as 0x40 0x9C. The caller
// gives the expanded size separately, so a test can make it disagree with the data.
Bytes Record3(size_t expanded, const Bytes &stored, uint8_t volumeByte = 0) {
    Bytes r = {0x12,
               0x34,
               volumeByte,
               static_cast<uint8_t>(expanded & 0xFF),
               static_cast<uint8_t>(expanded >> 8),
               static_cast<uint8_t>(stored.size() & 0xFF),
               static_cast<uint8_t>(stored.size() >> 8)};
    r.insert(r.end(), stored.begin(), stored.end());
    return r;
}

Bytes Concat(std::initializer_list<Bytes> parts) {
    Bytes out;
    for (const auto &p : parts)
        out.insert(out.end(), p.begin(), p.end());
    return out;
}

// Makes a resource that knows its type and place but has read nothing yet; a missing file or bad
// location shows up only at Load().
std::shared_ptr<AGIResource> GameResource(AGIResType type, int32_t vol, int32_t loc) {
    auto res = ImplAccess::Make<AGIResource>();
    ImplOf(*res).ResType(type);
    ImplOf(*res).InitInGame(1, vol, loc);
    return res;
}

Bytes Loaded(AGIResource &res) {
    ImplOf(res).Load();
    auto all = res.AllData();
    all.resize(static_cast<size_t>(res.Size()));
    return all;
}

// A logic with a one-byte program and two messages "Hi" and "Yo": the text is bytes 10 to 15.
const Bytes kLogic = {0x01, 0x00, 0x00, 0x02, 0x0C, 0x00, 0x05, 0x00,
                      0x08, 0x00, 'H',  'i',  0x00, 'Y',  'o',  0x00};

TEST(VolReaderTest, Version2Records) {
    test::StorageGame game;
    // The first record takes 5 + 3 = 8 bytes, so the empty one starts at location 8. A third
    // record follows it, so a wrong length would pick up foreign bytes.
    game.Write("VOL.0", Concat({Record2({7, 8, 9}), Record2({}), Record2({1})}));
    auto res = GameResource(rtView, 0, 0);
    EXPECT_EQ(Loaded(*res), (Bytes{7, 8, 9}));
    EXPECT_EQ(res->Size(), 3);
    EXPECT_EQ(res->GetPos(), 0);
    EXPECT_FALSE(res->EORes());
    // A zero-length record loads as an empty resource.
    auto empty = GameResource(rtView, 0, 8);
    EXPECT_EQ(Loaded(*empty), Bytes{});
    EXPECT_TRUE(empty->Loaded());
}

TEST(VolReaderTest, Version3RecordsExpandAndUnpack) {
    test::StorageGame game(true);
    const auto &key = State().ScrambleKey;
    Bytes scrambled = kLogic;
    // The key starts over at the first text byte: byte 10 takes key[0] and byte 15 takes key[5].
    // The bytes before the text stay plain.
    for (int i = 10; i <= 15; ++i)
        scrambled[i] ^= key[(i - 10) % 11];
    const Bytes noMessages = {0x01, 0x00, 0x00, 0x00, 0x02, 0x00};
    // Packs to the seven bytes F0 4F 8F 25 0A BF F0: the arguments 04 and 05 shrink to one nibble
    // each, and the closing F0 has no argument.
    const Bytes picture = {0xF0, 0x04, 0xF8, 0xF2, 0x05, 0x0A, 0xBF, 0xF0};
    Bytes bigView(40000);
    for (size_t i = 0; i < bigView.size(); ++i)
        bigView[i] = static_cast<uint8_t>(i * 7 % 13);
    Bytes bigPicture;
    // Each group of four bytes packs to seven nibbles, so every second group starts in the middle
    // of a byte. 12500 groups make exactly 50000 bytes, stored as 43750.
    while (bigPicture.size() < 50000)
        bigPicture.insert(bigPicture.end(), {0xF0, 0x03, 0xFA, 0x11});

    struct Case {
        const char *name;
        AGIResType type;
        Bytes record;
        Bytes expected;
    };
    // The first case has equal sizes and a zero volume byte, so its data is taken as it stands.
    // Compressed records have differing sizes (kLogic becomes 21 bytes against 16 expanded), and
    // packed pictures carry 0x80.
    const Case cases[] = {
        {"stored as is (logic not rescrambled)", rtLogic, Record3(kLogic.size(), kLogic), kLogic},
        {"compressed logic is scrambled again", rtLogic,
         Record3(kLogic.size(), test::LzwEncode(kLogic)), scrambled},
        {"compressed logic without messages", rtLogic,
         Record3(noMessages.size(), test::LzwEncode(noMessages)), noMessages},
        {"packed picture", rtPicture, Record3(picture.size(), test::PackPicture(picture), 0x80),
         picture},
        {"40000-byte compressed view", rtView, Record3(bigView.size(), test::LzwEncode(bigView)),
         bigView},
        {"50000-byte packed picture", rtPicture,
         Record3(bigPicture.size(), test::PackPicture(bigPicture), 0x80), bigPicture},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // Three filler bytes put the record at location 3, so a reader that ignored the location
        // would miss the signature. Each case overwrites the same file.
        game.Write("TESTVOL.2", Concat({Bytes(3, 0), c.record}));
        auto res = GameResource(c.type, 2, 3);
        EXPECT_EQ(Loaded(*res), c.expected);
    }
}

TEST(VolReaderTest, LoadErrorsAndTheirDescriptions) {
    test::StorageGame game;
    // Layout: a good record at 0 to 7, three bytes without a signature at 8 to 10, and at 11 a
    // record announcing 50 data bytes. Of the full 66 bytes 56 are kept, so that last record has
    // only 40 of its 50.
    const Bytes vol = Concat({Record2({1, 2, 3}), Bytes{0xAA, 0xBB, 0xCC}, Record2(Bytes(50, 1))});
    Bytes truncated = vol;
    truncated.resize(vol.size() - 10);
    game.Write("VOL.0", truncated);
    std::filesystem::create_directory(game.Path("VOL.2"));
    std::filesystem::create_symlink(game.Path("gone"), game.Path("VOL.3"));
    struct Case {
        const char *name;
        std::function<std::shared_ptr<AGIResource>()> make;
        int id;
        std::string description;
    };
    const auto length = std::to_string(truncated.size() + 1);
    const Case cases[] = {
        {"no file named",
         [] {
             auto res = ImplAccess::Make<AGIResource>();
             return res;
         },
         626, "Unable to load resource; no file specified"},
        {"VOL file missing", [] { return GameResource(rtView, 1, 0); }, 606,
         "Can't load resource: file not found (VOL.1)"},
        // Neither a folder nor a link to nothing is a file.
        {"VOL file is a folder", [] { return GameResource(rtView, 2, 0); }, 606,
         "Can't load resource: file not found (VOL.2)"},
        {"VOL file is a dangling link", [] { return GameResource(rtView, 3, 0); }, 606,
         "Can't load resource: file not found (VOL.3)"},
        {"location past the end",
         [&] { return GameResource(rtView, 0, static_cast<int32_t>(truncated.size() + 1)); }, 505,
         "Invalid resource location (" + length + ") in VOL.0."},
        {"no signature", [] { return GameResource(rtView, 0, 8); }, 506,
         "Invalid resource data at 8 in VOL.0."},
        {"record runs past the end", [] { return GameResource(rtView, 0, 11); }, 507,
         "Error 62 while reading resource in VOL.0."},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        auto res = c.make();
        auto e = CaughtError([&] { ImplOf(*res).Load(); });
        EXPECT_EQ(e.Number(), Lib(c.id));
        EXPECT_EQ(e.Description(), c.description);
        EXPECT_EQ(e.Source(), "HALVEX.agiResource");
        EXPECT_FALSE(res->Loaded());
    }
    auto res = GameResource(rtView, 0, 0);
    ImplOf(*res).Load();
    auto again = CaughtError([&] { ImplOf(*res).Load(); });
    EXPECT_EQ(again.Number(), Lib(511));
    EXPECT_EQ(again.Description(), "Resource already loaded");
}

TEST(VolReaderTest, Version3ExpansionFailuresReportedAs507) {
    test::StorageGame game(true);
    // An LZW stream must open with the reset code 256; this one starts with the literal 'A'. Two
    // 9-bit codes fill three bytes, so the picture record after it starts at 7 + 3 = 10.
    Bytes notReset = test::PackCodes({'A', 257});
    // Packs to 49500 bytes, which still fits the stored length, but unpacks to 66000, beyond what
    // a 16-bit size can express and far over the 10 in its header.
    Bytes tooLong;
    for (int i = 0; i < 33000; ++i)
        tooLong.insert(tooLong.end(), {0xF0, 0x05});
    game.Write("TESTVOL.0",
               Concat({Record3(5, notReset), Record3(10, test::PackPicture(tooLong), 0x80)}));
    auto lzw = GameResource(rtView, 0, 0);
    auto e = CaughtError([&] { ImplOf(*lzw).Load(); });
    EXPECT_EQ(e.Number(), Lib(507));
    EXPECT_EQ(e.Description(), "Error 559 while reading resource in TESTVOL.0.");
    EXPECT_EQ(State().LastErrNumber, Lib(507));
    auto picture = GameResource(rtPicture, 0, static_cast<int32_t>(7 + notReset.size()));
    e = CaughtError([&] { ImplOf(*picture).Load(); });
    EXPECT_EQ(e.Description(),
              "Error " + std::to_string(Lib(504)) + " while reading resource in TESTVOL.0.");
    // A logic whose message header points outside its data is refused, not written past.
    Bytes badLogic = kLogic;
    // Bytes 4 and 5 now say 255 instead of 12 in a resource of 16 bytes. The record is compressed
    // because a logic stored plain is not scrambled on loading.
    badLogic[4] = 0xFF;
    game.Write("TESTVOL.1", Record3(badLogic.size(), test::LzwEncode(badLogic)));
    auto logic = GameResource(rtLogic, 1, 0);
    EXPECT_EQ(CaughtError([&] { ImplOf(*logic).Load(); }).Number(), Lib(507));
    EXPECT_FALSE(logic->Loaded());
}

// Leaves at `path` a plain file (or a link to one) that exists but cannot be opened for reading:
// a file without permissions, or, for the superuser, a link to a write-only kernel setting. Running
// out of file descriptors instead would also starve the sanitizer runtime.
bool MakeUnreadableFile(const std::filesystem::path &path) {
    namespace fs = std::filesystem;
    auto opens = [&] {
        const int fd = ::open(path.c_str(), O_RDONLY);
        if (fd >= 0)
            ::close(fd);
        return fd >= 0;
    };
    // The superuser can open a file whatever its permission bits say, so the effect is tested by
    // opening it, not assumed.
    fs::permissions(path, fs::perms::none);
    if (!opens())
        return true;
    for (const char *setting : {"/proc/sys/vm/drop_caches", "/proc/sysrq-trigger"}) {
        std::error_code ec;
        fs::remove(path, ec);
        fs::create_symlink(setting, path, ec);
        // is_regular_file follows the link, so where this setting is absent or can be read, the
        // loop moves on to the next candidate.
        if (!ec && fs::is_regular_file(path, ec) && !opens())
            return true;
    }
    return false;
}

// A VOL file that exists but cannot be opened; once it can be opened again the same resource loads.
TEST(VolReaderTest, OpenFailureReports502) {
    test::StorageGame game;
    game.Write("VOL.0", Record2({5, 6}));
    if (!MakeUnreadableFile(game.Path("VOL.0")))
        GTEST_SKIP() << "no way to make a file unreadable here";
    auto res = GameResource(rtView, 0, 0);
    auto e = test::CaughtError([&] { ImplOf(*res).Load(); });
    EXPECT_EQ(e.Number(), Lib(502));
    EXPECT_EQ(e.Description(), "Error 75 occurred while trying to access VOL.0.");
    EXPECT_EQ(e.Source(), "HALVEX.agiResource");
    EXPECT_FALSE(res->Loaded());
    // Removing the entry first matters: writing through it would meet the missing permissions or
    // follow the link into the kernel setting.
    std::filesystem::remove(game.Path("VOL.0"));
    game.Write("VOL.0", Record2({5, 6}));
    EXPECT_EQ(Loaded(*res), (Bytes{5, 6}));
}

TEST(VolReaderTest, FailedLoadCanBeRepeated) {
    test::StorageGame game;
    auto res = GameResource(rtView, 0, 0);
    EXPECT_EQ(CaughtError([&] { ImplOf(*res).Load(); }).Number(), Lib(606));
    game.Write("VOL.0", Record2({5, 6}));
    EXPECT_EQ(Loaded(*res), (Bytes{5, 6}));
}

// Random and truncated records and LZW streams never crash a load. The records lie one after
// another in one VOL file; a truncated one runs into the next record or past the end of the file.
TEST(VolReaderTest, RandomRecordsNeverCrash) {
    test::StorageGame game(true);
    std::mt19937 rng(11);
    // The 3000 equal bytes compress to 89, so the cuts below leave 0 to 88 bytes and always lose
    // at least the last one.
    const Bytes sample = test::LzwEncode(Bytes(3000, 0x41));
    Bytes vol;
    std::vector<int32_t> locs;
    for (int round = 0; round < 3000; ++round) {
        Bytes stored;
        // Kind 0 is random bytes, kind 1 a cut LZW stream, kind 2 a cut stream with one bit
        // flipped. The resource type below cycles by four, so twelve rounds pair each kind with
        // each of the four types.
        const int kind = round % 3;
        if (kind == 0) {
            stored.resize(rng() % 200);
            for (auto &b : stored)
                b = static_cast<uint8_t>(rng());
        } else {
            stored = sample;
            stored.resize(rng() % sample.size());
            // An empty stream has no bit to flip, and the modulo would divide by zero.
            if (kind == 2 && !stored.empty())
                stored[rng() % stored.size()] ^= 1 << (rng() % 8);
        }
        const size_t expanded = rng() % 4000;
        Bytes record = Record3(expanded, stored, static_cast<uint8_t>(rng() % 2 ? 0x80 : 0));
        if (rng() % 4 == 0)
            record.resize(rng() % record.size());
        locs.push_back(static_cast<int32_t>(vol.size()));
        vol.insert(vol.end(), record.begin(), record.end());
    }
    game.Write("TESTVOL.0", vol);
    int loaded = 0;
    for (size_t i = 0; i < locs.size(); ++i) {
        auto res = GameResource(static_cast<AGIResType>(i % 4), 0, locs[i]);
        // AGIError is the one accepted way to fail; another exception would escape and fail the
        // test.
        try {
            ImplOf(*res).Load();
            ++loaded;
        } catch (const AGIError &) {
            EXPECT_FALSE(res->Loaded());
        }
    }
    // Guards against a run in which every load fails and the test proves little.
    EXPECT_GT(loaded, 0);
}

} // namespace
} // namespace halvex
