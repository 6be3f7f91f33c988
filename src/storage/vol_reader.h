#pragma once
// VOL file names, record headers and the fix-up of expanded version-3 logics.

#include <cstdint>
#include <string>
#include <vector>

namespace halvex {

inline constexpr uint8_t RecordSignature0 = 0x12;
inline constexpr uint8_t RecordSignature1 = 0x34;
inline constexpr uint8_t PackedPictureFlag = 0x80;

// Record header length: 5 bytes in version 2, 7 in version 3.
inline int32_t RecordHeaderSize(bool V3) {
    return V3 ? 7 : 5;
}

// "VOL.n" (version 2) or the game ID then "VOL.n" (version 3).
std::string VolFileBaseName(int32_t Volume, bool V3);
// The VOL file of `Volume` in the open game's directory; an existing file is found without regard
// to letter case.
std::string VolFilePath(int32_t Volume, bool V3);

// While a session lives, the VOL files that game resources load from are found and opened once
// and stay open, so that an operation loading many resources (opening a game, a rebuild) does
// not open a file per resource. Only for operations that do not change VOL files in place while
// they read them. Sessions nest; the files close when the outermost one ends.
class VolReadSession {
public:
    VolReadSession();
    ~VolReadSession();
    VolReadSession(const VolReadSession &) = delete;
    VolReadSession &operator=(const VolReadSession &) = delete;
};

// Scrambles the message text of an expanded version-3 logic with the scrambling key. Raises
// plain error 9 when the message section's header points outside the data.
void ScrambleLogicMessages(std::vector<uint8_t> &Data);

} // namespace halvex
