// The media command layer: parsing the command texts, their result texts, the current device and
// the notice queues of the threads.

#include "platform/media.h"

#include <deque>
#include <fcntl.h>
#include <map>
#include <mutex>
#include <sys/epoll.h>
#include <sys/eventfd.h>
#include <unistd.h>

#include "platform/media_players.h"

namespace halvex::platform {
namespace {

struct ResultText {
    uint32_t Code;
    const char *Text;
};
constexpr ResultText kResultTexts[] = {
    {kMediaOK, "The command completed."},
    {kMediaUnknownCommand, "The command is not one the media layer understands."},
    {kMediaUnknownType, "The device type is not known: use sequencer or waveaudio."},
    {kMediaAliasInUse, "The alias is already in use by an open device."},
    {kMediaNotOpen, "No device is open under that alias."},
    {kMediaFileMissing, "The file to play does not exist."},
    {kMediaNoMidiPlayer, "no MIDI player found: install fluidsynth or timidity"},
    {kMediaNoWavPlayer, "no WAV player found: install pw-play, paplay or aplay"},
    {kMediaStartFailed, "The player program could not be started."},
};

// Waits on a set of descriptors through one epoll descriptor.
class EpollSet {
public:
    EpollSet() : fd_(epoll_create1(EPOLL_CLOEXEC)) {}
    ~EpollSet() {
        if (fd_ >= 0)
            close(fd_);
    }
    EpollSet(const EpollSet &) = delete;
    EpollSet &operator=(const EpollSet &) = delete;

    int FD() const { return fd_; }
    void Watch(int fd) {
        if (fd_ < 0 || fd < 0)
            return;
        epoll_event ev{};
        ev.events = EPOLLIN;
        ev.data.fd = fd;
        epoll_ctl(fd_, EPOLL_CTL_ADD, fd, &ev);
    }
    void Unwatch(int fd) {
        if (fd_ >= 0 && fd >= 0)
            epoll_ctl(fd_, EPOLL_CTL_DEL, fd, nullptr);
    }

private:
    int fd_;
};

// One thread's notices. A notice goes to the thread that sent its "play ... notify", as a window
// message goes to the thread that owns the window, and that thread waits on its own descriptor:
// an epoll set holding an eventfd, signalled while notices are queued, and the device watch.
class NoticeQueue {
public:
    explicit NoticeQueue(int DeviceWatch) : event_(eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC)) {
        wakeup_.Watch(event_);
        wakeup_.Watch(DeviceWatch);
    }
    ~NoticeQueue() {
        if (event_ >= 0)
            close(event_);
    }
    NoticeQueue(const NoticeQueue &) = delete;
    NoticeQueue &operator=(const NoticeQueue &) = delete;

    int FD() const { return wakeup_.FD(); }
    void Push(MediaNotice Notice) {
        std::lock_guard guard(lock_);
        queue_.push_back(Notice);
        Signal(true);
    }
    std::optional<MediaNotice> Pop() {
        std::lock_guard guard(lock_);
        if (queue_.empty()) {
            Signal(false);
            return std::nullopt;
        }
        const MediaNotice notice = queue_.front();
        queue_.pop_front();
        if (queue_.empty())
            Signal(false);
        return notice;
    }

private:
    void Signal(bool pending) {
        if (event_ < 0)
            return;
        uint64_t value = 0;
        if (pending) {
            value = 1;
            (void)!write(event_, &value, sizeof value);
        } else {
            (void)!read(event_, &value, sizeof value);
        }
    }

    int event_;
    EpollSet wakeup_;
    std::mutex lock_;
    std::deque<MediaNotice> queue_;
};

// The one device of the process, shared by every thread under one lock.
struct MediaLayer {
    std::mutex Lock;
    std::unique_ptr<MediaDevice> Device;
    int DeviceFD = -1;
    // Holds the device's descriptor; every thread's wake-up set holds this one, so a device
    // replaced later is still watched.
    EpollSet DeviceWatch;
    // The thread queue that each notified playback's notice goes to, by tag.
    std::map<uint32_t, std::weak_ptr<NoticeQueue>> Waiting;
};

MediaLayer &Layer() {
    static MediaLayer layer;
    return layer;
}

// The player settings, apart from the device so that a device can read them while it runs.
struct PlayerSettings {
    std::mutex Lock;
    MediaPlayers Players = DefaultMediaPlayers();
};

PlayerSettings &Settings() {
    static PlayerSettings settings;
    return settings;
}

// The calling thread's queue, made on first use and closed when the thread ends.
const std::shared_ptr<NoticeQueue> &ThreadQueue() {
    thread_local const auto queue = std::make_shared<NoticeQueue>(Layer().DeviceWatch.FD());
    return queue;
}

// Replaces the device; the layer's lock must be held.
void ReplaceDevice(MediaLayer &layer, std::unique_ptr<MediaDevice> NewDevice) {
    if (layer.Device) {
        layer.Device->Execute(*ParseMediaCommand("close all"), 0);
        layer.DeviceWatch.Unwatch(layer.DeviceFD);
    }
    layer.Device = NewDevice ? std::move(NewDevice) : MakePlayerDevice();
    layer.DeviceFD = layer.Device->ReadyFD();
    layer.DeviceWatch.Watch(layer.DeviceFD);
    layer.Waiting.clear();
}

// The current device, the default one made on first use; the layer's lock must be held.
MediaDevice &Device(MediaLayer &layer) {
    if (!layer.Device)
        ReplaceDevice(layer, nullptr);
    return *layer.Device;
}

// Queues a notice for the thread that asked for it, or for the calling thread when no thread
// asked for its tag; the layer's lock must be held.
void Route(MediaLayer &layer, MediaNotice Notice) {
    const auto waiting = layer.Waiting.find(Notice.Tag);
    if (waiting == layer.Waiting.end()) {
        ThreadQueue()->Push(Notice);
        return;
    }
    if (const auto queue = waiting->second.lock())
        queue->Push(Notice);
    layer.Waiting.erase(waiting);
}

std::string_view Rest(std::string_view text, std::string_view word) {
    return text.substr(word.size());
}

} // namespace

