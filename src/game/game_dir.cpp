/*
 * Recognises a game directory from its file names, finds the interpreter version and vets names
 * that will become part of paths. IsValidGameDir records GameID and IsV3 in the library state.
 * GetIntVersion relies on both, and on GameDir, so it must run after them. The name checks work on
 * the text alone and do not touch the disk.
 */
#include "game/game_dir.h"

#include <filesystem>
#include <fstream>
#include <string_view>

#include "base/errors.h"
#include "base/file_helpers.h"
#include "base/library_state.h"
#include "base/text_codec.h"
#include "game/game_internal.h"

namespace halvex {
namespace {

constexpr const char *kDefaultV2Version = "2.917";
constexpr const char *kDefaultV3Version = "3.002149";

// Candidate lengths of a version text that starts with "2" ("2.917") or "3" ("3.002149").
constexpr size_t kV2CandidateLength = 5;
constexpr size_t kV3CandidateLength = 8;

// The 6 bytes at offset 3 of a loader program read "LOADER"; an unreadable file is no loader.
bool IsLoaderProgram(const std::string &path) {
    std::ifstream in(path, std::ios::binary);
    char magic[6] = {};
    if (!in.seekg(3) || !in.read(magic, sizeof magic))
        return false;
    return std::string(magic, sizeof magic) == "LOADER";
}

std::string LoaderGameID(const std::string &dir) {
    for (const std::string &entry : ListDir(dir + "*.COM")) {
        const std::string name = UCase(entry);
        // The search pattern ensures a four-character ".COM" ending to cut off: "GAME.COM" gives
        // "GAME".
        const std::string id = name.substr(0, name.size() - 4);
        if (name != "SIERRA.COM" && IsSafeGameID(id) && IsLoaderProgram(dir + entry))
            return id;
    }
    return "AGI";
}

// Scans the interpreter's data file for the first known version text.
std::string FindVersionText(const std::vector<uint8_t> &data) {
    size_t pos = 0;
    while (pos < data.size()) {
        const uint8_t byte = data[pos];
        if (byte != '2' && byte != '3') {
            ++pos;
            continue;
        }
        const size_t length = byte == '2' ? kV2CandidateLength : kV3CandidateLength;
        // Keeps the candidate inside the data: with 10 bytes and a "3" at offset 6, end is 10 and
        // the candidate has 4 characters. As end is greater than pos, the scan moves forward on
        // each pass.
        const size_t end = std::min(data.size(), pos + length);
        const std::string candidate(data.begin() + static_cast<std::ptrdiff_t>(pos),
                                    data.begin() + static_cast<std::ptrdiff_t>(end));
        if (IsValidIntVersion(candidate))
            return candidate;
        pos = end;
    }
    return {};
}

} // namespace

bool IsValidGameDir(const std::string &GameDir) {
    const std::vector<std::string> dirFiles = ListDir(GameDir + "*DIR");
    if (dirFiles.empty())
        return false;
    const std::string name = UCase(dirFiles.front());
    // "GAMEDIR" gives "GAME", which counts as version 3 if "GAMEVOL.0" exists. "LOGDIR" gives
    // "LOG", and without a "LOGVOL.0" the directory is treated as version 2.
    const std::string prefix = name.substr(0, name.find("DIR"));
    LibraryState &state = State();
    if (IsSafeGameID(prefix) && FileExists(GameDir + prefix + "VOL.0")) {
        state.GameID = prefix;
        state.IsV3 = true;
        return true;
    }
    state.IsV3 = false;
    state.GameID = LoaderGameID(GameDir);
    return true;
}

std::string GetIntVersion() {
    LibraryState &state = State();
    const std::string dataFile = FindInDir(state.GameDir, "AGIDATA.OVL");
    if (!FileExists(dataFile))
        return state.IsV3 ? kDefaultV3Version : kDefaultV2Version;
    std::string version;
    // A read error leaves version empty and is then handled like a data file without a known
    // version.
    IgnoreErrors([&] { version = FindVersionText(ReadWholeFile(dataFile)); });
    if (!version.empty())
        return version;
    // The family is decided again from the files here, and this time both the ID's DIR file and a
    // VOL file with some extension must exist.
    state.IsV3 = FileExists(state.GameDir + state.GameID + "DIR") &&
                 FileExists(state.GameDir + state.GameID + "VOL.*");
    return state.IsV3 ? kDefaultV3Version : kDefaultV2Version;
}

bool IsSafeGameID(const std::string &id) {
    // The explicit length 6 keeps the NUL in the set; a plain literal would end before it. An
    // empty ID passes, so NewGame and OpenGameMOX test for that separately.
    return id.find_first_of(std::string_view("/\\:*?\0", 6)) == std::string::npos &&
           id.find("..") == std::string::npos;
}

bool IsSafeFolderName(const std::string &name) {
    return !name.empty() && name != "." && name != ".." &&
           name.find_first_of(std::string_view("/\\:\0", 4)) == std::string::npos;
}

std::string CheckedResDirName(const std::string &name) {
    constexpr std::string_view kForbidden = "\\/:*?<>| ";
    const size_t first = name.find_first_not_of(' ');
    // For "  src " first is 2 and the last non-space is at 4, so 3 characters remain: "src". A
    // name of spaces alone becomes empty and is refused below, as is one with an inner space.
    const std::string trimmed = first == std::string::npos
                                    ? std::string()
                                    : name.substr(first, name.find_last_not_of(' ') - first + 1);
    if (trimmed.find_first_of(kForbidden) != std::string::npos || !IsSafeFolderName(trimmed))
        RaisePlain(err::plain::InvalidPropertyValue, kGameErrorSource);
    return trimmed;
}

bool IsExistingDirectory(const std::string &path) {
    // The error_code overload does not throw on a file system error; such a path counts as no
    // directory.
    std::error_code ec;
    return !path.empty() && std::filesystem::is_directory(path, ec);
}

std::string ResourceDirPath(const std::string &gameDir, const std::string &name) {
    return name.empty() ? gameDir : gameDir + name + "/";
}

} // namespace halvex
