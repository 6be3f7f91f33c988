#pragma once
// VOL file names, record headers and the message scrambling of expanded version-3 logics.

#include <cstdint>
#include <optional>
#include <span>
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

// A VOL record header: signature, volume byte (its high bit marks a packed version-3 picture),
// expanded size and, in version 3, the stored size (version 2 stores the expanded size only).
struct VolRecordHeader {
    uint8_t Volume;
    bool PackedPicture;
    uint16_t Expanded;
    uint16_t Stored;
};

// Decodes the RecordHeaderSize(V3) bytes of a record header; nullopt when they are too few or
// lack the signature.
std::optional<VolRecordHeader> DecodeRecordHeader(std::span<const uint8_t> Bytes, bool V3);

// Scrambles the message text of an expanded version-3 logic with `Key`. Raises plain error 9 when
// the message section's header points outside the data.
void ScrambleLogicMessages(std::vector<uint8_t> &Data, std::span<const uint8_t> Key);

} // namespace halvex
