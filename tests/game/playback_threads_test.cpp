// Playback with games on several threads: one sound plays at a time in the process, and only the
// thread that started it stops it, ends it with its games or receives its SoundComplete.

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <map>
#include <mutex>
#include <poll.h>
#include <stdexcept>
#include <thread>
#include <vector>

#include "halvex/game.h"
#include "halvex/sound.h"
#include "platform/media.h"
#include "support/test_support.h"

namespace halvex {
namespace {

using platform::MediaCommand;

// Accepts every command, remembers each thread's last played tag and ends a playback when a
// test says so, as the default device does when a player exits.
class ThreadedDevice : public platform::MediaDevice {
public:
    struct Log {
        // Library calls reach the device on the thread that makes them, so the containers below
        // are guarded whenever several threads may be running.
        std::mutex Lock;
        std::vector<std::string> Commands;
        std::map<std::thread::id, uint32_t> Tags;
        std::vector<platform::MediaNotice> Ended;
    };
    explicit ThreadedDevice(std::shared_ptr<Log> log) : log_(std::move(log)) {}
    uint32_t Execute(const MediaCommand &Command, uint32_t Tag) override {
        std::lock_guard guard(log_->Lock);
        log_->Commands.push_back(Command.Text);
        if (Command.Kind == MediaCommand::Play)
            log_->Tags[std::this_thread::get_id()] = Tag;
        return 0;
    }
    void CollectNotices(std::vector<platform::MediaNotice> &Out) override {
        std::lock_guard guard(log_->Lock);
        // Appends to what the caller has already gathered, then clears the list, so an end is
        // handed over once, to whichever thread collects first.
        Out.insert(Out.end(), log_->Ended.begin(), log_->Ended.end());
        log_->Ended.clear();
    }

private:
    std::shared_ptr<Log> log_;
};

// Ends the calling thread's last playback at the device.
void EndMyPlayback(ThreadedDevice::Log &log, bool success) {
    // The calling thread must have played at least once, because at() throws for a thread without
    // a tag.
    std::lock_guard guard(log.Lock);
    log.Ended.push_back({log.Tags.at(std::this_thread::get_id()), success});
}

size_t CommandCount(ThreadedDevice::Log &log) {
    std::lock_guard guard(log.Lock);
    return log.Commands.size();
}

// Results and Threads grow together, one entry per event. There is no lock, since a recorder
// expects its events on the one thread that started the sound.
struct ThreadRecorder : AGISoundEventsListener {
    std::vector<bool> Results;
    std::vector<std::thread::id> Threads;
    std::function<void()> During;
    void SoundComplete(bool &NoError) override {
        Results.push_back(NoError);
        Threads.push_back(std::this_thread::get_id());
        if (During)
            During();
    }
};

std::shared_ptr<AGISound> NewSound(const std::shared_ptr<ThreadRecorder> &listener) {
    auto sound = std::make_shared<AGISound>();
    sound->Track(0)->Notes()->Add(254, 30, 3);
    sound->AddSoundCompleteListener(listener);
    return sound;
}

bool Readable(int fd) {
    pollfd p{fd, POLLIN, 0};
    return poll(&p, 1, 0) == 1;
}

class PlaybackThreadsTest : public ::testing::Test {
protected:
    void SetUp() override { platform::SetMediaDevice(std::make_unique<ThreadedDevice>(log)); }
    void TearDown() override { platform::SetMediaDevice(nullptr); }