std::optional<MediaCommand> ParseMediaCommand(std::string_view Text) {
    MediaCommand command;
    command.Text = std::string(Text);
    if (Text == "close all") {
        command.Kind = MediaCommand::CloseAll;
        return command;
    }
    if (Text.starts_with("play ") && Text.ends_with(" notify")) {
        auto alias = Rest(Text, "play ");
        alias.remove_suffix(std::string_view(" notify").size());
        if (alias.empty() || alias.find(' ') != std::string_view::npos)
            return std::nullopt;
        command.Kind = MediaCommand::Play;
        command.Alias = std::string(alias);
        command.Notify = true;
        return command;
    }
    if (!Text.starts_with("open "))
        return std::nullopt;
    const auto body = Rest(Text, "open ");
    const size_t aliasAt = body.rfind(" alias ");
    if (aliasAt == std::string_view::npos)
        return std::nullopt;
    const size_t typeAt = body.substr(0, aliasAt).rfind(" type ");
    if (typeAt == std::string_view::npos || typeAt == 0)
        return std::nullopt;
    command.Kind = MediaCommand::Open;
    command.File = std::string(body.substr(0, typeAt));
    command.Type = std::string(body.substr(typeAt + 6, aliasAt - typeAt - 6));
    command.Alias = std::string(body.substr(aliasAt + 7));
    if (command.Alias.empty() || command.Alias.find(' ') != std::string::npos ||
        command.Type.find(' ') != std::string::npos)
        return std::nullopt;
    return command;
}

std::string MediaErrorString(uint32_t Code) {
    for (const auto &entry : kResultTexts)
        if (entry.Code == Code)
            return entry.Text;
    return "Unknown media error " + std::to_string(Code) + ".";
}

uint32_t SendMediaString(std::string_view Command, uint32_t NotifyTag) {
    const auto command = ParseMediaCommand(Command);
    if (!command)
        return kMediaUnknownCommand;
    auto &layer = Layer();
    std::lock_guard guard(layer.Lock);
    const uint32_t result = Device(layer).Execute(*command, NotifyTag);
    if (command->Kind == MediaCommand::CloseAll)
        layer.Waiting.clear();
    else if (command->Kind == MediaCommand::Play && result == kMediaOK)
        layer.Waiting[NotifyTag] = ThreadQueue();
    return result;
}

void SetMediaDevice(std::unique_ptr<MediaDevice> NewDevice) {
    auto &layer = Layer();
    std::lock_guard guard(layer.Lock);
    ReplaceDevice(layer, std::move(NewDevice));
}

MediaPlayers CurrentMediaPlayers() {
    auto &settings = Settings();
    std::lock_guard guard(settings.Lock);
    return settings.Players;
}

void SetMediaPlayers(MediaPlayers Players) {
    auto &settings = Settings();
    std::lock_guard guard(settings.Lock);
    settings.Players = std::move(Players);
}

void PostMediaNotice(MediaNotice Notice) {
    auto &layer = Layer();
    std::lock_guard guard(layer.Lock);
    Route(layer, Notice);
}

std::optional<MediaNotice> TakeMediaNotice() {
    auto &layer = Layer();
    {
        std::lock_guard guard(layer.Lock);
        std::vector<MediaNotice> ended;
        Device(layer).CollectNotices(ended);
        for (const auto &notice : ended)
            Route(layer, notice);
    }
    return ThreadQueue()->Pop();
}

int MediaNoticeFD() {
    auto &layer = Layer();
    {
        std::lock_guard guard(layer.Lock);
        Device(layer);
    }
    return ThreadQueue()->FD();
}

} // namespace halvex::platform
