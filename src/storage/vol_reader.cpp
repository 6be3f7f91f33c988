// VOL file names, record headers and the message scrambling of version-3 logics.

#include "storage/vol_reader.h"

#include "base/byte_reader.h"
#include "base/error_sources.h"
#include "base/errors.h"
#include "base/file_helpers.h"
#include "base/library_state.h"

namespace halvex {

namespace {

constexpr const char *kSource = source::Resource;

} // namespace

// With a GameID of "XX", volume 3 gives "XXVOL.3" in version 3 and "VOL.3" in version 2.
std::string VolFileBaseName(int32_t Volume, bool V3) {
    return (V3 ? State().GameID : std::string()) + "VOL." + std::to_string(Volume);
}

std::string VolFilePath(int32_t Volume, bool V3) {
    return FindInDir(State().GameDir, VolFileBaseName(Volume, V3));
}

// XOR undoes itself, so a second call with the same key restores the plain text. The message
// count, the end offset and the offset table are left as they are.
void ScrambleLogicMessages(std::vector<uint8_t> &Data, std::span<const uint8_t> Key) {
    ByteReader reader(Data);
    const auto textOffset = reader.U16LE();
    if (!textOffset)
        RaisePlain(err::plain::SubscriptOutOfRange, kSource);
    // The stored offset counts from behind its own two bytes: a value of 10 puts the message count
    // at byte 12.
    const size_t s = size_t{*textOffset} + 2;
    if (!reader.Seek(s) || reader.AtEnd())
        RaisePlain(err::plain::SubscriptOutOfRange, kSource);
    // A logic without messages has nothing to scramble, so it returns before the key is looked at
    // and an empty key is accepted.
    const auto n = reader.U8();
    if (!n || *n == 0)
        return;
    const auto endOffset = reader.U16LE();
    if (!endOffset)
        RaisePlain(err::plain::SubscriptOutOfRange, kSource);
    const size_t e = s + *endOffset;
    // The text starts after the count (1 byte), the end offset (2) and two bytes per message: with
    // s = 12 and 2 messages, at 19.
    const size_t t = s + 3 + 2 * size_t{*n};
    // Nothing is changed unless the whole text lies inside the data.
    if (e >= Data.size() || Key.empty())
        RaisePlain(err::plain::SubscriptOutOfRange, kSource);
    // The byte at e is included, and the key starts over from its first byte at t, not at the
    // start of the data.
    for (size_t i = t; i <= e; ++i)
        Data[i] ^= Key[(i - t) % Key.size()];
}

std::optional<VolRecordHeader> DecodeRecordHeader(std::span<const uint8_t> Bytes, bool V3) {
    ByteReader reader(Bytes);
    const auto signature0 = reader.U8();
    const auto signature1 = reader.U8();
    // A missing byte reads as an empty optional, which equals no signature value, so input that is
    // too short is turned away here too.
    if (signature0 != RecordSignature0 || signature1 != RecordSignature1)
        return std::nullopt;
    const auto volume = reader.U8();
    const auto expanded = reader.U16LE();
    if (!volume || !expanded)
        return std::nullopt;
    // The volume byte 0x83 decodes to volume 3 with PackedPicture set. Stored starts out equal to
    // Expanded, which is the final answer for version 2.
    VolRecordHeader header{static_cast<uint8_t>(*volume & ~PackedPictureFlag),
                           (*volume & PackedPictureFlag) != 0, *expanded, *expanded};
    if (V3) {
        const auto stored = reader.U16LE();
        if (!stored)
            return std::nullopt;
        header.Stored = *stored;
    }
    return header;
}

} // namespace halvex
