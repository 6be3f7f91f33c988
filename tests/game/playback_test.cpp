// Playback: the media commands a sound sends, its errors, completion through the notice queue,
// and real player processes started, completed and stopped.

#include <gtest/gtest.h>

#include <chrono>
#include <dirent.h>
#include <fstream>
#include <functional>
#include <poll.h>
#include <set>
#include <sstream>
#include <unistd.h>

#include "base/file_helpers.h"
#include "halvex/game.h"
#include "halvex/sound.h"
#include "platform/media.h"
#include "storage/resource_impl.h"
#include "support/test_support.h"

namespace halvex {
namespace {

using platform::MediaCommand;

// Records the command texts and answers with the results a test sets.
class RecordingDevice : public platform::MediaDevice {
public:
    // The log is shared because SetMediaDevice takes ownership of the device: the fixture keeps
    // its own pointer, through which it reads the commands and changes the results while the
    // device is in use. A result of 0 means success.
    struct Log {
        std::vector<std::string> Commands;
        uint32_t OpenResult = 0;
        uint32_t PlayResult = 0;
        uint32_t LastTag = 0;
        std::string LastFile;
    };
    explicit RecordingDevice(std::shared_ptr<Log> log) : log_(std::move(log)) {}
    // The text is logged before the result is chosen, so a command answered with an error is
    // recorded too.
    uint32_t Execute(const MediaCommand &Command, uint32_t Tag) override {
        log_->Commands.push_back(Command.Text);
        if (Command.Kind == MediaCommand::Open) {
            log_->LastFile = Command.File;
            return log_->OpenResult;
        }
        if (Command.Kind == MediaCommand::Play) {
            log_->LastTag = Tag;
            return log_->PlayResult;
        }
        return 0;
    }

private:
    std::shared_ptr<Log> log_;
};

struct CompletionListener : AGISoundEventsListener {
    std::vector<bool> Results;
    // Runs inside SoundComplete after the result is stored, which lets a test call back into the
    // library while the completion is still being delivered.
    std::function<void()> During;
    void SoundComplete(bool &NoError) override {
        Results.push_back(NoError);
        if (During)
            During();
    }
};

// StopSound ends whichever sound plays, so a throwaway object is enough to stop what a test left
// running. The loop then dispatches until nothing is handled, so that no waiting notice reaches
// the next test.
void StopAnyPlayback() {
    AGISound sound;
    sound.StopSound();
    while (DispatchSoundEvents() > 0) {
    }
}

class PlaybackTest : public ::testing::Test {
protected:
    void SetUp() override {
        log = std::make_shared<RecordingDevice::Log>();
        platform::SetMediaDevice(std::make_unique<RecordingDevice>(log));
        sound = std::make_shared<AGISound>();
        sound->Track(0)->Notes()->Add(254, 30, 3);
        listener = std::make_shared<CompletionListener>();
        sound->AddSoundCompleteListener(listener);
    }
    // The playback is stopped while the recording device is still installed; replacing the device
    // first would send the closing command elsewhere.
    void TearDown() override {
        StopAnyPlayback();
        platform::SetMediaDevice(nullptr);
    }
    // Queues a notice that takes effect at the next DispatchSoundEvents. Tag 0 stands for the last
    // play command's tag; another value imitates a notice from an earlier or unknown playback.
    void Post(bool success, uint32_t tag = 0) {
        platform::PostMediaNotice({tag ? tag : log->LastTag, success});
    }

