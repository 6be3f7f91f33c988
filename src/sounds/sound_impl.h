#pragma once
// What a sound keeps behind its public class: besides the resource, identity and dirty flags of
// every resource item, its settings, tracks, playable output and listeners, and the members the
// library calls on it.

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "base/impl_access.h"
#include "halvex/sound.h"
#include "sounds/sound_link.h"
#include "storage/resource_identity.h"

namespace halvex {

struct HALVEX_INTERNAL AGISound::Impl : ResourceIdentity {
    Impl();
    ~Impl();

    // The bodies of the public members of the same names.
    void Key(int32_t NewKey);
    void Clear();
    float Length();
    void SetSound(AGISound &CopySound);
    void Export(const std::string &ExportFile, int32_t FileFormat, bool ResetDirty);
    void ID(const std::string &NewID);
    void Import(const std::string &ImportFile);
    void TPQN(int32_t &NewTPQN);
    std::shared_ptr<AGITrack> Track(int32_t Index);
    // Changed properties count also outside a game.
    bool IsDirty() const;
    void Load();
    std::vector<uint8_t> MIDIData();
    void Save(const std::string &SaveFile);
    void Unload();
    void AddSoundCompleteListener(const std::shared_ptr<AGISoundEventsListener> &Listener);
    void RemoveSoundCompleteListener(const std::shared_ptr<AGISoundEventsListener> &Listener);

    void BuildMIDIData();
    float GetSoundLength();
    void LoadTracks();
    void CompileSound();
    void NoteChanged();
    void TrackChanged(bool ResetOutput);
    void GetDirtyFlags(bool &IsDirty, bool &TracksBuilt, bool &PropsDirty) const;
    void RaiseSoundComplete(bool NoError);
    void InitInGame(uint8_t ResNum, uint8_t VOL, int32_t Loc);
    // Writes the per-sound keys of the property file (Save, Renumber).
    void WriteSoundKeys() const;
    bool OutputBuilt() const { return outputBuilt_; }

    void NewTracks();
    void EncodeEditedTracks();
    void WriteEmptySound();
    void ExportScript(const std::string &ExportFile, bool ResetDirty);
    void ExportOutput(const std::string &ExportFile, int32_t FileFormat);
    void ImportScript(const std::string &Text);

    std::array<std::shared_ptr<AGITrack>, 4> tracks_;
    bool tracksBuilt_ = false;
    float length_ = -1;
    int32_t key_ = 0;
    int32_t tpqn_ = 16;
    int32_t sndFormat_ = 1;
    bool outputBuilt_ = false;
    std::vector<uint8_t> midiData_ = std::vector<uint8_t>(1, 0);
    std::shared_ptr<SoundLink> link_;
    std::vector<std::weak_ptr<AGISoundEventsListener>> listeners_;
};

} // namespace halvex
