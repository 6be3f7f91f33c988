// The sound script text form: the exact lines written, and what the reader accepts and refuses.

#include <gtest/gtest.h>

#include "sounds/sound_script.h"

namespace halvex {
namespace {

// Checks the script writer against exact text and the reader against text it accepts or refuses.
// WriteSoundScript turns a ScriptSound into CRLF lines; ReadSoundScript returns an optional that
// is empty when a line is refused, so no half-read sound comes back. The tests start from the
// sound built here, with instrument 80 on the three tone tracks, or feed literal text through
// Read. Notes are held as divisor, duration, attenuation, but a script line puts attenuation
// before duration, so {3, 60, 15} is written as `3, 15, 60`.
ScriptSound NewSoundScript() {
    ScriptSound sound;
    for (size_t t = 0; t < 3; ++t)
        sound.Tracks[t].Instrument = 80;
    return sound;
}

TEST(SoundScriptTest, NewSoundWithOneNoiseNoteGivesTheTwentyEightLines) {
    ScriptSound sound = NewSoundScript();
    sound.Tracks[3].Notes.push_back({3, 60, 15});
    // The 28 lines are 5 of heading, 6 for each of the three tone tracks and 5 for the noise
    // track, which has no instrument line and no blank line after it.
    std::string expected = "# agi script file\r\n\r\n##Description=\r\n##TPQN=16\r\n\r\n";
    for (int t = 0; t < 3; ++t) {
        const std::string n = std::to_string(t);
        expected += "# track " + n + "\r\ntone\r\n##instrument" + n + "=80\r\n##visible" + n +
                    "=True\r\n##muted" + n + "=False\r\n\r\n";
    }
    expected += "# track 3\r\nnoise\r\np,3, 15, 60\r\n##visible3=True\r\n##muted3=False\r\n";
    const std::string text = WriteSoundScript(sound);
    EXPECT_EQ(text, expected);
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 28);
}

TEST(SoundScriptTest, NoteLinesOfEachForm) {
    ScriptSound sound = NewSoundScript();
    sound.Tracks[0].Notes = {{254, 30, 3}, {254, 30, 3}};
    sound.Tracks[3].Notes = {{6, 10, 0}};
    const std::string text = WriteSoundScript(sound);
    // The letter stands only on the first of the two equal tone notes; the second relies on the
    // reader remembering it.
    EXPECT_NE(text.find("tone\r\na, 254, 3, 30\r\n254, 3, 30\r\n##instrument0"), std::string::npos);
    // A noise divisor packs the kind and the rate: 6 is 4 for white noise plus 2, hence `w,2`.
    // Values below 4 are periodic and get `p`.
    EXPECT_NE(text.find("noise\r\nw,2, 0, 10\r\n"), std::string::npos);
}

TEST(SoundScriptTest, WrittenScriptReadsBackToTheSameSound) {
    ScriptSound sound = NewSoundScript();
    sound.Description = "A caf\xC3\xA9 tune";
    sound.TPQN = 24;
    // 1023 and 65535 are the largest divisor and duration the reader takes, so this note covers
    // the upper ends of both ranges.
    sound.Tracks[0].Notes = {{254, 30, 3}, {0, 12, 15}, {1023, 65535, 0}};
    sound.Tracks[1].Muted = true;
    sound.Tracks[2].Visible = false;
    sound.Tracks[2].Instrument = 0;
    // The kind changes from white to periodic and back, so a letter left out at a change would
    // give wrong divisors on reading.
    sound.Tracks[3].Notes = {{7, 5, 1}, {0, 9, 2}, {4, 3, 3}};
    const auto read = ReadSoundScript(WriteSoundScript(sound), ScriptSound{});
    ASSERT_TRUE(read);
    EXPECT_EQ(read->Description, sound.Description);
    EXPECT_EQ(read->TPQN, 24);
    EXPECT_EQ(read->Key, 0);
    for (size_t t = 0; t < 4; ++t) {
        EXPECT_EQ(read->Tracks[t].Notes, sound.Tracks[t].Notes) << t;
        EXPECT_EQ(read->Tracks[t].Muted, sound.Tracks[t].Muted) << t;
        EXPECT_EQ(read->Tracks[t].Visible, sound.Tracks[t].Visible) << t;
        if (t < 3) {
            EXPECT_EQ(read->Tracks[t].Instrument, sound.Tracks[t].Instrument) << t;
        }
    }
}

TEST(SoundScriptTest, LineBreaksInTheDescriptionAreWrittenAsSpaces) {
    ScriptSound sound = NewSoundScript();
    // CR and LF each become one space, so the CRLF pair leaves two. Written raw, the rest of the
    // description would land on script lines of its own.
    sound.Description = "two\r\nlines\nhere";
    const auto read = ReadSoundScript(WriteSoundScript(sound), ScriptSound{});
    ASSERT_TRUE(read);
    EXPECT_EQ(read->Description, "two  lines here");
}

std::optional<ScriptSound> Read(const std::string &text) {
    return ReadSoundScript(text, ScriptSound{});
}

TEST(SoundScriptTest, ReaderAcceptsItsWiderForms) {
    // A lone CR ends a line, letters may be upper case and blanks around `tone` are ignored. The
    // note with duration 0 is dropped, and `noise` goes from track 1 straight to track 3. `1, 2,
    // 3` keeps the white kind of the line before: 4 + 1 gives divisor 5.
    auto sound = Read("tone\nf, 440, 2, 30\rA, 5, 1, 0\r\n  tone  \n7, 1, 2\n"
                      "noise\nW,3, 4, 5\n1, 2, 3\n");
    ASSERT_TRUE(sound);
    EXPECT_EQ(sound->Tracks[0].Notes, (std::vector<NoteValue>{{254, 30, 2}}));
    EXPECT_EQ(sound->Tracks[1].Notes, (std::vector<NoteValue>{{7, 2, 1}}));
    EXPECT_EQ(sound->Tracks[3].Notes, (std::vector<NoteValue>{{7, 5, 4}, {5, 3, 2}}));
    // A fourth "tone" makes the noise track current, with periodic noise remembered.
    sound = Read("tone\ntone\ntone\ntone\n2, 3, 4\n");
    ASSERT_TRUE(sound);
    EXPECT_EQ(sound->Tracks[3].Notes, (std::vector<NoteValue>{{2, 4, 3}}));
    // Fields: leading numbers, trailing text ignored, halves to even.
    sound = Read("tone\n  2.5x, 3.5, 10 ticks\n");
    ASSERT_TRUE(sound);
    // 2.5 rounds to 2 and 3.5 to 4; rounding halves upward would give divisor 3.
    EXPECT_EQ(sound->Tracks[0].Notes, (std::vector<NoteValue>{{2, 10, 4}}));
}

TEST(SoundScriptTest, SettingLines) {
    struct Case {
        const char *Text;
        int32_t TPQN;
        int32_t Key;
    };
    // TPQN goes down to a multiple of 4 and is held within 4 to 64: 18 gives 16, 2 gives 4, 100
    // gives 64. Key is held within -7 to 7. A line with a second `=`, an unknown name or a single
    // `#` changes nothing and does not fail the script.
    const Case cases[] = {{"##tpqn=18", 16, 0}, {"##TPQN=2", 4, 0},    {"##tpqn=100", 64, 0},
                          {"##key=9", 16, 7},   {"##Key=-12", 16, -7}, {"##tpqn=8=9", 16, 0},
                          {"##other=5", 16, 0}, {"# tpqn=8", 16, 0}};
    for (const auto &c : cases) {
        const auto sound = Read(c.Text);
        ASSERT_TRUE(sound) << c.Text;
        EXPECT_EQ(sound->TPQN, c.TPQN) << c.Text;
        EXPECT_EQ(sound->Key, c.Key) << c.Text;
    }
    const auto sound = Read("##instrument1=12\n##muted3=true\n##visible0=0\n##description=x=y");
    ASSERT_TRUE(sound);
    EXPECT_EQ(sound->Tracks[1].Instrument, 12);
    EXPECT_TRUE(sound->Tracks[3].Muted);
    EXPECT_FALSE(sound->Tracks[0].Visible);
    EXPECT_EQ(sound->Description, "");
}

TEST(SoundScriptTest, BadLinesAndRefusedValuesFail) {
    // Unlike TPQN and key, an out-of-range instrument or note value is not pulled into range but
    // fails the whole script.
    const char *bad[] = {
        "1, 2, 3",                      // note before any track
        "tone\nf, 0, 2, 30",            // frequency 0
        "tone\nf, 100, 2, 30",          // divisor 1119
        "tone\n1, 2",                   // too few fields
        "tone\nq, 1, 2, 3",             // unknown letter on a tone track
        "noise\na, 1, 2, 3",            // tone letter on the noise track
        "noise\n1, 2, 3",               // no noise kind given yet
        "noise\nnoise",                 // "noise" on the noise track is a note line
        "tone\n1024, 0, 1",             // divisor out of range
        "tone\n1, 16, 1",               // attenuation out of range
        "tone\n1, 1, 65536",            // duration out of range
        "tone\n-1, 1, 1",               // negative divisor
        "tone\ntone\ntone\ntone\ntone", // a fifth tone track
        "##instrument0=200",            // refused by the track
        "##instrument0=abc",            // not a number
        "##muted1=maybe",               // not a Boolean
        "##tpqn=many",                  // not a number
    };
    for (const char *text : bad)
        EXPECT_FALSE(Read(text)) << text;
}

TEST(SoundScriptTest, ZeroDurationNotesAreNotAdded) {
    // These lines are well formed, so the reader succeeds and merely leaves the notes out.
    const auto sound = Read("tone\n5, 1, 0\nnoise\np,1, 1, 0\n");
    ASSERT_TRUE(sound);
    EXPECT_TRUE(sound->Tracks[0].Notes.empty());
    EXPECT_TRUE(sound->Tracks[3].Notes.empty());
}

} // namespace
} // namespace halvex
