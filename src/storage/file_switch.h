#pragma once
// Replacing a set of files in one folder so that a process stopped at any moment leaves either
// every old file or every new one in use. The new files are first written completely under work
// names; a small marker file then records the switch, the live files get ".OLD" appended and the
// work files take the live names, and the marker is removed. Opening a folder that still holds a
// marker finishes the switch, or undoes it when a new file has gone missing.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace halvex {

// The marker's name inside the folder.
inline constexpr const char *kSwitchMarkerName = "REBUILD.SWITCH";

// One file of a switch. `Live` is the name the game uses, `Work` the complete new file (empty when
// the live file is only set aside), `HadLive` whether a live file existed when the switch began.
struct SwitchEntry {
    std::string Live;
    std::string Work;
    bool HadLive = false;
    bool operator==(const SwitchEntry &) const = default;
};

// The marker's text, and the entries of a marker's text (empty when it is not a marker or names a
// file outside its folder).
std::string EncodeSwitchMarker(const std::vector<SwitchEntry> &Entries);
std::optional<std::vector<SwitchEntry>> DecodeSwitchMarker(std::string_view Text);

class FileSwitch {
public:
    // `Dir` ends in "/".
    FileSwitch(std::string Dir, std::vector<SwitchEntry> Entries);

    // Records the switch in the marker file. Raises plain 75 when it cannot be written; nothing
    // has changed then.
    void Begin();
    // Sets the live files aside and puts the work files in their place, then removes the marker.
    // Raises plain 75 on failure (plain 58 with its text when a live VOL file cannot be set aside);
    // the marker then stays, so Undo or the next open can settle the switch.
    void Complete();
    // Puts the old files back, removes the work files and the marker. False when a step failed;
    // the marker then stays for the next open.
    bool Undo() noexcept;

private:
    std::string dir_;
    std::vector<SwitchEntry> entries_;
};

// Settles a switch that a stopped process left in `Dir`: finishes it when every new file is there,
// otherwise puts the old files back. Nothing happens without a marker. Raises plain 75 (source
// `Source`) when the folder cannot be brought to either state.
void RecoverInterruptedSwitch(const std::string &Dir, const std::string &Source);

} // namespace halvex
