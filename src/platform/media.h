#pragma once
// Our stand-in for the multimedia string commands and their completion notices. Three commands
// are understood:
//   "open <file> type <sequencer|waveaudio> alias <alias>"
//   "play <alias> notify"   (the end of playback posts a notice carrying the caller's tag)
//   "close all"
// A device carries them out; the default device plays files through external player programs,
// and a host or a test may install another. The process has one device, shared by all threads.
// A notice waits in the queue of the thread that sent its "play ... notify" until that thread
// takes it; the library starts no thread, so finished players are noticed when a queue is
// looked at.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace halvex::platform {

// Results of a command; 0 is success.
enum MediaResult : uint32_t {
    kMediaOK = 0,
    kMediaUnknownCommand,
    kMediaUnknownType,
    kMediaAliasInUse,
    kMediaNotOpen,
    kMediaFileMissing,
    kMediaNoMidiPlayer,
    kMediaNoWavPlayer,
    kMediaStartFailed,
};

struct MediaCommand {
    enum Kinds { Open, Play, CloseAll };
    Kinds Kind = CloseAll;
    std::string Text;
    std::string File;  // open
    std::string Type;  // open: "sequencer" or "waveaudio"
    std::string Alias; // open, play
    bool Notify = false;
};

// The command a text stands for; empty when it is none of the three. The file name of "open"
// is everything between "open " and the last " type ", so it may hold blanks.
std::optional<MediaCommand> ParseMediaCommand(std::string_view Text);

struct MediaNotice {
    uint32_t Tag = 0;
    bool Success = false;
};

class MediaDevice {
public:
    virtual ~MediaDevice() = default;
    // Carries out a parsed command; `Tag` is the tag of a "play ... notify".
    virtual uint32_t Execute(const MediaCommand &Command, uint32_t Tag) = 0;
    // Appends the notices of playbacks that have ended since the last call.
    virtual void CollectNotices(std::vector<MediaNotice> &Out) { (void)Out; }
    // A descriptor that becomes readable when CollectNotices has something; -1 for none.
    virtual int ReadyFD() const { return -1; }
};

// Player programs of the default device: argument vectors in order of preference; "{file}"
// is replaced by the file to play and "{soundfont}" by the first existing file of SoundFonts.
struct MediaPlayers {
    std::vector<std::vector<std::string>> Midi;
    std::vector<std::vector<std::string>> Wav;
    std::vector<std::string> SoundFonts;
};
MediaPlayers DefaultMediaPlayers();
MediaPlayers CurrentMediaPlayers();
void SetMediaPlayers(MediaPlayers Players);

// Sends one command to the current device; 0 on success, else a MediaResult.
uint32_t SendMediaString(std::string_view Command, uint32_t NotifyTag = 0);
// The text of a result code.
std::string MediaErrorString(uint32_t Code);

// Replaces the device (closing everything the old one had open); null restores the default.
void SetMediaDevice(std::unique_ptr<MediaDevice> Device);

// Queues a notice as a device would: for the thread that played its tag, else for the caller.
void PostMediaNotice(MediaNotice Notice);
// The calling thread's oldest pending notice, after asking the device for ended playbacks.
std::optional<MediaNotice> TakeMediaNotice();
// The calling thread's descriptor, readable while notices wait for it or a player has ended; -1
// when none could be made.
int MediaNoticeFD();

// The first player argument vector of `Candidates` whose program is found (on PATH, or as a
// path), with its placeholders replaced; empty when none is usable.
std::vector<std::string> ResolvePlayer(const std::vector<std::vector<std::string>> &Candidates,
                                       const std::vector<std::string> &SoundFonts,
                                       const std::string &File);

} // namespace halvex::platform
