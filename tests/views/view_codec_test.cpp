// The view resource layout: the default view, the cel run-length codec, mirrored pairs, the
// description text and the decoder's failure states.

#include <gtest/gtest.h>

#include <random>

#include "base/library_state.h"
#include "support/test_support.h"
#include "views/view_codec.h"
#include "views/view_impl.h"
#include "views/view_test_support.h"

namespace halvex {
namespace {

using test::BytesOf;
using test::MakeCel;
using test::Rows;
using test::RowsOf;
using test::ViewOf;
using Bytes = std::vector<uint8_t>;

// Checks the view byte layout in both directions. Views built from rows of hex digits are saved
// and their bytes compared, and hand-written resources are decoded by the first call to Loops. The
// row tests call the compressing and expanding functions directly, without a view around them.
// Decoding errors reach the caller under their own library number, while errors during encoding
// arrive wrapped in 632. Many failure tests also check what is left behind: the old bytes, the old
// pixels or an empty loop list.
class ViewCodecTest : public ::testing::Test {
protected:
    void SetUp() override { InitLibraryGlobals(); }
};

// A view of one loop with the given cels, each given as rows and a transparent colour.
std::shared_ptr<AGIView>
ViewWith(const std::vector<std::pair<std::vector<std::string>, AGIColors>> &cels,
         int loopCount = 1) {
    // A new view starts with one loop of one cel, and loops added to it start with no cels. Both
    // counts are therefore topped up to the wanted number rather than filled from zero.
    auto view = std::make_shared<AGIView>();
    auto loops = view->Loops();
    while (loops->Count() < loopCount)
        loops->Add();
    for (int l = 0; l < loopCount; ++l) {
        auto list = loops->Item(static_cast<uint8_t>(l))->Cels();
        while (list->Count() < static_cast<int32_t>(cels.size()))
            list->Add();
        // Every loop gets its own copies of the same cels, including their size and transparent
        // colour, so loops differ only once a test pairs or changes them.
        for (size_t i = 0; i < cels.size(); ++i)
            list->Item(static_cast<uint8_t>(i))->CopyCel(*MakeCel(cels[i].first, cels[i].second));
    }
    return view;
}

// The view's loops encoded into its bytes (Save of a view of its own writes no file).
Bytes Encoded(AGIView &view) {
    // Some views arrive here unchanged, such as the default view, so the dirty mark is set by hand
    // for Save to encode them.
    ImplOf(view).SetDirty(true);
    view.Save();
    return BytesOf(view);
}

TEST_F(ViewCodecTest, DefaultViewDecodesAndEncodesToItsFourteenBytes) {
    // Byte 2 is the loop count, bytes 3 and 4 the description offset (0 for no text) and bytes 5
    // and 6 the offset of loop 0, which is 7. There the block gives one cel at offset 3, counted
    // from the block, so at 10: width 1, height 1, flags 0 and one empty row.
    const Bytes expected = {1, 1, 1, 0, 0, 7, 0, 1, 3, 0, 1, 1, 0, 0};
    AGIView view;
    EXPECT_EQ(BytesOf(view), expected);
    auto loops = view.Loops();
    ASSERT_EQ(loops->Count(), 1);
    ASSERT_EQ(loops->Item(0)->Cels()->Count(), 1);
    auto cel = loops->Item(0)->Cels()->Item(0);
    EXPECT_EQ(cel->Width(), 1);
    EXPECT_EQ(cel->Height(), 1);
    EXPECT_EQ(cel->CelData(0, 0), agBlack);
    EXPECT_EQ(cel->TransColor(), agBlack);
    EXPECT_EQ(view.ViewDescription(), "");
    EXPECT_EQ(Encoded(view), expected);
}

TEST_F(ViewCodecTest, RunLengthRows) {
    struct Case {
        std::vector<std::string> rows;
        AGIColors trans;
        bool mirrored;
        Bytes expected;
    };
    // A byte holds the colour in its high four bits and the run length in the low four, and 0 ends
    // a row. A run stops at 15, so twenty pixels of colour 3 become 0x3F and 0x35. For a mirrored
    // cel, "500" takes two bytes but its flipped row "005" takes three, so one 0 is added.
    const Case cases[] = {
        {{"005"}, agBlack, false, {0x02, 0x51, 0x00}},
        {{"500"}, agBlack, false, {0x51, 0x00}},
        {{"500"}, agBlack, true, {0x51, 0x00, 0x00}},
        {{"33333333333333333333"}, agBlue, false, {0x3F, 0x35, 0x00}},
        {{"0"}, agBlack, false, {0x00}},
        {{"0"}, agBlack, true, {0x00, 0x00}},
        {{"7"}, agBlack, false, {0x71, 0x00}},
        // A leading transparent run is written; a trailing one never is.
        {{"FF12FF", "FFFFFF"}, agWhite, false, {0xF2, 0x11, 0x21, 0x00, 0x00}},
        // Padding makes room for the flipped row, whose leading run is the trailing one here.
        {{"12FF"}, agWhite, true, {0x11, 0x21, 0x00, 0x00}},
        {{"FF12"}, agWhite, true, {0xF2, 0x11, 0x21, 0x00}},
    };
    for (const auto &c : cases) {
        auto cel = MakeCel(c.rows, c.trans);
        EXPECT_EQ(CompressCelData(*cel, c.mirrored), c.expected) << c.rows[0];
        // The rows decode back to the pixels.
        AGICel decoded;
        // The rows carry neither width nor transparent colour, so the cel must have its size and
        // colour before they are expanded. The height also tells the decoder when to stop, which
        // keeps padding from being read as more rows.
        decoded.Width(cel->Width());
        decoded.Height(cel->Height());
        decoded.TransColor(c.trans);
        ExpandCelData(c.expected, 0, decoded, "test");
        EXPECT_EQ(RowsOf(decoded), c.rows);
    }
}

TEST_F(ViewCodecTest, RowsOfEveryWidthDecodeToTheirRunsAndTheTransparentRest) {
    // Random rows (runs of 0 to 15 pixels, rows that end early or fill the width) of narrow and
    // wide cels, after a few leading bytes, against the pixels they stand for.
    std::mt19937 random(7);
    // The widths lie on both sides of the 15-pixel limit of a run and go up to 160.
    const uint8_t widths[] = {1, 2, 3, 15, 16, 17, 31, 33, 159, 160};
    const uint8_t heights[] = {1, 2, 17, 168};
    for (uint8_t width : widths) {
        for (uint8_t height : heights) {
            const auto trans = static_cast<uint8_t>(random() % 16);
            Bytes bytes = {0xAB, 0xCD};
            Bytes expected;
            for (size_t y = 0; y < height; ++y) {
                size_t x = 0;
                // Each step ends the row with a chance of one in eight, so some rows stop short.
                // Once the row is full, count can only be 0.
                while (random() % 8 != 0) {
                    // Keeps a run inside the row: at x = 15 in a row of 17, the remainder is taken
                    // by 3 and count is 0, 1 or 2.
                    const size_t count = random() % (std::min<size_t>(15, width - x) + 1);
                    // A run of no pixels in colour 0 would be the end of the row.
                    const auto colour = static_cast<uint8_t>(random() % (count == 0 ? 15 : 16) +
                                                             (count == 0 ? 1 : 0));
                    // A run of no pixels, such as 0x30, is a valid byte that draws nothing, so it
                    // enters the stream but adds nothing to expected.
                    bytes.push_back(static_cast<uint8_t>(colour << 4 | count));
                    expected.insert(expected.end(), count, colour);
                    x += count;
                }
                bytes.push_back(0);
                // Pixels after the last run of a row take the transparent colour.
                expected.insert(expected.end(), width - x, trans);
            }
            const auto decoded =
                DecodeCelRows(bytes, 2, width, height, static_cast<AGIColors>(trans));
            ASSERT_TRUE(decoded) << int(width) << " x " << int(height);
            EXPECT_EQ(*decoded, expected) << int(width) << " x " << int(height);
            // Drops the end mark of the last row. It is required even when the runs already fill
            // the width.
            bytes.pop_back();
            EXPECT_FALSE(DecodeCelRows(bytes, 2, width, height, static_cast<AGIColors>(trans)))
                << "the last row never ends";
        }
    }
}

// Saving `view` fails with 632 wrapping library error `inner`.
void ExpectSaveFailsWrapping(AGIView &view, int inner) {
    try {
        view.Save();
        ADD_FAILURE() << "no error";
    } catch (const AGIError &e) {
        EXPECT_EQ(e.Number(), LibErrorNumber(632));
        // The inner error survives only as text, so its mapped number is looked for as digits in
        // the description.
        EXPECT_NE(e.Description().find(std::to_string(LibErrorNumber(inner))), std::string::npos)
            << e.Description();
    }
}

TEST_F(ViewCodecTest, PixelsOutsideTheColoursFailTheEncoding) {
    for (AGIColors bad : {agNone, static_cast<AGIColors>(255), static_cast<AGIColors>(-1)}) {
        auto view = ViewWith({{{"12"}, agBlack}});
        // CelData accepts a value outside the sixteen colours; it is the encoder that rejects it,
        // with 654.
        view->Loops()->Item(0)->Cels()->Item(0)->CelData(1, 0, bad);
        const Bytes before = BytesOf(*view);
        ExpectSaveFailsWrapping(*view, 654);
        // A failed save changes neither the bytes nor the dirty mark, so the pixel can be
        // corrected and the view saved again.
        EXPECT_EQ(BytesOf(*view), before);
        EXPECT_TRUE(view->IsDirty());
    }
}

TEST_F(ViewCodecTest, MirroredPairsShareOneBlockAndFlagTheirCels) {
    auto view = ViewWith({{{"1200"}, agBlack}, {{"3"}, agLtBlue}}, 6);
    view->SetMirror(1, 0);
    view->SetMirror(5, 2);
    const Bytes bytes = Encoded(*view);
    auto word = [&](size_t pos) { return bytes[pos] | bytes[pos + 1] << 8; };
    EXPECT_EQ(bytes[2], 6);
    // A mirror has no block of its own: its table entry repeats the offset of its partner's block.
    EXPECT_EQ(word(5 + 2 * 1), word(5 + 2 * 0));
    EXPECT_EQ(word(5 + 2 * 5), word(5 + 2 * 2));
    struct Expect {
        int loop;
        uint8_t flags0, flags1;
    };
    // The flags byte is 0x80 for a paired loop, plus the number of the loop that wrote the block
    // times 16, plus the transparent colour. Loop 2 with light blue (9) gives 0x80 + 0x20 + 9 =
    // 0xA9. Loop 3 is unpaired and keeps only the colour.
    for (auto e : {Expect{0, 0x80, 0x89}, Expect{2, 0xA0, 0xA9}, Expect{3, 0x00, 0x09}}) {
        const size_t block = word(5 + 2 * static_cast<size_t>(e.loop));
        EXPECT_EQ(bytes[block], 2);
        // Cel offsets count from the start of the block, and adding 2 skips the cel's width and
        // height to reach its flags.
        EXPECT_EQ(bytes[block + word(block + 1) + 2], e.flags0) << "loop " << e.loop;
        EXPECT_EQ(bytes[block + word(block + 3) + 2], e.flags1) << "loop " << e.loop;
    }

    // Decoded again: the earlier loop of each pair is the source, the look is unchanged.
    auto again = ViewOf(bytes);
    auto loops = again->Loops();
    EXPECT_EQ(loops->Item(1)->MirrorLoop(), 0);
    EXPECT_EQ(loops->Item(5)->MirrorLoop(), 2);
    EXPECT_EQ(RowsOf(*loops->Item(1)->Cels()->Item(0)), (std::vector<std::string>{"0021"}));
    EXPECT_EQ(RowsOf(*loops->Item(0)->Cels()->Item(0)), (std::vector<std::string>{"1200"}));
}

TEST_F(ViewCodecTest, AMirrorWithTheLowerNumberWritesTheBlockAsItSeesIt) {
    auto view = ViewWith({{{"1200"}, agBlack}}, 2);
    view->SetMirror(0, 1);
    const Bytes bytes = Encoded(*view);
    // Loop 0 is the mirror here but has the lower number, so the block holds its flipped rows. The
    // flags sit at 5, after the cel count, one cel offset, the width and the height.
    const size_t block = bytes[5] | bytes[6] << 8;
    EXPECT_EQ(bytes[block + 5], 0x80) << "flags name loop 0";
    auto again = ViewOf(bytes);
    auto loops = again->Loops();
    // The roles have changed places after decoding, as the bytes record only the writing loop, yet
    // both loops look as before.
    EXPECT_EQ(loops->Item(1)->MirrorLoop(), 0);
    EXPECT_EQ(RowsOf(*loops->Item(0)->Cels()->Item(0)), (std::vector<std::string>{"0021"}));
    EXPECT_EQ(RowsOf(*loops->Item(1)->Cels()->Item(0)), (std::vector<std::string>{"1200"}));
}

// A view resource of `loops` loops at the given offsets, each pointing at the one default cel.
Bytes LoopTable(std::vector<uint16_t> offsets, uint16_t descPos = 0) {
    // The table takes 5 bytes plus 2 for each loop, so a block appended to it starts at 7 for one
    // loop, 11 for three and 23 for nine.
    Bytes b = {1, 1, static_cast<uint8_t>(offsets.size()), static_cast<uint8_t>(descPos),
               static_cast<uint8_t>(descPos >> 8)};
    for (uint16_t o : offsets) {
        b.push_back(static_cast<uint8_t>(o));
        b.push_back(static_cast<uint8_t>(o >> 8));
    }
    return b;
}

TEST_F(ViewCodecTest, EqualLoopOffsetsPairEachLoopWithTheFirstOnly) {
    Bytes bytes = LoopTable({11, 11, 11});
    const Bytes block = {1, 3, 0, 2, 1, 0, 0x11, 0}; // one 2 x 1 cel: "10"
    bytes.insert(bytes.end(), block.begin(), block.end());
    auto view = ViewOf(bytes);
    auto loops = view->Loops();
    // Decoding sets up cels and pairs without marking the view as changed.
    EXPECT_FALSE(view->IsDirty());
    EXPECT_EQ(loops->Item(1)->MirrorLoop(), 0);
    EXPECT_FALSE(loops->Item(2)->Mirrored()) << "loop 0 already has its mirror";
    // Loop 2 reads the block again into cels of its own and shows them unflipped.
    EXPECT_EQ(RowsOf(*loops->Item(2)->Cels()->Item(0)), (std::vector<std::string>{"10"}));
    EXPECT_EQ(RowsOf(*loops->Item(1)->Cels()->Item(0)), (std::vector<std::string>{"01"}));
}

TEST_F(ViewCodecTest, DecoderFailureStates) {
    const Bytes cel = {1, 3, 0, 1, 1, 0, 0};
    auto withCel = [&](Bytes b) {
        b.insert(b.end(), cel.begin(), cel.end());
        return b;
    };
    // Loops 0, 1 and 3-7 share one block; loops 2 and 8 share a second one.
    Bytes shared = LoopTable({23, 23, 30, 23, 23, 23, 23, 23, 30});
    // Nine loops put the first block at 23, and its 7 bytes put the second at 30. Loop 8 would
    // pair with loop 2 there, but only loops 0 to 7 can be paired.
    shared = withCel(shared);
    shared.insert(shared.end(), cel.begin(), cel.end());

    struct Case {
        const char *what;
        Bytes bytes;
        int id; // 0: decodes
        bool staysLoaded;
    };
    // An offset equal to the size still decodes: the table for one loop is 7 bytes long, so 7
    // passes and 8 fails. The cel start is 7 + 9 = 16 in a resource of 10 bytes. The description
    // offset 13 is the last index of 14 bytes, which already counts as out of range.
    const Case cases[] = {
        {"no loops", {1, 1, 0, 0, 0}, 595, true},
        {"two bytes", {1, 1}, 595, true},
        {"loop offset at the end", LoopTable({7}), 0, true},
        {"loop offset past the end", LoopTable({8}), 548, false},
        {"cel start past the end", {1, 1, 1, 0, 0, 7, 0, 1, 9, 0}, 553, false},
        {"description at the last byte", withCel(LoopTable({7}, 13)), 513, false},
        {"loop 8 mirrors loop 2", shared, 539, false},
    };
    for (const auto &c : cases) {
        auto view = ViewOf(c.bytes);
        try {
            view->Loops();
            EXPECT_EQ(c.id, 0) << c.what << ": no error";
        } catch (const AGIError &e) {
            EXPECT_EQ(e.Number(), LibErrorNumber(c.id)) << c.what;
            EXPECT_EQ(e.Source(), "Halvex.agiView") << c.what;
        }
        EXPECT_EQ(view->Loaded(), c.staysLoaded) << c.what;
        // No half-decoded list remains, even where earlier loops were read without error, as in
        // the case of loop 8.
        if (c.id != 0) {
            EXPECT_EQ(ImplOf(*view).GetLoops()->Count(), 0) << c.what;
        }
    }

    // Loaded through Load, a 595 unloads the view too.
    auto view = ViewOf({1, 1, 0, 0, 0});
    HALVEX_EXPECT_AGI_ERROR(view->Load(), LibErrorNumber(595));
    EXPECT_FALSE(view->Loaded());
}

TEST_F(ViewCodecTest, OneByteResourceIsAViewWithoutLoops) {
    // One byte is accepted as a view without loops, although two bytes raise 595.
    auto view = ViewOf({0});
    EXPECT_EQ(view->Loops()->Count(), 0);
    EXPECT_TRUE(view->IsDirty()) << "a one-byte view is not marked clean";
}

TEST_F(ViewCodecTest, BadCelRowsLeaveThatCelBlackAndTheRestDecodes) {
    // Two cels of one loop: the first 1 pixel wide with a run of two; the second fine.
    const Bytes bytes = {1, 1, 1, 0, 0, 7, 0, 2, 5, 0, 10, 0, 1, 1, 4, 0x52, 0, 2, 1, 0, 0x32, 0};
    // The block at 7 puts the cel headers at 12 and 17. In the first, 0x52 asks for two pixels in
    // a row that has room for one.
    auto view = ViewOf(bytes);
    auto cels = view->Loops()->Item(0)->Cels();
    EXPECT_EQ(RowsOf(*cels->Item(0)), (std::vector<std::string>{"0"}));
    // The header is kept although the rows failed, so the transparent colour is still 4 while the
    // pixels are black.
    EXPECT_EQ(cels->Item(0)->TransColor(), agRed);
    EXPECT_EQ(RowsOf(*cels->Item(1)), (std::vector<std::string>{"33"}));
}

TEST_F(ViewCodecTest, CelRowsThatDoNotFitRaise555AndStoreNothing) {
    const Bytes bad[] = {
        {0x13, 0x00},       // a run past the width
        {0x12},             // no end of row
        {0x11, 0x00, 0x11}, // the second row never ends
        {},                 // nothing at all
    };
    for (const auto &rows : bad) {
        auto cel = MakeCel({"55", "55"});
        HALVEX_EXPECT_AGI_ERROR(ExpandCelData(rows, 0, *cel, "Halvex.agiView"),
                                LibErrorNumber(555));
        // Pixels are stored only after all rows have decoded. In the third case the first row is
        // valid, yet the cel still shows its old fives.
        EXPECT_EQ(RowsOf(*cel), (std::vector<std::string>{"55", "55"}));
    }
    auto cel = MakeCel({"55"});
    // A start position past the end of the data raises the same 555.
    HALVEX_EXPECT_AGI_ERROR(ExpandCelData({0x11, 0x00}, 3, *cel, "x"), LibErrorNumber(555));
}

TEST_F(ViewCodecTest, DescriptionText) {
    Bytes base = {1, 1, 1, 0, 0, 7, 0, 1, 3, 0, 1, 1, 0, 0};
    // Text that runs to the end without a 0 byte.
    Bytes open = base;
    // The text is appended to the 14 bytes of the view, so it starts at 14.
    open[3] = 14;
    for (char c : std::string("Hi \xE9"))
        open.push_back(static_cast<uint8_t>(c));
    auto view = ViewOf(open);
    view->Loops();
    EXPECT_EQ(view->ViewDescription(), "Hi \xC3\xA9") << "Windows-1252 text comes back as UTF-8";

    // 300 characters are written whole and read back as their first 255.
    const std::string longText(300, 'x');
    view->ViewDescription(longText);
    const Bytes encoded = Encoded(*view);
    // The view's 14 bytes, the whole text and the 0 that ends it.
    EXPECT_EQ(encoded.size(), 14u + 300 + 1);
    EXPECT_EQ(encoded[3], 14);
    auto again = ViewOf(encoded);
    again->Loops();
    EXPECT_EQ(again->ViewDescription(), std::string(255, 'x'));
}

TEST_F(ViewCodecTest, TooLargeAViewRaises632AroundTheSizeLimitAndKeepsItsBytes) {
    // Three cels of 160 x 168 in alternating colours need far more than 65530 bytes.
    auto view = std::make_shared<AGIView>();
    auto loops = view->Loops();
    CelPixels stripes(160, std::vector<AGIColors>(168));
    // Neighbouring pixels always differ, so each run is one pixel long. A row costs 160 bytes and
    // its end mark, and a cel 168 x 161 = 27048 bytes. Two such cels would still fit; three need
    // 81144.
    for (size_t x = 0; x < 160; ++x)
        for (size_t y = 0; y < 168; ++y)
            stripes[x][y] = static_cast<AGIColors>((x + y) % 2 + 1);
    for (int l = 0; l < 3; ++l) {
        // The view already has loop 0 with a cel, while an added loop has none and needs one
        // below.
        auto loop = l == 0 ? loops->Item(0) : loops->Add();
        auto cels = loop->Cels();
        if (cels->Count() == 0)
            cels->Add();
        auto cel = cels->Item(0);
        cel->Width(160);
        cel->Height(168);
        cel->AllCelData(stripes);
    }
    const Bytes before = BytesOf(*view);
    ExpectSaveFailsWrapping(*view, 516);
    EXPECT_EQ(BytesOf(*view), before);
    EXPECT_EQ(view->Loops()->Count(), 3) << "the loops are untouched";
}

TEST_F(ViewCodecTest, ViewsWithoutLoopsOrCelsCannotBeEncoded) {
    auto noLoops = ViewOf({0});
    noLoops->Loops();
    ImplOf(*noLoops).SetDirty(true);
    HALVEX_EXPECT_AGI_ERROR(noLoops->Save(), LibErrorNumber(632));

    auto emptyLoop = std::make_shared<AGIView>();
    // Loop 0 has its cel, so the one empty loop after it is enough to make the save fail.
    emptyLoop->Loops()->Add();
    HALVEX_EXPECT_AGI_ERROR(emptyLoop->Save(), LibErrorNumber(632));
}

TEST_F(ViewCodecTest, RandomAndTruncatedResourcesNeverCrashTheDecoder) {
    // The fixed seed gives the same sequence on each run, so a failing round can be repeated.
    std::mt19937 random(12345);
    auto byte = [&] { return static_cast<uint8_t>(random() & 0xFF); };
    const Bytes valid = Encoded(*ViewWith({{{"1234", "5678"}, agBlack}, {{"9"}, agRed}}, 3));
    for (int round = 0; round < 3000; ++round) {
        Bytes bytes;
        switch (round % 3) {
        case 0: // random bytes with a small loop count
            bytes.resize(random() % 64 + 1);
            for (auto &b : bytes)
                b = byte();
            // The loop count is byte 2 and exists only in resources of three bytes or more. The
            // remainder leaves 0 to 11 loops, enough to go past the last loop that can be paired.
            if (bytes.size() > 2)
                bytes[2] = static_cast<uint8_t>(bytes[2] % 12);
            break;
        case 1: // a valid view cut short
            // The length runs from one byte up to the whole view, so it is never empty.
            bytes.assign(valid.begin(),
                         valid.begin() + static_cast<long>(random() % valid.size() + 1));
            break;
        default: // a valid view with a few bytes changed
            bytes = valid;
            for (int i = 0; i < 3; ++i)
                bytes[random() % bytes.size()] = byte();
            break;
        }
        auto view = ViewOf(bytes);
        // An AGIError is an accepted answer to damaged bytes. Any other exception leaves the test
        // body and fails the test.
        try {
            auto loops = view->Loops();
            // Every cel that did decode is also drawn, so a bad size or colour would show up here
            // as well.
            for (const auto &loop : loops->NewEnum())
                for (int32_t c = 0; c < loop->Cels()->Count(); ++c)
                    loop->Cels()->Item(static_cast<uint8_t>(c))->CelBMP();
        } catch (const AGIError &) {
        }
    }
}

} // namespace
} // namespace halvex
