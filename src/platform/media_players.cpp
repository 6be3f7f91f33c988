// The default media device and the choice of player programs.

#include "platform/media_players.h"

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <spawn.h>
#include <sys/epoll.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

extern char **environ;

namespace halvex::platform {
namespace {

const char *const kFilePlaceholder = "{file}";
const char *const kSoundFontPlaceholder = "{soundfont}";

bool IsExecutable(const std::string &path) {
    return access(path.c_str(), X_OK) == 0;
}

// A name holding a slash is tested as a path; other names are tried in each PATH directory in
// turn. Empty PATH entries are skipped, so they do not stand for the current directory here.
bool ProgramFound(const std::string &program) {
    if (program.empty())
        return false;
    if (program.find('/') != std::string::npos)
        return IsExecutable(program);
    const char *path = std::getenv("PATH");
    std::string_view dirs = path ? path : "/usr/local/bin:/usr/bin:/bin";
    while (true) {
        const size_t colon = dirs.find(':');
        std::string dir(dirs.substr(0, colon));
        if (!dir.empty() && IsExecutable(dir + "/" + program))
            return true;
        if (colon == std::string_view::npos)
            return false;
        // With "/a:/b" the colon is at 2, so three characters go and "/b" is left; the next pass
        // finds no colon and is the last.
        dirs.remove_prefix(colon + 1);
    }
}

void ReplaceAll(std::string &text, const std::string &from, const std::string &to) {
    // The search resumes behind the inserted text, so a replacement that itself contains the
    // placeholder is not expanded again and cannot loop forever.
    for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
}

// Open stores a ready argument vector under an alias, Play starts it as a child process, and
// CollectNotices reaps children that have ended. A Pid above 0 marks a child not yet reaped; every
// path that reaps one sets it back to -1 and drops its descriptor from the epoll set.
class PlayerDevice final : public MediaDevice {
public:
    PlayerDevice() : epoll_(epoll_create1(EPOLL_CLOEXEC)) {}
    ~PlayerDevice() override {
        CloseAll();
        if (epoll_ >= 0)
            close(epoll_);
    }
    PlayerDevice(const PlayerDevice &) = delete;
    PlayerDevice &operator=(const PlayerDevice &) = delete;

    uint32_t Execute(const MediaCommand &Command, uint32_t Tag) override {
        switch (Command.Kind) {
        case MediaCommand::Open:
            return Open(Command);
        case MediaCommand::Play:
            return Play(Command, Tag);
        case MediaCommand::CloseAll:
            CloseAll();
            return kMediaOK;
        }
        return kMediaUnknownCommand;
    }

    void CollectNotices(std::vector<MediaNotice> &Out) override {
        for (auto &device : devices_) {
            if (device.Pid <= 0)
                continue;
            int status = 0;
            // WNOHANG keeps this from blocking: the result is 0 while the player still runs, and
            // the entry is then left for a later call.
            if (waitpid(device.Pid, &status, WNOHANG) != device.Pid)
                continue;
            device.Pid = -1;
            // A process descriptor stays readable once its process has ended, so leaving it in the
            // set would keep ReadyFD signalled.
            StopWatching(device);
            // Only a normal exit with status 0 counts as success; a player ended by a signal is
            // reported as failed.
            if (device.Notify)
                Out.push_back({device.Tag, WIFEXITED(status) && WEXITSTATUS(status) == 0});
        }
    }

    int ReadyFD() const override { return epoll_; }

private:
    struct OpenDevice {
        std::string Alias;
        std::vector<std::string> Argv;
        pid_t Pid = -1;
        // Can be -1 while a player runs, when no descriptor could be had; its end is then found
        // only when CollectNotices is called.
        int PidFD = -1;
        uint32_t Tag = 0;
        bool Notify = false;
    };

    uint32_t Open(const MediaCommand &Command) {
        const bool midi = Command.Type == "sequencer";
        if (!midi && Command.Type != "waveaudio")
            return kMediaUnknownType;
        for (const auto &device : devices_)
            if (device.Alias == Command.Alias)
                return kMediaAliasInUse;
        if (access(Command.File.c_str(), R_OK) != 0)
            return kMediaFileMissing;
        // The player settings have their own lock, so they can be read here while SendMediaString
        // holds the layer's lock. The choice is made at open: settings changed later do not affect
        // this alias.
        const MediaPlayers players = CurrentMediaPlayers();
        auto argv =
            ResolvePlayer(midi ? players.Midi : players.Wav, players.SoundFonts, Command.File);
        if (argv.empty())
            return midi ? kMediaNoMidiPlayer : kMediaNoWavPlayer;
        devices_.push_back({Command.Alias, std::move(argv)});
        return kMediaOK;
    }

