#pragma once
// Sounds: notes, note lists and tracks of a PC/PCjr sound, the sound resource (AGISound) with
// its MIDI, WAV and script forms and its playback, and the game's sound collection (AGISounds).

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "halvex/export.h"
#include "halvex/resource.h"

namespace halvex {

// One note: a frequency divisor (the noise control value 0-7 on the noise track), a duration in
// ticks of 1/60 second and an attenuation (0 loudest, 15 silent).
class HALVEX_API AGINote {
public:
    AGINote();
    ~AGINote();
    AGINote(const AGINote &) = delete;
    AGINote &operator=(const AGINote &) = delete;

    // 0-15; error 6 outside.
    int16_t Attenuation() const;
    void Attenuation(int16_t NewAttenuation);
    // 0-65535; error 6 outside.
    int32_t Duration() const;
    void Duration(int32_t NewDuration);
    // 0-1023; error 6 outside.
    int16_t FreqDivisor() const;
    void FreqDivisor(int16_t NewFreqDivisor);

private:
    friend struct ImplAccess;
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

// The ordered notes of one track.
class HALVEX_API AGINotes {
public:
    AGINotes();
    ~AGINotes();
    AGINotes(const AGINotes &) = delete;
    AGINotes &operator=(const AGINotes &) = delete;

    void Clear();
    // A new note at InsertPos (-1, Count or more append; 0 inserts at the front). A value out of
    // its range leaves that field 0 and raises nothing.
    std::shared_ptr<AGINote> Add(int16_t FreqDivisor, int32_t Duration, int16_t Attenuation,
                                 int32_t InsertPos = -1);
    // The note at 0-based position Index; error 9 outside the list.
    std::shared_ptr<AGINote> Item(int32_t Index) const;
    std::shared_ptr<AGINote> operator[](int32_t Index) const { return Item(Index); }
    int32_t Count() const;
    void Remove(int32_t Index);
    // A snapshot of the notes in order.
    std::vector<std::shared_ptr<AGINote>> NewEnum() const;

private:
    friend struct ImplAccess;
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

// One voice of a sound with its playback settings.
class HALVEX_API AGITrack {
public:
    AGITrack();
    ~AGITrack();
    AGITrack(const AGITrack &) = delete;
    AGITrack &operator=(const AGITrack &) = delete;