    std::shared_ptr<RecordingDevice::Log> log;
    std::shared_ptr<AGISound> sound;
    std::shared_ptr<CompletionListener> listener;
};

TEST_F(PlaybackTest, PlayOpensTheMidiFileUnderTheIDWithBlanksReplaced) {
    sound->ID("my  bell");
    sound->PlaySound();
    ASSERT_EQ(log->Commands.size(), 2u);
    // Each blank becomes one underscore, so the two blanks in the ID give two in the alias. A
    // blank left in would split the alias, and the parser refuses texts such as "play a b notify".
    EXPECT_EQ(log->Commands[0], "open " + log->LastFile + " type sequencer alias my__bell");
    EXPECT_EQ(log->Commands[1], "play my__bell notify");
    EXPECT_EQ(test::ReadFileBytes(log->LastFile), sound->MIDIData());
    EXPECT_EQ(log->LastFile.find(' '), std::string::npos);
}

TEST_F(PlaybackTest, SampledSoundsOpenAsWaveAudio) {
    test::TempDir dir;
    std::vector<uint8_t> pcm(60, 0x80);
    pcm[0] = 1;
    pcm[1] = 0;
    test::WriteFileBytes(dir.path() / "pcm.snd", pcm);
    auto sampled = std::make_shared<AGISound>();
    sampled->ID("pcm.snd");
    ImplOf(*sampled->Resource()).ResFile(dir.dir() + "pcm.snd");
    // A new sound counts as loaded with its default bytes, so it is unloaded here to make the Load
    // below read the file just named.
    ImplOf(*sampled->Resource()).Unload();
    sampled->Load();
    ASSERT_EQ(sampled->SndFormat(), 2);
    sampled->PlaySound();
    EXPECT_NE(log->Commands[0].find(" type waveaudio alias pcm.snd"), std::string::npos);
}

TEST_F(PlaybackTest, CompletionRaisesSoundCompleteWithTheNoticeResultAndCleansUp) {
    // The second round also shows that a finished playback frees the device: PlaySound would
    // otherwise raise 629.
    for (bool success : {true, false}) {
        log->Commands.clear();
        sound->PlaySound();
        const std::string file = log->LastFile;
        Post(success);
        EXPECT_EQ(DispatchSoundEvents(), 1);
        ASSERT_FALSE(listener->Results.empty());
        EXPECT_EQ(listener->Results.back(), success);
        EXPECT_EQ(log->Commands.back(), "close all");
        EXPECT_FALSE(std::filesystem::exists(file)) << "the played file is removed";
    }
    sound->PlaySound(); // idle again
}

TEST_F(PlaybackTest, ASecondPlayWhileOnePlaysIsRefused) {
    sound->PlaySound();
    auto other = std::make_shared<AGISound>();
    // The playing sound and an unrelated one are refused alike, because the limit holds for the
    // process and not for one object.
    for (auto *target : {sound.get(), other.get()}) {
        try {
            target->PlaySound();
            ADD_FAILURE();
        } catch (const AGIError &e) {
            EXPECT_EQ(e.Number(), LibErrorNumber(629));
            EXPECT_EQ(e.Source(), "HALVEX.agiSound");
            EXPECT_EQ(e.Description(),
                      "Can't play this sound because another sound is already playing.");
        }
    }
}

TEST_F(PlaybackTest, PlayFromInsideTheCompletionHandlerIsRefused) {
    int32_t during = 0;
    // The playback still counts as running while its completion is delivered, so a plain PlaySound
    // is refused here. The number is carried out in a local and checked after the dispatch.
    listener->During = [&] {
        try {
            sound->PlaySound();
        } catch (const AGIError &e) {
            during = e.Number();
        }
    };
    sound->PlaySound();
    Post(true);
    DispatchSoundEvents();
    EXPECT_EQ(during, LibErrorNumber(629));
    listener->During = nullptr;
    sound->PlaySound();
}

TEST_F(PlaybackTest, APlaybackRestartedByTheCompletionHandlerGoesOn) {
    bool restarted = false;
    // StopSound comes first because PlaySound alone is refused inside the handler. The flag keeps
    // the second completion from restarting again, and it is set last, so it is true only if
    // PlaySound did not throw.
    listener->During = [&] {
        if (restarted)
            return;
        sound->StopSound();
        sound->PlaySound();
        restarted = true;
    };
    sound->PlaySound();
    Post(true);
    EXPECT_EQ(DispatchSoundEvents(), 1);
    ASSERT_TRUE(restarted);
    // The refusal proves that the cleanup after the handler left the new playback alone, although
    // it began while the old one was being completed.
    HALVEX_EXPECT_AGI_ERROR(sound->PlaySound(), LibErrorNumber(629));
    const std::string file = log->LastFile;
    EXPECT_TRUE(std::filesystem::exists(file));
    Post(false);
    EXPECT_EQ(DispatchSoundEvents(), 1);
    EXPECT_EQ(listener->Results, (std::vector<bool>{true, false}));
    EXPECT_FALSE(std::filesystem::exists(file));
}

TEST_F(PlaybackTest, AFailedOpenRaises678WithTheDeviceText) {
    log->OpenResult = platform::kMediaNoMidiPlayer;
    try {
        sound->PlaySound();
        ADD_FAILURE();
    } catch (const AGIError &e) {
        EXPECT_EQ(e.Number(), LibErrorNumber(678));
        EXPECT_EQ(e.Source(), "SndSubclass");
        EXPECT_EQ(e.Description(), "no MIDI player found: install fluidsynth or timidity");
    }
    // After a failed open no play command follows, and no "close all" either, but the temporary
    // file is still removed.
    EXPECT_EQ(log->Commands.size(), 1u);
    EXPECT_FALSE(std::filesystem::exists(log->LastFile));
    // Playing again without an error shows that the failed attempt did not stay marked as the
    // current playback.
    log->OpenResult = 0;
    sound->PlaySound();
}

TEST_F(PlaybackTest, AFailedPlayRaises628AndClosesEverything) {
    log->PlayResult = platform::kMediaStartFailed;
    try {
        sound->PlaySound();
        ADD_FAILURE();
    } catch (const AGIError &e) {
        EXPECT_EQ(e.Number(), LibErrorNumber(628));
        EXPECT_EQ(e.Source(), "SndSubclass");
        EXPECT_EQ(e.Description(),
                  "PlaySound error: " + platform::MediaErrorString(platform::kMediaStartFailed));
    }
    // Unlike after a failed open, the device has something open at this point, so the failure path
    // must close it as well as remove the file.
    EXPECT_EQ(log->Commands.back(), "close all");
    EXPECT_FALSE(std::filesystem::exists(log->LastFile));
    log->PlayResult = 0;
    sound->PlaySound();
}

TEST_F(PlaybackTest, StopSoundEndsWhicheverSoundPlaysWithoutAnEvent) {
    auto other = std::make_shared<AGISound>();
    other->StopSound();
    EXPECT_TRUE(log->Commands.empty()) << "nothing playing: nothing sent";
    sound->PlaySound();
    const std::string file = log->LastFile;
    other->StopSound();
    EXPECT_EQ(log->Commands.back(), "close all");
    EXPECT_FALSE(std::filesystem::exists(file));
    Post(true);
    // The returned number counts notices handled, not events raised: the stale notice gives 1
    // while the listener hears nothing.
    EXPECT_EQ(DispatchSoundEvents(), 1);
    EXPECT_TRUE(listener->Results.empty()) << "the stopped playback's notice is dropped";
    other->PlaySound();
}

TEST_F(PlaybackTest, OnlyTheCurrentPlaybacksNoticeEndsIt) {
    sound->PlaySound();
    // Saved now because the next play command overwrites LastTag. The late notice of a stopped
    // playback must not end the one that follows it.
    const uint32_t first = log->LastTag;
    sound->StopSound();
    sound->PlaySound();
    Post(true, first);
    DispatchSoundEvents();
    EXPECT_TRUE(listener->Results.empty());
    HALVEX_EXPECT_AGI_ERROR(sound->PlaySound(), LibErrorNumber(629));
    Post(false);
    DispatchSoundEvents();
    EXPECT_EQ(listener->Results, std::vector<bool>{false});
}

TEST_F(PlaybackTest, ANoticeWithNothingPlayingRaisesNothing) {
    Post(true, 12345);
    EXPECT_EQ(DispatchSoundEvents(), 1);
    EXPECT_TRUE(listener->Results.empty());
    EXPECT_TRUE(log->Commands.empty());
    EXPECT_EQ(DispatchSoundEvents(), 0);
}

TEST_F(PlaybackTest, UnloadedSoundsRefusePlayAndStop) {
    // The loaded check comes before the question whether anything plays: a loaded sound's
    // StopSound is silent when idle, while an unloaded one raises 563.
    sound->Unload();
    HALVEX_EXPECT_AGI_ERROR(sound->PlaySound(), LibErrorNumber(563));
    HALVEX_EXPECT_AGI_ERROR(sound->StopSound(), LibErrorNumber(563));
}

TEST_F(PlaybackTest, ThePlayingSoundStaysAliveUntilItsEnd) {
    std::weak_ptr<AGISound> weak = sound;
    sound->PlaySound();
    // The test now holds only the weak pointer, so the sound lives on because the playback owns
    // it. That ownership must last until SoundComplete has been raised and be dropped afterwards.
    sound.reset();
    EXPECT_FALSE(weak.expired());
    Post(true);
    DispatchSoundEvents();
    EXPECT_EQ(listener->Results, std::vector<bool>{true});
    EXPECT_TRUE(weak.expired());
}

TEST_F(PlaybackTest, TheNoticeDescriptorIsReadableWhileNoticesWait) {
    const int fd = SoundEventsFD();
    ASSERT_GE(fd, 0);
    pollfd p{fd, POLLIN, 0};
    // With a timeout of 0, poll only reports the present state: 0 for nothing waiting, 1 for
    // readable. The notice posted next matches no playback, yet it must wake a waiting caller
    // until it is dispatched.
    EXPECT_EQ(poll(&p, 1, 0), 0);
    Post(true, 99);
    EXPECT_EQ(poll(&p, 1, 0), 1);
    DispatchSoundEvents();
    EXPECT_EQ(poll(&p, 1, 0), 0);
}

TEST(MediaCommandTest, ParsesTheThreeCommands) {
    // The file name runs up to the word "type", so a blank inside it is kept.
    auto open = platform::ParseMediaCommand("open /tmp/a b.mid type sequencer alias x_y");
    ASSERT_TRUE(open);
    EXPECT_EQ(open->Kind, MediaCommand::Open);
    EXPECT_EQ(open->File, "/tmp/a b.mid");
    EXPECT_EQ(open->Type, "sequencer");
    EXPECT_EQ(open->Alias, "x_y");
    auto play = platform::ParseMediaCommand("play x_y notify");
    ASSERT_TRUE(play);
    EXPECT_EQ(play->Kind, MediaCommand::Play);
    EXPECT_EQ(play->Alias, "x_y");
    EXPECT_EQ(platform::ParseMediaCommand("close all")->Kind, MediaCommand::CloseAll);
    // Refused are missing parts, unknown verbs, an alias of two words, and an empty name, which
    // shows up as two blanks in a row.
    for (const char *bad : {"", "stop x", "open f type sequencer", "open f alias a", "play  notify",
                            "play a b notify", "open  type t alias a"})
        EXPECT_FALSE(platform::ParseMediaCommand(bad)) << bad;
    EXPECT_EQ(platform::SendMediaString("eject all"), platform::kMediaUnknownCommand);
}

TEST(MediaCommandTest, PlayerResolutionTakesTheFirstUsableCandidate) {
    test::TempDir dir;
    const std::string font = dir.dir() + "gm.sf2";
    test::WriteFileText(font, "x");
    // The first program does not exist, the second needs a sound font and the third needs only the
    // file. With gm.sf2 present the second wins and its placeholders are filled in; with a missing
    // font it is passed over and "true" is chosen.
    const std::vector<std::vector<std::string>> candidates = {
        {"no-such-player-here", "{file}"},
        {"sh", "-c", "x", "{soundfont}", "{file}"},
        {"true", "{file}"}};
    EXPECT_EQ(platform::ResolvePlayer(candidates, {font}, "/t/s.mid"),
              (std::vector<std::string>{"sh", "-c", "x", font, "/t/s.mid"}));
    EXPECT_EQ(platform::ResolvePlayer(candidates, {dir.dir() + "none.sf2"}, "/t/s.mid"),
              (std::vector<std::string>{"true", "/t/s.mid"}));
    EXPECT_TRUE(platform::ResolvePlayer({{"no-such-player-here"}}, {}, "f").empty());
}

// Real player processes through the default device, with stand-in programs.
class PlayerProcessTest : public ::testing::Test {
protected:
    // The player settings outlast the fixture, so they are saved here and put back in TearDown
    // once the playback has been stopped.
    void SetUp() override {
        saved = SoundPlayers();
        platform::SetMediaDevice(nullptr);
        sound = std::make_shared<AGISound>();
        sound->Track(0)->Notes()->Add(254, 30, 3);
        listener = std::make_shared<CompletionListener>();
        sound->AddSoundCompleteListener(listener);
    }
    void TearDown() override {
        StopAnyPlayback();
        SoundPlayers(saved);
    }
    // Starts from the saved settings and replaces the whole list of MIDI players, so repeated
    // calls do not add up and the sound fonts stay as they were.
    void UsePlayer(std::vector<std::string> argv) {
        SoundPlayerSettings settings = saved;
        settings.MidiPlayers = {std::move(argv)};
        SoundPlayers(settings);
    }
    // Waits on the notice descriptor and dispatches until an event arrives or time runs out.
    bool WaitForCompletion(int seconds) {
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
        while (std::chrono::steady_clock::now() < end) {
            pollfd p{SoundEventsFD(), POLLIN, 0};
            // The wait is cut into steps of 100 ms so that the deadline is checked even when no
            // notice arrives. Results must be empty on entry, or an older event would end the wait
            // at once.
            poll(&p, 1, 100);
            DispatchSoundEvents();
            if (!listener->Results.empty())
                return true;
        }
        return false;
    }
    SoundPlayerSettings saved;
    std::shared_ptr<AGISound> sound;
    std::shared_ptr<CompletionListener> listener;
};

// Children of this process that have ended but were not reaped.
int Zombies() {
    int count = 0;
    DIR *proc = opendir("/proc");
    if (!proc)
        return 0;
    const std::string self = std::to_string(getpid());
    while (dirent *entry = readdir(proc)) {
        std::ifstream stat(std::string("/proc/") + entry->d_name + "/stat");
        std::string line;
        if (!std::getline(stat, line))
            continue;
        // The program name stands in parentheses and may itself hold blanks or a ")", so the
        // fields are counted from the last one. For "12 (a) b) Z 7" the text two characters
        // further on gives state Z and parent 7.
        const auto close = line.rfind(')');
        // The "." entry leads to the system-wide /proc/stat, which can be read but has no
        // parenthesis, so it is skipped here.
        if (close == std::string::npos)
            continue;
        std::istringstream rest(line.substr(close + 2));
        std::string state, ppid;
        rest >> state >> ppid;
        if (state == "Z" && ppid == self)
            ++count;
    }
    closedir(proc);
    return count;
}

TEST_F(PlayerProcessTest, AFinishedPlayerCompletesWithItsExitStatus) {
    for (const auto &[program, expected] :
         std::vector<std::pair<std::string, bool>>{{"true", true}, {"false", false}}) {
        listener->Results.clear();
        UsePlayer({program});
        sound->PlaySound();
        ASSERT_TRUE(WaitForCompletion(10)) << program;
        EXPECT_EQ(listener->Results, std::vector<bool>{expected}) << program;
        // Once the completion has been delivered, the child must already have been waited for.
        EXPECT_EQ(Zombies(), 0);
    }
}

// The library's temporary files that exist now.
std::set<std::string> TempFiles() {
    std::set<std::string> files;
    // A search that may start no later than position 0 can match only there, so the rfind below
    // tests whether the name begins with "AGI".
    for (const auto &entry : std::filesystem::directory_iterator(GetTempFileDir()))
        if (entry.path().filename().string().rfind("AGI", 0) == 0)
            files.insert(entry.path().string());
    return files;
}

TEST_F(PlayerProcessTest, StopSoundEndsAndReapsARunningPlayerAndRemovesItsFile) {
    UsePlayer({"sleep", "5"});
    // A note no other test process plays, so that the played file is told by its bytes.
    sound->Track(0)->Notes()->Add(100, static_cast<int32_t>(getpid() % 60000) + 1, 0);
    const auto image = sound->MIDIData();
    // Taken before PlaySound so that new files stand out. Other processes may write to the same
    // directory, so a new name alone is not enough and the bytes are compared too.
    const auto before = TempFiles();
    const auto start = std::chrono::steady_clock::now();
    sound->PlaySound();
    std::vector<std::string> added;
    for (const auto &file : TempFiles())
        if (!before.count(file) && test::ReadFileBytes(file) == image)
            added.push_back(file);
    ASSERT_EQ(added.size(), 1u);
    DispatchSoundEvents();
    EXPECT_TRUE(listener->Results.empty()) << "still playing";
    sound->StopSound();
    EXPECT_FALSE(std::filesystem::exists(added[0]));
    EXPECT_EQ(Zombies(), 0);
    // The player would sleep for 5 seconds, so staying below 4 shows that StopSound ended it
    // instead of waiting it out.
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(4));
    DispatchSoundEvents();
    EXPECT_TRUE(listener->Results.empty());
}

TEST_F(PlayerProcessTest, NoPlayerFoundMakesPlayFailWithAClearText) {
    UsePlayer({"no-such-player-here", "{file}"});
    try {
        sound->PlaySound();
        ADD_FAILURE();
    } catch (const AGIError &e) {
        EXPECT_EQ(e.Number(), LibErrorNumber(678));
        EXPECT_EQ(e.Description(), "no MIDI player found: install fluidsynth or timidity");
    }
}

// A rendering player from the default list, with its option to write a file instead of playing.
std::vector<std::string> RenderingPlayer(const SoundPlayerSettings &settings,
                                         const std::string &out) {
    // Only whether a command line comes back matters here, hence the empty file name. fluidsynth
    // is chosen only if a sound font is found as well; the returned placeholders are filled in
    // when the sound is played.
    if (!platform::ResolvePlayer({{"fluidsynth", "{soundfont}"}}, settings.SoundFonts, "").empty())
        return {"fluidsynth", "-ni", "-q", "-F", out, "{soundfont}", "{file}"};
    if (!platform::ResolvePlayer({{"timidity"}}, {}, "").empty())
        return {"timidity", "-q", "-Ow", "-o", out, "{file}"};
    return {};
}

TEST_F(PlayerProcessTest, ADemoquestSoundRendersToAudibleSamples) {
    test::TempDir temp;
    HALVEX_COPY_GAME_OR_SKIP("demoquest", temp.path());
    const std::string out = temp.dir() + "render.wav";
    auto argv = RenderingPlayer(saved, out);
    if (argv.empty())
        GTEST_SKIP() << "neither fluidsynth with a General MIDI sound font nor timidity is "
                        "installed: rendering not checked";
    UsePlayer(argv);
    {
        AGIGame game;
        try {
            game.OpenGameDIR(temp.dir());
        } catch (const AGIError &e) {
            // Error 636 is accepted and the test goes on with the game; another number fails it.
            ASSERT_EQ(e.Number(), LibErrorNumber(636)) << e.Description();
        }
        auto played = game.Sounds()->NewEnum().front();
        played->Load();
        played->AddSoundCompleteListener(listener);
        played->PlaySound();
        ASSERT_TRUE(WaitForCompletion(60));
        EXPECT_EQ(listener->Results, std::vector<bool>{true});
        game.CloseGame();
    }
    const auto wav = test::ReadFileBytes(out);
    ASSERT_GT(wav.size(), 44u);
    int loud = 0;
    for (size_t i = 44; i + 1 < wav.size(); i += 2) {
        // Two bytes make one signed sample, low byte first: 0xF5 0x01 is 501 and counts as loud,
        // 0x0B 0xFE is -501 and does too. An odd last byte is left unread.
        const auto sample = static_cast<int16_t>(wav[i] | wav[i + 1] << 8);
        if (sample > 500 || sample < -500)
            ++loud;
    }
    EXPECT_GT(loud, 100) << "the rendered audio is silent";
}

} // namespace
} // namespace halvex