    uint32_t Play(const MediaCommand &Command, uint32_t Tag) {
        OpenDevice *device = nullptr;
        for (auto &open : devices_)
            if (open.Alias == Command.Alias)
                device = &open;
        if (!device)
            return kMediaNotOpen;
        // Playing an alias again kills the run still going. That run is reaped here, so
        // CollectNotices never reports its end.
        if (device->Pid > 0)
            Stop(*device);
        // The pointers lead into the strings of device->Argv, which must stay unchanged until the
        // spawn; the null entry ends the list.
        std::vector<char *> argv;
        for (auto &arg : device->Argv)
            argv.push_back(arg.data());
        argv.push_back(nullptr);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
        posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
        posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
        pid_t pid = -1;
        const int rc = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ);
        posix_spawn_file_actions_destroy(&actions);
        // posix_spawnp returns its error number directly. On failure the alias stays open with no
        // child recorded, so it can be played again.
        if (rc != 0)
            return kMediaStartFailed;
        device->Pid = pid;
        device->Tag = Tag;
        device->Notify = Command.Notify;
        // The child has not been reaped yet, so its pid cannot have passed to another process,
        // even if the player has already ended.
        device->PidFD = static_cast<int>(syscall(SYS_pidfd_open, pid, 0));
        if (device->PidFD >= 0 && epoll_ >= 0) {
            epoll_event ev{};
            ev.events = EPOLLIN;
            ev.data.fd = device->PidFD;
            epoll_ctl(epoll_, EPOLL_CTL_ADD, device->PidFD, &ev);
        }
        return kMediaOK;
    }

    void StopWatching(OpenDevice &device) {
        if (device.PidFD < 0)
            return;
        if (epoll_ >= 0)
            epoll_ctl(epoll_, EPOLL_CTL_DEL, device.PidFD, nullptr);
        close(device.PidFD);
        device.PidFD = -1;
    }

    // Ends a running player and reaps it, so that no zombie remains.
    void Stop(OpenDevice &device) {
        if (device.Pid > 0) {
            kill(device.Pid, SIGKILL);
            int status = 0;
            // A signal can interrupt the wait, so it is repeated; SIGKILL cannot be caught or
            // ignored by the player.
            while (waitpid(device.Pid, &status, 0) < 0 && errno == EINTR) {
            }
            device.Pid = -1;
        }
        StopWatching(device);
    }

    void CloseAll() {
        for (auto &device : devices_)
            Stop(device);
        devices_.clear();
    }

    int epoll_;
    std::vector<OpenDevice> devices_;
};

} // namespace

MediaPlayers DefaultMediaPlayers() {
    MediaPlayers players;
    // Only this entry needs a sound font; when none is readable, ResolvePlayer passes over it and
    // tries timidity.
    players.Midi = {{"fluidsynth", "-i", "-n", "-q", kSoundFontPlaceholder, kFilePlaceholder},
                    {"timidity", "-q", kFilePlaceholder}};
    players.Wav = {{"pw-play", kFilePlaceholder},
                   {"paplay", kFilePlaceholder},
                   {"aplay", "-q", kFilePlaceholder}};
    players.SoundFonts = {
        "/usr/share/sounds/sf2/FluidR3_GM.sf2", "/usr/share/sounds/sf2/default-GM.sf2",
        "/usr/share/soundfonts/default.sf2", "/usr/share/soundfonts/FluidR3_GM.sf2"};
    return players;
}

// Candidates are tried in order, and one is passed over when its program is not found or it asks
// for a sound font and none is readable. File is put in as part of a single argument, so blanks in
// it do not split it.
std::vector<std::string> ResolvePlayer(const std::vector<std::vector<std::string>> &Candidates,
                                       const std::vector<std::string> &SoundFonts,
                                       const std::string &File) {
    std::string soundFont;
    for (const auto &font : SoundFonts)
        if (access(font.c_str(), R_OK) == 0) {
            soundFont = font;
            break;
        }
    for (const auto &candidate : Candidates) {
        if (candidate.empty() || !ProgramFound(candidate[0]))
            continue;
        std::vector<std::string> argv = candidate;
        bool usable = true;
        for (auto &arg : argv) {
            if (arg.find(kSoundFontPlaceholder) != std::string::npos) {
                if (soundFont.empty())
                    usable = false;
                ReplaceAll(arg, kSoundFontPlaceholder, soundFont);
            }
            ReplaceAll(arg, kFilePlaceholder, File);
        }
        if (usable)
            return argv;
    }
    return {};
}

std::unique_ptr<MediaDevice> MakePlayerDevice() {
    return std::make_unique<PlayerDevice>();
}

} // namespace halvex::platform