    // MIDI program 0-127; error 380 for 128 or more.
    uint8_t Instrument() const;
    void Instrument(uint8_t NewInstrument);
    bool Muted() const;
    void Muted(bool NewMuted);
    // Sum of the notes' durations in seconds.
    float Length();
    // The same list for the track's whole life.
    std::shared_ptr<AGINotes> Notes() const;
    bool Visible() const;
    void Visible(bool NewVisible);

private:
    friend struct ImplAccess;
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

// The form Export writes.
enum SoundFormat : int32_t { sfUndefined = 0, sfAGI = 1, sfMIDI = 2, sfScript = 3, sfWAV = 4 };

// What a host implements to learn that playback of a sound has ended.
class HALVEX_API AGISoundEventsListener {
public:
    virtual ~AGISoundEventsListener() = default;
    // NoError is True when the sound played to its end. A copy: changing it has no effect.
    virtual void SoundComplete(bool &NoError) = 0;
};

class HALVEX_API AGISound : public AGIResourceForwarder<AGISound>,
                 public std::enable_shared_from_this<AGISound> {
public:
    AGISound();
    ~AGISound() override;
    AGISound(const AGISound &) = delete;
    AGISound &operator=(const AGISound &) = delete;

    // The sound's own resource, the same object for the sound's whole life.
    std::shared_ptr<AGIResource> Resource() const;

    // Key signature setting, -7 to 7.
    int32_t Key() const;
    void Key(int32_t NewKey);
    // Four empty tracks with instrument 0.
    void Clear() override;
    // Playing time in seconds; -1 when not loaded.
    float Length();
    // Plays the sound through the platform's players; the end is reported by SoundComplete
    // from DispatchSoundEvents.
    void PlaySound();
    // Makes this sound a copy of `CopySound` (ID, description, settings, bytes, tracks, flags).
    void SetSound(AGISound &CopySound);
    const std::string &Description() const;
    void Description(const std::string &NewDescription);
    void Export(const std::string &ExportFile) override { Export(ExportFile, sfAGI, true); }
    void Export(const std::string &ExportFile, int32_t FileFormat, bool ResetDirty = true);
    const std::string &ID() const;
    void ID(const std::string &NewID);
    // Reads a sound resource file or a sound script (".ass").
    void Import(const std::string &ImportFile);
    // Ticks per quarter note setting: a multiple of 4 in 4-64 (other values are rounded down to
    // a multiple of 4; NewTPQN receives the value used).
    int32_t TPQN() const;
    void TPQN(int32_t &NewTPQN);
    void TPQN(const int32_t &NewTPQN);
    // Track 0-2 (tone) or 3 (noise), read from the bytes when they changed.
    std::shared_ptr<AGITrack> Track(int32_t Index);
    bool IsDirty() const;
    void Load();
    // The playable file image: MIDI (PC/PCjr and MIDI formatted sounds) or WAV (sampled).
    std::vector<uint8_t> MIDIData();
    // Saves to the game or the sound's own file; a name ending in ".ass" or ".mid" exports the
    // sound as a script or MIDI file of that name.
    void Save(const std::string &SaveFile = {});
    // Stops whichever sound is playing; no SoundComplete is raised.
    void StopSound();
    void Unload();
    // 1 PC/PCjr, 2 sampled, 3 MIDI; 0 while not loaded.
    int32_t SndFormat() const;

    // SoundComplete listeners are held weakly; a listener that is gone is skipped.
    void AddSoundCompleteListener(const std::shared_ptr<AGISoundEventsListener> &Listener);
    void RemoveSoundCompleteListener(const std::shared_ptr<AGISoundEventsListener> &Listener);

private:
    friend struct ImplAccess;
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

class HALVEX_API AGISounds {
public:
    AGISounds();
    ~AGISounds();
    AGISounds(const AGISounds &) = delete;
    AGISounds &operator=(const AGISounds &) = delete;

    int16_t Max() const;
    bool Exists(uint8_t ResNum) const;
    std::shared_ptr<AGISound> Add(uint8_t ResNum,
                                  const std::shared_ptr<AGISound> &NewSound = nullptr);
    std::shared_ptr<AGISound> Item(uint8_t Index) const;
    std::shared_ptr<AGISound> operator[](uint8_t Index) const { return Item(Index); }
    int32_t Count() const;
    void Remove(uint8_t Index);
    // A snapshot of the sounds in the order they were added.
    std::vector<std::shared_ptr<AGISound>> NewEnum() const;
    void Renumber(uint8_t OldSound, uint8_t NewSound);

private:
    friend struct ImplAccess;
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

// Player programs for sound playback. Each candidate is an argument vector run without a shell;
// "{file}" stands for the sound file and "{soundfont}" for the first existing file of
// SoundFonts (a candidate naming "{soundfont}" is skipped when none exists). The first candidate
// whose program is found on PATH plays the sound.
struct SoundPlayerSettings {
    std::vector<std::vector<std::string>> MidiPlayers;
    std::vector<std::vector<std::string>> WavPlayers;
    std::vector<std::string> SoundFonts;
};
// The settings in use; by default fluidsynth (with a General MIDI sound font) then timidity for
// MIDI, and pw-play, paplay then aplay for WAV.
HALVEX_API SoundPlayerSettings SoundPlayers();
HALVEX_API void SoundPlayers(const SoundPlayerSettings &Settings);

// Delivers the pending ends of playback on the caller's thread: each raises SoundComplete of
// the sound that was playing. Returns the number of notices handled.
HALVEX_API int32_t DispatchSoundEvents();
// A file descriptor that becomes readable when DispatchSoundEvents has something to deliver;
// -1 when none can be made. Add it to the host's event loop; do not read from or close it.
HALVEX_API int SoundEventsFD();

} // namespace halvex
