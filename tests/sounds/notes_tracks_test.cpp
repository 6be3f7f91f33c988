// Notes, note lists and tracks: placement, ranges, lengths and the change reports to their sound.

#include <gtest/gtest.h>

#include "halvex/sound.h"
#include "sounds/sound_impl.h"
#include "support/test_support.h"

namespace halvex {
namespace {

TEST(NotesTest, AddPlacesNotesByInsertPosition) {
    AGINotes notes;
    // The list grows as 100, then 200 100, then 200 100 300, then 200 400 100 300. No position
    // appends, and so does 7, which lies past the end.
    notes.Add(100, 30, 2);
    notes.Add(200, 30, 2, 0);
    notes.Add(300, 30, 2, 7);
    notes.Add(400, 30, 2, 1);
    ASSERT_EQ(notes.Count(), 4);
    const int expected[] = {200, 400, 100, 300};
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(notes.Item(i)->FreqDivisor(), expected[i]);
}

TEST(NotesTest, AddKeepsZeroForAValueOutOfRange) {
    AGINotes notes;
    // Add judges each value by itself and does not throw: 2000 becomes 0 while the duration and
    // attenuation are kept. The setters refuse the same kind of value with an error.
    auto note = notes.Add(2000, 10, 3);
    EXPECT_EQ(note->FreqDivisor(), 0);
    EXPECT_EQ(note->Duration(), 10);
    EXPECT_EQ(note->Attenuation(), 3);
    note = notes.Add(5, 70000, 20);
    EXPECT_EQ(note->FreqDivisor(), 5);
    EXPECT_EQ(note->Duration(), 0);
    EXPECT_EQ(note->Attenuation(), 0);
}

TEST(NotesTest, SettersRefuseOutOfRangeValuesWithOverflow) {
    AGINote note;
    note.FreqDivisor(10);
    // The divisor range is 0 to 1023, and both values just outside it are tried.
    for (int16_t bad : {int16_t(1024), int16_t(-1)}) {
        try {
            note.FreqDivisor(bad);
            // Without this line a setter that took the bad value would pass unnoticed, since the
            // checks are in the handler.
            ADD_FAILURE();
        } catch (const AGIError &e) {
            EXPECT_EQ(e.Number(), 6);
            EXPECT_EQ(e.Source(), "AGINote");
        }
    }
    // A refused value leaves the old one in place.
    EXPECT_EQ(note.FreqDivisor(), 10);
    HALVEX_EXPECT_AGI_ERROR(note.Duration(65536), 6);
    HALVEX_EXPECT_AGI_ERROR(note.Attenuation(16), 6);
    // The largest duration needs all 16 bits and must not come back negative.
    note.Duration(65535);
    EXPECT_EQ(note.Duration(), 65535);
}

TEST(NotesTest, ItemAndRemoveOutsideTheListRaiseNine) {
    AGINotes notes;
    HALVEX_EXPECT_AGI_ERROR(notes.Item(0), 9);
    notes.Add(1, 1, 1);
    HALVEX_EXPECT_AGI_ERROR(notes.Item(-1), 9);
    HALVEX_EXPECT_AGI_ERROR(notes.Item(1), 9);
    HALVEX_EXPECT_AGI_ERROR(notes.Remove(1), 9);
    try {
        notes.Item(5);
    } catch (const AGIError &e) {
        // The error names the list as its source, not the note.
        EXPECT_EQ(e.Source(), "AGINotes");
    }
    notes.Remove(0);
    EXPECT_EQ(notes.Count(), 0);
}

TEST(TrackTest, LengthFollowsTheNotes) {
    AGITrack track;
    track.Notes()->Add(1, 30, 0);
    track.Notes()->Add(1, 90, 0);
    // Notes run at 60 ticks a second: 30 + 90 ticks are 2 seconds. Another 60 make 3, and raising
    // the first note from 30 to 90 makes 4, so changes to a note already in the list count too.
    EXPECT_FLOAT_EQ(track.Length(), 2.0f);
    track.Notes()->Add(1, 60, 0);
    EXPECT_FLOAT_EQ(track.Length(), 3.0f);
    track.Notes()->Item(0)->Duration(90);
    EXPECT_FLOAT_EQ(track.Length(), 4.0f);
    track.Notes()->Clear();
    EXPECT_FLOAT_EQ(track.Length(), 0.0f);
}

TEST(TrackTest, InstrumentAbove127IsRefused) {
    AGITrack track;
    track.Instrument(127);
    EXPECT_EQ(track.Instrument(), 127);
    HALVEX_EXPECT_AGI_ERROR(track.Instrument(128), 380);
    EXPECT_EQ(track.Instrument(), 127);
}

// Flags of a sound whose tracks were read from its bytes.
struct Flags {
    bool Dirty, TracksBuilt, PropsDirty, OutputBuilt;
};
// Gathers the three flags and the separate output state in one value, so a test can compare them
// after a single change.
Flags FlagsOf(const AGISound &sound) {
    Flags f{};
    ImplOf(sound).GetDirtyFlags(f.Dirty, f.TracksBuilt, f.PropsDirty);
    f.OutputBuilt = ImplOf(sound).OutputBuilt();
    return f;
}

class SoundChainTest : public ::testing::Test {
protected:
    // Adding the note comes first because it marks the sound as changed. The output is then built
    // and both flags are cleared, so whatever a test finds set comes from its own change.
    void SetUp() override {
        track = sound.Track(0);
        track->Notes()->Add(100, 30, 2);
        sound.MIDIData();
        ImplOf(sound).SetDirty(false);
        ImplOf(sound).SetPropsDirty(false);
    }
    AGISound sound;
    std::shared_ptr<AGITrack> track;
};

TEST_F(SoundChainTest, NoteChangesMarkTheBytesAndTheOutput) {
    // The note already has attenuation 2, so setting an equal value still counts as a change here,
    // unlike for a track's instrument.
    track->Notes()->Item(0)->Attenuation(2);
    auto f = FlagsOf(sound);
    EXPECT_TRUE(f.Dirty);
    EXPECT_FALSE(f.OutputBuilt);
    EXPECT_FALSE(f.PropsDirty);
    // The length is still available after the built output was dropped: 30 ticks at 60 a second.
    EXPECT_FLOAT_EQ(sound.Length(), 0.5f);
}

TEST_F(SoundChainTest, VisibleKeepsTheOutputMutedAndInstrumentRebuildIt) {
    // Visibility does not affect what is heard, so the built output stays and just the properties
    // are marked.
    track->Visible(false);
    auto f = FlagsOf(sound);
    EXPECT_TRUE(f.OutputBuilt);
    EXPECT_TRUE(f.PropsDirty);
    EXPECT_FALSE(f.Dirty);
    track->Muted(true);
    EXPECT_FALSE(FlagsOf(sound).OutputBuilt);
    // Builds the output again and clears the mark left by the changes above, so the instrument is
    // tested from a known state.
    sound.MIDIData();
    ImplOf(sound).SetPropsDirty(false);
    // Setting the instrument to the value it has reports nothing.
    track->Instrument(track->Instrument());
    EXPECT_FALSE(FlagsOf(sound).PropsDirty);
    track->Instrument(3);
    EXPECT_FALSE(FlagsOf(sound).OutputBuilt);
    EXPECT_TRUE(FlagsOf(sound).PropsDirty);
}

TEST_F(SoundChainTest, ARemovedNoteNoLongerReports) {
    auto note = track->Notes()->Item(0);
    track->Notes()->Remove(0);
    // Cleared after the removal, so the flag can be set again by nothing but the change to the
    // note held here.
    ImplOf(sound).SetDirty(false);
    note->Duration(5);
    EXPECT_FALSE(FlagsOf(sound).Dirty);
}

TEST(TrackTest, ChildrenOutlivingTheirSoundChangeSafely) {
    std::shared_ptr<AGINote> note;
    std::shared_ptr<AGINotes> notes;
    {
        // The sound and the local track handle go away at the end of this block, while the note
        // and the list live on through their shared pointers. Their later changes have no sound to
        // report to and must still work on the list itself.
        AGISound sound;
        auto track = sound.Track(0);
        note = track->Notes()->Add(1, 2, 3);
        notes = track->Notes();
    }
    note->Duration(9);
    notes->Add(1, 1, 1);
    EXPECT_EQ(notes->Count(), 2);
}

} // namespace
} // namespace halvex
