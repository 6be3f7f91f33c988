#include "rebuild/rebuild_files.h"

#include <filesystem>
#include <system_error>

#include "base/error_sources.h"
#include "base/errors.h"
#include "base/file_helpers.h"
#include "base/library_state.h"
#include "base/text_codec.h"
#include "storage/file_switch.h"

namespace halvex {

namespace {

constexpr const char *kOldSuffix = ".OLD";
constexpr const char *kDirWorkPrefix = "NEW_";
constexpr const char *kSource = source::Game;

// Version-2 DIR files in the order they are set aside.
constexpr std::array<AGIResType, 4> kV2AsideOrder = {rtLogic, rtPicture, rtView, rtSound};

bool Exists(const std::string &path) {
    std::error_code ec;
    return std::filesystem::is_regular_file(path, ec);
}

} // namespace

RebuildFiles::RebuildFiles(std::string dir, bool v3, std::string gameID)
    : dir_(std::move(dir)), v3_(v3), prefix_(v3 ? UCase(gameID) : std::string()) {}

std::string RebuildFiles::DirFileName(AGIResType type) const {
    return v3_ ? prefix_ + "DIR" : State().ResTypeAbbrv.at(type) + "DIR";
}

std::vector<std::string> RebuildFiles::DirFileNames() const {
    if (v3_)
        return {DirFileName(rtLogic)};
    std::vector<std::string> names;
    for (auto type : kV2AsideOrder)
        names.push_back(DirFileName(type));
    return names;
}

std::string RebuildFiles::VolFileName(int volume) const {
    return prefix_ + "VOL." + std::to_string(volume);
}

std::string RebuildFiles::WorkName(const std::string &name) const {
    return kDirWorkPrefix + name;
}

void RebuildFiles::WriteDirWorkFile(const std::string &name, const std::vector<uint8_t> &bytes) {
    WriteWholeFile(dir_ + WorkName(name), bytes, kSource);
}

void RebuildFiles::DeleteDirWorkFiles() const {
    for (const auto &name : DirFileNames())
        RemoveFile(dir_ + WorkName(name));
}

void RebuildFiles::Switch(const std::vector<std::string> &volWorkNames) {
    // The live files and their older backups are looked up together: the folder is read at
    // most once for the names that are missing.
    std::vector<std::string> names = DirFileNames();
    const size_t dirFiles = names.size();
    for (int n = 0; n <= kLastVolNumber; ++n)
        names.push_back(VolFileName(n));
    const size_t liveFiles = names.size();
    for (size_t i = 0; i < liveFiles; ++i)
        names.push_back(names[i] + kOldSuffix);
    const std::vector<std::string> found = ExistingInDir(dir_, names);

    std::vector<SwitchEntry> entries;
    for (size_t i = 0; i < liveFiles; ++i) {
        std::string work;
        if (i < dirFiles)
            work = WorkName(names[i]);
        else if (i - dirFiles < volWorkNames.size())
            work = volWorkNames[i - dirFiles];
        const bool hadLive = Exists(found[i]);
        if (work.empty() && !hadLive)
            continue;
        if (hadLive && !work.empty())
            CopyFileMode(found[i], dir_ + work);
        entries.push_back({names[i], work, hadLive});
    }
    // The older backups go first, as their places are needed for the files set aside now.
    for (size_t i = liveFiles; i < names.size(); ++i)
        if (Exists(found[i]))
            RemoveFile(found[i]);
    FileSwitch files(dir_, entries);
    try {
        files.Begin();
    } catch (const AGIError &) {
        for (const auto &entry : entries)
            if (!entry.Work.empty())
                RemoveFile(dir_ + entry.Work);
        throw;
    }
    try {
        files.Complete();
    } catch (const AGIError &) {
        files.Undo();
        throw;
    }
}

} // namespace halvex
