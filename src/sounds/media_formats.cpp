// Wrapping MIDI formatted and sampled sound resources in standard MIDI and WAV files.

#include <algorithm>

#include "base/byte_reader.h"
#include "sounds/midi_builder.h"

namespace halvex {
namespace {

constexpr size_t kFormatWordSize = 2;
constexpr size_t kTrackLengthPos = 18;
constexpr size_t kTrackDataPos = 22;
constexpr uint8_t kEndOfData = 0xFC;
constexpr uint8_t kTimingClock = 0xF8;
constexpr uint8_t kSysEx = 0xF0;
constexpr uint8_t kEndOfSysEx = 0xF7;
constexpr size_t kPcmHeaderSize = 54;
constexpr uint32_t kSampleRate = 8000;

// The head of a one-track file at 30 ticks per quarter note, its track length still 0.
constexpr uint8_t kMidiHead[kTrackDataPos] = {'M', 'T', 'h',  'd', 0,   0,   0,   6, 0, 1, 0,
                                              1,   0,   0x1E, 'M', 'T', 'r', 'k', 0, 0, 0, 0};

// Data bytes that follow a channel status (by its high nibble), or -1 for a system status.
int ChannelDataCount(uint8_t status) {
    switch (status >> 4) {
    case 0xC:
    case 0xD:
        return 1;
    case 0xF:
        return -1;
    default:
        return 2;
    }
}

// Data bytes of a system common or real-time status (F1-FF without F0); these are left out.
int SystemDataCount(uint8_t status) {
    switch (status) {
    case 0xF1:
    case 0xF3:
        return 1;
    case 0xF2:
        return 2;
    default:
        return 0;
    }
}

bool IsRealTime(uint8_t status) {
    return status >= kTimingClock;
}

void PutLE(std::vector<uint8_t> &out, uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i)
        out.push_back(static_cast<uint8_t>((value >> (8 * i)) & 0xFF));
}

// Byte by byte: a range insert here made GCC 12 report a false -Wstringop-overflow at -O2.
void PutText(std::vector<uint8_t> &out, const char (&text)[5]) {
    for (int i = 0; i < 4; ++i)
        out.push_back(static_cast<uint8_t>(text[i]));
}

// Copies the events of a MIDI formatted resource into `out` and returns the ticks they span.
uint32_t CopyEvents(ByteReader in, std::vector<uint8_t> &out) {
    uint32_t ticks = 0;
    uint32_t pending = 0; // delta time of left-out messages, carried to the next event
    uint8_t status = 0;   // status that running status refers to; 0 when none applies
    uint8_t written = 0;  // last status written, for running status in the output
    std::vector<uint8_t> data;
    while (!in.AtEnd()) {
        const auto delta = in.U8();
        if (!delta || *delta == kTimingClock || *delta == kEndOfData)
            break;
        const auto next = in.Peek8();
        if (!next)
            break;
        uint8_t eventStatus = status;
        if (*next >= 0x80) {
            if (*next == kEndOfData)
                break;
            eventStatus = *next;
            if (!in.Skip(1))
                break;
        } else if (status == 0) {
            // Data with no status to belong to: the byte is read again as a delta time.
            pending += *delta;
            continue;
        }
        data.clear();
        bool complete = true;
        if (eventStatus == kSysEx) {
            complete = false;
            while (auto byte = in.U8()) {
                data.push_back(*byte);
                if (*byte == kEndOfSysEx) {
                    complete = true;
                    break;
                }
            }
        } else {
            const int count = ChannelDataCount(eventStatus);
            for (int i = 0; i < (count < 0 ? SystemDataCount(eventStatus) : count); ++i) {
                auto byte = in.U8();
                if (!byte || *byte >= 0x80) {
                    complete = false;
                    break;
                }
                data.push_back(*byte);
            }
        }
        if (!complete)
            break;
        const uint32_t eventDelta = pending + *delta;
        if (ChannelDataCount(eventStatus) < 0 && eventStatus != kSysEx) {
            pending = eventDelta;
            if (!IsRealTime(eventStatus))
                status = 0;
            continue;
        }
        WriteVarLength(out, eventDelta);
        ticks += eventDelta;
        pending = 0;
        if (eventStatus == kSysEx) {
            out.push_back(kSysEx);
            WriteVarLength(out, static_cast<uint32_t>(data.size()));
            status = 0;
            written = 0;
        } else {
            if (eventStatus != written)
                out.push_back(eventStatus);
            status = eventStatus;
            written = eventStatus;
        }
        out.insert(out.end(), data.begin(), data.end());
    }
    return ticks;
}

} // namespace

std::vector<uint8_t> BuildMIDIFromMIDIFormat(std::span<const uint8_t> Bytes, float &Length) {
    std::vector<uint8_t> out(std::begin(kMidiHead), std::end(kMidiHead));
    out.reserve(Bytes.size() + kTrackDataPos + 4);
    uint32_t ticks = 0;
    if (auto events = ByteReader(Bytes).From(kFormatWordSize))
        ticks = CopyEvents(*events, out);
    out.insert(out.end(), {0x00, 0xFF, 0x2F, 0x00});
    const auto length = static_cast<uint32_t>(out.size() - kTrackDataPos);
    for (int i = 0; i < 4; ++i)
        out[kTrackLengthPos + i] = static_cast<uint8_t>((length >> (8 * (3 - i))) & 0xFF);
    Length = static_cast<float>(ticks) / 60.0f;
    return out;
}

std::vector<uint8_t> BuildWAV(std::span<const uint8_t> Bytes) {
    const auto samples =
        Bytes.size() > kPcmHeaderSize ? Bytes.subspan(kPcmHeaderSize) : std::span<const uint8_t>();
    const auto n = static_cast<uint32_t>(samples.size());
    const uint32_t pad = n & 1;
    std::vector<uint8_t> out;
    out.reserve(44 + n + pad);
    PutText(out, "RIFF");
    PutLE(out, 36 + n + pad, 4);
    PutText(out, "WAVE");
    PutText(out, "fmt ");
    PutLE(out, 16, 4);
    PutLE(out, 1, 2); // PCM
    PutLE(out, 1, 2); // one channel
    PutLE(out, kSampleRate, 4);
    PutLE(out, kSampleRate, 4); // bytes a second
    PutLE(out, 1, 2);           // block alignment
    PutLE(out, 8, 2);           // bits a sample
    PutText(out, "data");
    PutLE(out, n, 4);
    out.insert(out.end(), samples.begin(), samples.end());
    if (pad)
        out.push_back(0);
    return out;
}

} // namespace halvex