    std::shared_ptr<ThreadedDevice::Log> log = std::make_shared<ThreadedDevice::Log>();
};

TEST_F(PlaybackThreadsTest, AnotherThreadNeitherStopsNorEndsNorCompletesThePlayback) {
    auto listener = std::make_shared<ThreadRecorder>();
    auto sound = NewSound(listener);
    sound->PlaySound();
    const size_t sent = CommandCount(*log);
    // Read here because the other thread has to end this thread's playback and has no tag of its
    // own in the map.
    const uint32_t tag = log->Tags.at(std::this_thread::get_id());

    // The starting values are ones the checks below reject, so an assignment that was skipped
    // shows up as a failure.
    int32_t refused = 0;
    int32_t handledThere = -1;
    bool readableThere = true;
    auto otherListener = std::make_shared<ThreadRecorder>();
    std::thread other([&] {
        AGIGame game;
        auto otherSound = NewSound(otherListener);
        try {
            otherSound->PlaySound();
        } catch (const AGIError &e) {
            refused = e.Number();
        }
        otherSound->StopSound();
        // The player ends; this thread notices it first.
        {
            std::lock_guard guard(log->Lock);
            log->Ended.push_back({tag, true});
        }
        // This call may take the notice from the device, but it counts 0 because the playback
        // belongs to the other thread. The notice must be kept for that thread, whose own dispatch
        // later returns 1.
        handledThere = DispatchSoundEvents();
        readableThere = Readable(SoundEventsFD());
    }); // the other thread's game and its sound collection end here
    other.join();

    EXPECT_EQ(refused, LibErrorNumber(629));
    EXPECT_EQ(handledThere, 0);
    EXPECT_FALSE(readableThere);
    EXPECT_TRUE(otherListener->Results.empty());
    EXPECT_EQ(CommandCount(*log), sent) << "nothing was stopped";
    EXPECT_TRUE(listener->Results.empty());
    // The player has ended, but the playback stays current until the thread that started it
    // dispatches the notice.
    HALVEX_EXPECT_AGI_ERROR(sound->PlaySound(), LibErrorNumber(629));

    EXPECT_TRUE(Readable(SoundEventsFD()));
    EXPECT_EQ(DispatchSoundEvents(), 1);
    EXPECT_EQ(listener->Results, std::vector<bool>{true});
    EXPECT_EQ(listener->Threads, std::vector<std::thread::id>{std::this_thread::get_id()});
    EXPECT_EQ(log->Commands.back(), "close all");
    sound->PlaySound(); // idle again
    sound->StopSound();
}

TEST_F(PlaybackThreadsTest, ThreadsTakeTurnsAtTheOnePlayback) {
    constexpr int kThreads = 3;
    constexpr int kTurns = 40;
    // Raised after a successful PlaySound and lowered before the playback is given up, so a thread
    // that finds it above 0 has overlapped another.
    std::atomic<int> playing{0};
    std::atomic<int> overlaps{0};
    struct Tally {
        int Played = 0;
        int Completed = 0;
        int ForeignEvents = 0;
        std::string Failure;
    };
    std::vector<Tally> tallies(kThreads);
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t)
        threads.emplace_back([&, t] {
            // The vector has its full size before the threads start, so each thread writes to its
            // own element and nothing is moved.
            Tally &tally = tallies[t];
            AGIGame game;
            auto listener = std::make_shared<ThreadRecorder>();
            // The handler runs while PlaySound is still refused, so the count drops before another
            // thread can start.
            listener->During = [&] { playing.fetch_sub(1); };
            auto sound = NewSound(listener);
            try {
                while (tally.Played < kTurns) {
                    try {
                        sound->PlaySound();
                    } catch (const AGIError &e) {
                        if (e.Number() != LibErrorNumber(629))
                            throw;
                        // Another thread plays: this thread's stop and dispatch leave it alone.
                        sound->StopSound();
                        DispatchSoundEvents();
                        std::this_thread::yield();
                        continue;
                    }
                    if (playing.fetch_add(1) != 0)
                        overlaps.fetch_add(1);
                    // Even turns are stopped and odd ones run to completion: 40 turns give 20 of
                    // each, hence the expected kTurns / 2.
                    if (++tally.Played % 2 == 0) {
                        // Lowered before StopSound, because another thread may start as soon as
                        // the stop is done and would otherwise count a false overlap.
                        playing.fetch_sub(1);
                        sound->StopSound();
                        continue;
                    }
                    EndMyPlayback(*log, true);
                    const size_t before = listener->Results.size();
                    // The deadline turns a lost event into a reported failure instead of an
                    // endless loop.
                    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(20);
                    while (listener->Results.size() == before &&
                           std::chrono::steady_clock::now() < end)
                        DispatchSoundEvents();
                    if (listener->Results.size() == before)
                        throw std::runtime_error("the playback's end never arrived");
                    ++tally.Completed;
                }
            } catch (const std::exception &e) {
                // An exception that left the thread function would end the whole process, so its
                // text is kept for the main thread to check.
                tally.Failure = e.what();
            }
            for (const auto &thread : listener->Threads)
                if (thread != std::this_thread::get_id())
                    ++tally.ForeignEvents;
            // Also counts results beyond the completed turns, such as an event raised for a
            // playback that was stopped: 21 results with 20 completions add 1.
            tally.ForeignEvents += static_cast<int>(listener->Results.size()) - tally.Completed;
        });
    for (auto &thread : threads)
        thread.join();

    EXPECT_EQ(overlaps.load(), 0);
    for (const Tally &tally : tallies) {
        EXPECT_EQ(tally.Failure, "");
        EXPECT_EQ(tally.Played, kTurns);
        EXPECT_EQ(tally.Completed, kTurns / 2);
        EXPECT_EQ(tally.ForeignEvents, 0);
    }
}

} // namespace
} // namespace halvex
