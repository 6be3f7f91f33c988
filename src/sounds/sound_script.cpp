// Writing and reading sound scripts.

#include "sounds/sound_script.h"

#include <algorithm>

#include "base/numbers.h"
#include "base/text_codec.h"

namespace halvex {
namespace {

// Turns a ScriptSound into line-based text and back. The writer puts out the description and TPQN,
// then three tone sections and one noise section, each with its notes before its settings. The
// reader trims each line and sends it through ApplyLine, which opens a track, applies a "##"
// setting or adds a note, with ReaderState carrying the current track and noise kind from line to
// line. The first refused line ends the reading without a result.
constexpr const char *kCrLf = "\r\n";
// Frequency (Hz) = this / divisor.
constexpr double kToneClock = 111860.0;
// Bit 2 of a noise control value; the low two bits hold the number written after the letter, so
// "w,2" is 2 | 4 = 6.
constexpr int kWhiteNoise = 4;
// Must be refused before it is combined with a value: OR with -1 would set every bit.
constexpr int kNoKind = -1;

// Strips spaces only. A line holding just a tab is therefore not blank and is refused as a note.
std::string_view TrimSpaces(std::string_view text) {
    while (!text.empty() && text.front() == ' ')
        text.remove_prefix(1);
    while (!text.empty() && text.back() == ' ')
        text.remove_suffix(1);
    return text;
}

// Keeps empty parts, so "a,,5" gives three, and text without a separator gives one. The parts are
// views into `text`, which must outlive them.
std::vector<std::string_view> Split(std::string_view text, char separator) {
    std::vector<std::string_view> parts;
    size_t start = 0;
    for (;;) {
        const size_t at = text.find(separator, start);
        parts.push_back(text.substr(start, at == std::string_view::npos ? at : at - start));
        if (at == std::string_view::npos)
            return parts;
        start = at + 1;
    }
}

std::optional<int32_t> WholeNumber(std::string_view text) {
    auto value = ParseNumber(text);
    if (!value)
        return std::nullopt;
    return ToLong(*value);
}

// Accepts True and False in any letter case, or a number, where anything but 0 is true.
std::optional<bool> Boolean(std::string_view text) {
    const auto trimmed = TrimSpaces(text);
    if (EqualNoCase(trimmed, "True"))
        return true;
    if (EqualNoCase(trimmed, "False"))
        return false;
    auto value = ParseNumber(trimmed);
    if (!value)
        return std::nullopt;
    return *value != 0;
}

// A field of a note line: leading number, rounded half to even.
double Field(std::string_view text) {
    return RoundHalfEven(Val(text));
}

bool InRange(double value, double low, double high) {
    return value >= low && value <= high;
}

// Applies one "##key=value" line; false when the value is refused.
bool ApplySetting(std::string_view line, ScriptSound &sound) {
    const auto parts = Split(line, '=');
    // A line without exactly one '=' is passed over and does not fail the read.
    if (parts.size() != 2)
        return true;
    const std::string key = LCase(TrimSpaces(parts[0]));
    const std::string_view value = parts[1];
    if (key == "##description") {
        sound.Description = Win1252ToUtf8(value);
        return true;
    }
    if (key == "##tpqn" || key == "##key") {
        auto number = WholeNumber(value);
        if (!number)
            return false;
        // TPQN is cut down to a multiple of 4 and kept within 4 to 64: 18 becomes 16, 3 becomes 4
        // and 100 becomes 64. A key of -9 becomes -7. Only text that is no number is refused.
        if (key == "##tpqn")
            sound.TPQN = std::clamp(*number / 4 * 4, 4, 64);
        else
            sound.Key = std::clamp(*number, -7, 7);
        return true;
    }
    struct TrackKey {
        const char *Name;
        int Tracks;
    };
    static constexpr TrackKey kTrackKeys[] = {
        {"##instrument", 3}, {"##visible", 4}, {"##muted", 4}};
    for (const auto &trackKey : kTrackKeys) {
        const std::string_view name = trackKey.Name;
        // The key must be the name plus one character, which is then read as the track digit, as
        // in "##visible2".
        if (key.size() != name.size() + 1 || key.compare(0, name.size(), name) != 0)
            continue;
        const int track = key.back() - '0';
        // A track the setting does not have, such as "##instrument3", is ignored like an unknown
        // key.
        if (track < 0 || track >= trackKey.Tracks)
            return true;
        auto &target = sound.Tracks[static_cast<size_t>(track)];
        if (name == "##instrument") {
            auto number = WholeNumber(value);
            // Unlike TPQN and key, an instrument outside 0 to 127 is refused, not clamped.
            if (!number || *number < 0 || *number > 127)
                return false;
            target.Instrument = static_cast<uint8_t>(*number);
            return true;
        }
        auto flag = Boolean(value);
        if (!flag)
            return false;
        (name == "##visible" ? target.Visible : target.Muted) = *flag;
        return true;
    }
    return true;
}

// Track is -1 until the first section line, which makes notes before it bad. NoiseKind lasts from
// one noise line to the next, so later lines may leave out the letter.
struct ReaderState {
    int Track = -1;
    int NoiseKind = kNoKind;
};

// Reads one note line into the current track; false for a bad line.
bool ApplyNote(std::string_view line, ReaderState &state, ScriptSound &sound) {
    if (state.Track < 0 || state.Track > 3)
        return false;
    const auto fields = Split(line, ',');
    if (fields.size() < 3)
        return false;
    const bool noise = state.Track == 3;
    double divisor = 0;
    size_t first = 0;
    // With four fields the first is a letter: "a, 254, 3, 12" is divisor 254, attenuation 3,
    // duration 12. With three, "254, 3, 12" means the same, and `first` shifts the later indexes
    // to suit. Fields beyond the fourth are ignored.
    if (fields.size() >= 4) {
        const std::string letter = LCase(TrimSpaces(fields[0]));
        first = 1;
        if (!noise && letter == "a") {
            divisor = Field(fields[1]);
        } else if (!noise && letter == "f") {
            // The frequency is rounded before the division: 440 gives 111860 / 440 = 254.2, so
            // divisor 254. One that rounds to 0 is refused, as it cannot divide.
            const double hertz = Field(fields[1]);
            if (hertz == 0)
                return false;
            divisor = RoundHalfEven(kToneClock / hertz);
        } else if (noise && (letter == "p" || letter == "w")) {
            state.NoiseKind = letter == "w" ? kWhiteNoise : 0;
            divisor = Field(fields[1]);
        } else {
            return false;
        }
    } else {
        divisor = Field(fields[0]);
        if (noise && state.NoiseKind == kNoKind)
            return false;
    }
    const double attenuation = Field(fields[first + 1]);
    const double duration = Field(fields[first + 2]);
    // Checked as doubles, because converting an out-of-range double to int16_t is undefined.
    if (!InRange(divisor, 0, 1023) || !InRange(attenuation, 0, 15) || !InRange(duration, 0, 65535))
        return false;
    auto value = static_cast<int16_t>(divisor);
    if (noise)
        value = static_cast<int16_t>(value | state.NoiseKind);
    // A note of duration 0 must still be valid but is not stored; a noise kind it names stays in
    // effect.
    if (duration > 0)
        sound.Tracks[static_cast<size_t>(state.Track)].Notes.push_back(
            {value, static_cast<int32_t>(duration), static_cast<int16_t>(attenuation)});
    return true;
}

// Reads one trimmed line; false when it ends the reading as bad.
bool ApplyLine(std::string_view line, ReaderState &state, ScriptSound &sound) {
    // Tested before the single '#', which would otherwise swallow settings as comments.
    if (line.substr(0, 2) == "##")
        return ApplySetting(line, sound);
    if (line.empty() || line.front() == '#')
        return true;
    if (EqualNoCase(line, "tone")) {
        // Tone sections count up from track 0. A fourth one opens the noise track with kind 0, so
        // its lines need no letter; a fifth is refused.
        ++state.Track;
        state.NoiseKind = 0;
        if (state.Track > 3)
            return false;
        sound.Tracks[static_cast<size_t>(state.Track)].Visible = true;
        return true;
    }
    // Jumps to track 3 from wherever the reader is, and the first note must then name its kind. A
    // second "noise" falls through to ApplyNote, which refuses it for having one field.
    if (EqualNoCase(line, "noise") && state.Track != 3) {
        state.Track = 3;
        state.NoiseKind = kNoKind;
        sound.Tracks[3].Visible = true;
        return true;
    }
    return ApplyNote(line, state, sound);
}

} // namespace

std::string WriteSoundScript(const ScriptSound &Sound) {
    std::string description = Sound.Description;
    // A line break inside the description would make the reader take the rest of it as a separate
    // line.
    std::replace(description.begin(), description.end(), '\r', ' ');
    std::replace(description.begin(), description.end(), '\n', ' ');
    std::string out;
    auto line = [&out](const std::string &text) { out += text + kCrLf; };
    auto note = [](const NoteValue &n) {
        return std::to_string(n.Attenuation) + ", " + std::to_string(n.Duration);
    };
    line("# agi script file");
    line("");
    line("##Description=" + Utf8ToWin1252(description));
    line("##TPQN=" + std::to_string(Sound.TPQN));
    line("");
    for (int t = 0; t < 3; ++t) {
        const auto &track = Sound.Tracks[static_cast<size_t>(t)];
        const std::string n = std::to_string(t);
        line("# track " + n);
        line("tone");
        // Only the first note carries the letter; the others use the three-field form.
        for (size_t i = 0; i < track.Notes.size(); ++i)
            line((i == 0 ? "a, " : "") + std::to_string(track.Notes[i].FreqDivisor) + ", " +
                 note(track.Notes[i]));
        line("##instrument" + n + "=" + std::to_string(track.Instrument));
        // Has to follow the "tone" line, which makes the track visible when read and would undo an
        // earlier False.
        line("##visible" + n + "=" + BoolText(track.Visible));
        line("##muted" + n + "=" + BoolText(track.Muted));
        line("");
    }
    const auto &noise = Sound.Tracks[3];
    line("# track 3");
    line("noise");
    // Value 6 is written as "w,2", which ApplyNote turns back into 6.
    for (const auto &n : noise.Notes)
        line(std::string((n.FreqDivisor & kWhiteNoise) ? "w," : "p,") +
             std::to_string(n.FreqDivisor & 3) + ", " + note(n));
    line("##visible3=" + BoolText(noise.Visible));
    line("##muted3=" + BoolText(noise.Muted));
    return out;
}

std::optional<ScriptSound> ReadSoundScript(std::string_view Text, const ScriptSound &Start) {
    // Works on a copy, so settings the script omits keep their values from Start, and notes are
    // added after those already there.
    ScriptSound sound = Start;
    ReaderState state;
    size_t pos = 0;
    // The bound includes size(), where one last empty line is read; that is harmless and also
    // covers empty text.
    while (pos <= Text.size()) {
        size_t end = Text.find_first_of("\r\n", pos);
        if (end == std::string_view::npos)
            end = Text.size();
        if (!ApplyLine(TrimSpaces(Text.substr(pos, end - pos)), state, sound))
            return std::nullopt;
        // CR, LF and the pair CR LF each end one line, so the LF of a pair is stepped over here.
        if (end < Text.size() && Text[end] == '\r' && end + 1 < Text.size() &&
            Text[end + 1] == '\n')
            ++end;
        pos = end + 1;
    }
    return sound;
}

} // namespace halvex
