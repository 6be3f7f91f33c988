/*
 * Gives each host thread its own library state, built on that thread's first State() call and
 * destroyed at its exit. The state starts with empty or zero tables; InitLibraryGlobals fills
 * those of the calling thread only, so another thread must call it too. Errors pass through
 * RaiseSaved, which stores them in the same state before throwing.
 */
#include "base/library_state.h"

#include <array>

#include "base/file_helpers.h"
#include "base/scramble_key.h"

namespace halvex {

namespace {

// Both fields hold one colour with red and blue swapped: entry 1, a pure blue of level 0xA0, is
// 0xA00000 and 0x0000A0.
struct PaletteEntry {
    uint32_t EGA;    // 0x00BBGGRR
    uint32_t EGARev; // 0x00RRGGBB
};

// The game colours; the levels are 0xA0 and 0x50, not the usual EGA 0xAA and 0x55.
constexpr std::array<PaletteEntry, 16> kDefaultPalette = {{
    {0x000000, 0x000000},
    {0xA00000, 0x0000A0},
    {0x00A000, 0x00A000},
    {0xA0A000, 0x00A0A0},
    {0x0000A0, 0xA00000},
    {0xA00080, 0x8000A0},
    {0x0050A0, 0xA05000},
    {0xA0A0A0, 0xA0A0A0},
    {0x505050, 0x505050},
    {0xFF5050, 0x5050FF},
    {0x50FF00, 0x00FF50},
    {0xFFFF50, 0x50FFFF},
    {0x5050FF, 0xFF5050},
    {0xFF50FF, 0xFF50FF},
    {0x50FFFF, 0xFFFF50},
    {0xFFFFFF, 0xFFFFFF},
}};

constexpr std::array<const char *, 16> kIntVersions = {
    "2.089", "2.272", "2.411", "2.425",    "2.426",    "2.435",    "2.439",    "2.440",
    "2.915", "2.917", "2.936", "3.002086", "3.002098", "3.002102", "3.002107", "3.002149"};

constexpr int32_t kMaxVolSize = 1023 * 1024;

// Set once this thread's state is destroyed. A flag without a destructor stays readable after
// that, also from the destructors of static objects, which run later.
thread_local bool stateEnded = false;

// The destructor body runs before `state` is destroyed, so StateEnded() is already true while the
// state's own members are torn down.
struct StateHolder {
    LibraryState state;
    ~StateHolder() { stateEnded = true; }
};

} // namespace

LibraryState &State() {
    thread_local StateHolder holder;
    return holder.state;
}

bool StateEnded() {
    return stateEnded;
}

void RecordLastError(const AGIError &Error) {
    auto &s = State();
    s.LastErrNumber = Error.Number();
    s.LastErrDesc = Error.Description();
    s.LastErrSource = Error.Source();
}

void RaiseSaved(const AGIError &Error) {
    RecordLastError(Error);
    throw Error;
}

void InitLibraryGlobals() {
    auto &s = State();
    s.TempDir = GetTempFileDir();
    s.MaxVolSize = kMaxVolSize;
    s.MaxVol0Size = kMaxVolSize;
    s.ResTypeAbbrv = {"LOG", "PIC", "SND", "VIEW"};
    s.ResTypeName = {"Logic", "Picture", "Sound", "View"};
    ResetDefaultPalette();
    for (int32_t i = 0; i < 16; ++i)
        s.ColorByIndex[i] = i;
    s.ScrambleKey = kScrambleKey;
    for (size_t i = 0; i < kIntVersions.size(); ++i)
        s.IntVersions[i] = kIntVersions[i];
}

void ResetDefaultPalette() {
    auto &s = State();
    for (size_t i = 0; i < kDefaultPalette.size(); ++i) {
        s.EGAColor[i] = kDefaultPalette[i].EGA;
        s.EGARevColor[i] = kDefaultPalette[i].EGARev;
    }
}

// Compares with the constant table, not the state's copy, so it works before InitLibraryGlobals.
// The whole text must match: "2.917" passes, "2.917 " does not.
bool IsValidIntVersion(const std::string &version) {
    for (const char *known : kIntVersions)
        if (version == known)
            return true;
    return false;
}

} // namespace halvex
