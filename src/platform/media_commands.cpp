// The media command layer: parsing the command texts, their result texts, the current device and
// the notice queue.

#include "platform/media.h"

#include <deque>
#include <fcntl.h>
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

// The wake-up descriptor: an epoll set holding an eventfd that is signalled while notices are
// queued, and the device's own descriptor.
class NoticeWakeup {
public:
    NoticeWakeup() {
        epoll_ = epoll_create1(EPOLL_CLOEXEC);
        event_ = eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC);
        if (epoll_ >= 0 && event_ >= 0)
            Watch(event_);
    }
    ~NoticeWakeup() {
        if (event_ >= 0)
            close(event_);
        if (epoll_ >= 0)
            close(epoll_);
    }
    NoticeWakeup(const NoticeWakeup &) = delete;
    NoticeWakeup &operator=(const NoticeWakeup &) = delete;

    int FD() const { return epoll_; }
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
    void Watch(int fd) {
        if (epoll_ < 0 || fd < 0)
            return;
        epoll_event ev{};
        ev.events = EPOLLIN;
        ev.data.fd = fd;
        epoll_ctl(epoll_, EPOLL_CTL_ADD, fd, &ev);
    }
    void Unwatch(int fd) {
        if (epoll_ >= 0 && fd >= 0)
            epoll_ctl(epoll_, EPOLL_CTL_DEL, fd, nullptr);
    }

private:
    int epoll_ = -1;
    int event_ = -1;
};

struct MediaLayer {
    NoticeWakeup Wakeup;
    std::deque<MediaNotice> Queue;
    std::unique_ptr<MediaDevice> Device;
    int DeviceFD = -1;
    MediaPlayers Players = DefaultMediaPlayers();
};

MediaLayer &Layer() {
    static MediaLayer layer;
    return layer;
}

MediaDevice &Device() {
    auto &layer = Layer();
    if (!layer.Device)
        SetMediaDevice(nullptr);
    return *layer.Device;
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
    return Device().Execute(*command, NotifyTag);
}

void SetMediaDevice(std::unique_ptr<MediaDevice> NewDevice) {
    auto &layer = Layer();
    if (layer.Device) {
        layer.Device->Execute(*ParseMediaCommand("close all"), 0);
        layer.Wakeup.Unwatch(layer.DeviceFD);
    }
    layer.Device = NewDevice ? std::move(NewDevice) : MakePlayerDevice();
    layer.DeviceFD = layer.Device->ReadyFD();
    layer.Wakeup.Watch(layer.DeviceFD);
}

const MediaPlayers &CurrentMediaPlayers() {
    return Layer().Players;
}

void SetMediaPlayers(MediaPlayers Players) {
    Layer().Players = std::move(Players);
}

void PostMediaNotice(MediaNotice Notice) {
    auto &layer = Layer();
    layer.Queue.push_back(Notice);
    layer.Wakeup.Signal(true);
}

std::optional<MediaNotice> TakeMediaNotice() {
    auto &layer = Layer();
    std::vector<MediaNotice> ended;
    Device().CollectNotices(ended);
    for (const auto &notice : ended)
        layer.Queue.push_back(notice);
    if (layer.Queue.empty()) {
        layer.Wakeup.Signal(false);
        return std::nullopt;
    }
    const MediaNotice notice = layer.Queue.front();
    layer.Queue.pop_front();
    if (layer.Queue.empty())
        layer.Wakeup.Signal(false);
    return notice;
}

int MediaNoticeFD() {
    Device();
    return Layer().Wakeup.FD();
}

} // namespace halvex::platform
