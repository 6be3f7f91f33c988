/*
 * Makes the process-wide library state look as if a game were open in a temporary directory, and
 * reads and writes the files and properties there. Constructing a StorageGame discards the earlier
 * state and destroying it leaves a blank one, so two must not overlap. WriteEmptyDirs has to be
 * called before DIR files exist; it takes the version and the ID from the state. A separate helper
 * runs a step while no file can be opened.
 */
#include "storage/storage_test_game.h"

#include <fcntl.h>
#include <sys/resource.h>
#include <unistd.h>

#include "base/library_state.h"
#include "base/property_file.h"
#include "base/text_codec.h"
#include "halvex/stringlist.h"

namespace halvex::test {

AGIError WithoutFileDescriptors(const std::function<void()> &Step) {
    struct Limit {
        rlimit saved{};
        bool set = false;
        // Restores the limit on every way out, also when Step throws something other than an
        // AGIError.
        ~Limit() {
            if (set)
                ::setrlimit(RLIMIT_NOFILE, &saved);
        }
    } limit;
    // open returns the lowest free descriptor, and the limit is one above the highest number
    // allowed. With 0 to 4 in use this gives 5, and a limit of 5 blocks new files while open ones
    // keep working.
    const int lowest = ::open("/dev/null", O_RDONLY);
    if (lowest < 0 || ::getrlimit(RLIMIT_NOFILE, &limit.saved) != 0) {
        ADD_FAILURE() << "cannot limit file descriptors";
        return AGIError(0, "", "");
    }
    ::close(lowest);
    rlimit none = limit.saved;
    none.rlim_cur = static_cast<rlim_t>(lowest);
    limit.set = ::setrlimit(RLIMIT_NOFILE, &none) == 0;
    if (!limit.set) {
        ADD_FAILURE() << "cannot limit file descriptors";
        return AGIError(0, "", "");
    }
    try {
        Step();
    } catch (const AGIError &e) {
        return e;
    }
    return AGIError(0, "", "");
}

StorageGame::StorageGame(bool V3, const std::string &GameID) {
    State() = LibraryState{};
    InitLibraryGlobals();
    auto &state = State();
    state.GameDir = tmp_.dir();
    state.ResDir = tmp_.dir() + "src/";
    state.GameID = GameID;
    state.IsV3 = V3;
    state.SourceExt = ".lgc";
    state.GameLoaded = true;
    state.GamePropList = OpenSettingList(tmp_.dir() + GameID + ".mox", true);
}

StorageGame::~StorageGame() {
    State() = LibraryState{};
}

std::vector<uint8_t> StorageGame::Read(const std::string &Name) const {
    return ReadFileBytes(tmp_.path() / Name);
}

void StorageGame::Write(const std::string &Name, const std::vector<uint8_t> &Bytes) const {
    WriteFileBytes(tmp_.path() / Name, Bytes);
}

void StorageGame::WriteEmptyDirs(int32_t Entries) const {
    const std::vector<uint8_t> section(static_cast<size_t>(Entries) * 3, 0xFF);
    if (!State().IsV3) {
        for (const char *name : {"LOGDIR", "PICDIR", "SNDDIR", "VIEWDIR"})
            Write(name, section);
        return;
    }
    std::vector<uint8_t> file;
    for (int slot = 0; slot < 4; ++slot) {
        // The four two-byte offsets fill the first 8 bytes. With 256 entries a section takes 768
        // bytes, so the second starts at 776, stored as 0x08, 0x03.
        const int32_t offset = 8 + slot * Entries * 3;
        file.push_back(static_cast<uint8_t>(offset & 0xFF));
        file.push_back(static_cast<uint8_t>(offset >> 8));
    }
    for (int slot = 0; slot < 4; ++slot)
        file.insert(file.end(), section.begin(), section.end());
    Write(State().GameID + "DIR", file);
}

std::string StorageGame::Prop(const std::string &Section, const std::string &Key) const {
    // Read from a copy: a read with a default writes a missing key back.
    StringList copy = *State().GamePropList;
    return ReadSettingString(&copy, Section, Key, "");
}

bool StorageGame::HasSection(const std::string &Section) const {
    for (const auto &line : State().GamePropList->AllLines())
        if (EqualNoCase(line, "[" + Section + "]"))
            return true;
    return false;
}

} // namespace halvex::test
