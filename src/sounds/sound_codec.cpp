// Decoding and encoding PC/PCjr sound resources.

#include "sounds/sound_codec.h"

#include <algorithm>
#include <optional>

#include "base/byte_reader.h"
#include "halvex/error_ids.h"
#include "halvex/resource.h"

namespace halvex {
namespace {

// A record is two bytes of duration, low byte first, two of frequency or noise control and one of
// attenuation.
constexpr int32_t kRecordSize = 5;
// Written as FF FF but not searched for: the decoder finds the end of a voice from the offsets, so
// a duration of 65535 is read like any other.
constexpr int32_t kEndMarkSize = 2;
// A voice's records end 7 bytes before the next offset: 5 for a record, 2 for the end mark.
constexpr int32_t kRecordsEndGap = kRecordSize + kEndMarkSize;
// What a read past the data reports ("%1" of error 565).
const char *const kReadPastData = "9:Subscript out of range";

std::optional<int32_t> Word(const ByteReader &whole, size_t pos) {
    auto sub = whole.From(pos);
    if (!sub)
        return std::nullopt;
    auto value = sub->U16LE();
    if (!value)
        return std::nullopt;
    return *value;
}

void Fail(DecodedSound &out, int id) {
    out.ErrorId = id;
    if (id == err::LoadTracksError)
        out.ErrorText = kReadPastData;
}

// Reads the records [start, end] of one voice into `notes`; false when a record passes the data
// (the records before it are kept).
bool ReadVoice(const ByteReader &whole, int32_t start, int32_t end, bool noise,
               std::vector<NoteValue> &notes, int32_t &total) {
    // A voice without records: with offsets 8 and 10, `end` is 3 and lies before the start.
    if (start > end)
        return true;
    ByteReader reader(whole.Data());
    if (!reader.Seek(static_cast<size_t>(start)))
        return false;
    constexpr auto size = static_cast<size_t>(kRecordSize);
    // `end` is where the last record starts. Offsets 8 and 20 give an end of 13 and (13 - 8) / 5 +
    // 1 = 2 records.
    const size_t wanted = static_cast<size_t>(end - start) / size + 1;
    // Capped by the data left, which bounds the reservation below as well. A record cut short is
    // not read.
    const size_t count = std::min(wanted, reader.Remaining() / size);
    const auto records = reader.Bytes(count * size);
    if (!records)
        return false;
    notes.reserve(count);
    for (size_t i = 0; i < count; ++i) {
        const auto raw = records->subspan(i * size, size);
        NoteValue note;
        note.Duration = raw[0] | raw[1] << 8;
        note.Attenuation = static_cast<int16_t>(raw[4] & 15);
        if (noise) {
            // Noise records of zero length are dropped, whereas tone records of zero length are
            // kept.
            if (note.Duration == 0)
                continue;
            note.FreqDivisor = static_cast<int16_t>(raw[3] & 7);
        } else {
            // Ten bits: the upper six in the third byte, the lower four in the fourth. Bytes 0F 8E
            // give 15 * 16 + 14 = 254; the mask drops the high bits, which hold the register and
            // channel.
            note.FreqDivisor = static_cast<int16_t>((raw[2] & 63) * 16 + (raw[3] & 15));
        }
        notes.push_back(note);
        total += note.Duration;
    }
    return count == wanted;
}

void PutWord(std::vector<uint8_t> &out, int32_t value) {
    out.push_back(static_cast<uint8_t>(value & 0xFF));
    out.push_back(static_cast<uint8_t>((value >> 8) & 0xFF));
}

} // namespace

// Bad offsets give InvalidSoundData and data that end too early give LoadTracksError. Notes read
// before either error stay in the result.
DecodedSound DecodeSound(std::span<const uint8_t> Bytes) {
    DecodedSound out;
    const ByteReader whole(Bytes);
    const auto size = static_cast<int32_t>(Bytes.size());
    std::array<int32_t, 4> totals{};
    // The header is four two-byte offsets, one for each voice.
    if (Bytes.size() < 8) {
        Fail(out, err::LoadTracksError);
        return out;
    }
    for (int v = 0; v < 3; ++v) {
        auto start = Word(whole, static_cast<size_t>(2 * v));
        auto next = Word(whole, static_cast<size_t>(2 * v + 2));
        if (!start || !next) {
            Fail(out, err::LoadTracksError);
            return out;
        }
        const int32_t end = *next - kRecordsEndGap;
        // A next offset below 7 makes `end` negative, which ReadVoice could otherwise mistake for
        // an empty voice.
        if (*start > size || end < 0 || end > size) {
            Fail(out, err::InvalidSoundData);
            return out;
        }
        if (!ReadVoice(whole, *start, end, false, out.Voices[v], totals[v])) {
            Fail(out, err::LoadTracksError);
            return out;
        }
    }
    auto noiseStart = Word(whole, 6);
    if (!noiseStart) {
        Fail(out, err::LoadTracksError);
        return out;
    }
    // No offset follows the noise voice, so its end comes from the size of the data. A start
    // beyond the data also lies beyond that end and yields no notes.
    if (!ReadVoice(whole, *noiseStart, size - kRecordsEndGap, true, out.Voices[3], totals[3])) {
        Fail(out, err::LoadTracksError);
        return out;
    }
    // The voices play at the same time, so the longest one sets the length of the sound.
    out.LongestTicks = *std::max_element(totals.begin(), totals.end());
    return out;
}

std::vector<uint8_t> EncodeSound(const VoiceNotes &Voices) {
    size_t size = 8;
    for (const auto &voice : Voices)
        size += kRecordSize * voice.size() + kEndMarkSize;
    // An empty result means the sound is too large. It cannot be mistaken for a silent one, which
    // takes 16 bytes: the offsets and four end marks.
    if (size > static_cast<size_t>(MaxResourceSize))
        return {};
    std::vector<uint8_t> out;
    out.reserve(size);
    int32_t offset = 8;
    PutWord(out, offset);
    for (int v = 0; v < 3; ++v) {
        // Two notes in the first voice put the second at 8 + 10 + 2 = 20.
        offset += kRecordSize * static_cast<int32_t>(Voices[v].size()) + kEndMarkSize;
        PutWord(out, offset);
    }
    for (int v = 0; v < 4; ++v) {
        const bool noise = v == 3;
        // Sets bits 5-6 of the last two bytes: 80 and 90 for the first voice, A0 and B0 for the
        // second, C0 and D0 for the third. The noise voice follows the same pattern with E0 and
        // F0.
        const int channel = 32 * v;
        for (const auto &note : Voices[v]) {
            PutWord(out, note.Duration);
            if (noise) {
                // Noise has no upper divisor bits; the byte keeps the record at five bytes, and
                // ReadVoice ignores it.
                out.push_back(0);
                out.push_back(static_cast<uint8_t>(0xE0 + (note.FreqDivisor & 7)));
                out.push_back(static_cast<uint8_t>(0xF0 + (note.Attenuation & 15)));
            } else {
                out.push_back(static_cast<uint8_t>((note.FreqDivisor >> 4) & 63));
                out.push_back(static_cast<uint8_t>(0x80 + channel + (note.FreqDivisor & 15)));
                out.push_back(static_cast<uint8_t>(0x90 + channel + (note.Attenuation & 15)));
            }
        }
        out.push_back(0xFF);
        out.push_back(0xFF);
    }
    return out;
}

} // namespace halvex
