#include "rebuild/rebuild_files.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "base/errors.h"
#include "base/file_helpers.h"
#include "base/library_state.h"
#include "base/text_codec.h"

namespace halvex {

namespace {

constexpr const char *kOldSuffix = ".OLD";
constexpr const char *kSource = "agiGame";

// Version-2 DIR files in the order they are set aside.
constexpr std::array<AGIResType, 4> kV2AsideOrder = {rtLogic, rtPicture, rtView, rtSound};

bool Exists(const std::string &path) {
    std::error_code ec;
    return std::filesystem::is_regular_file(path, ec);
}

void RemoveQuietly(const std::string &path) {
    std::error_code ignored;
    std::filesystem::remove(path, ignored);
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

void RebuildFiles::SetOldFilesAside() {
    auto names = DirFileNames();
    const auto dirCount = names.size();
    for (int n = 0; n <= kLastVolNumber; ++n)
        names.push_back(VolFileName(n));

    for (const auto &name : names) {
        const auto old = FindInDir(dir_, name + kOldSuffix);
        if (Exists(old))
            RemoveQuietly(old);
    }
    for (size_t i = 0; i < names.size(); ++i) {
        const auto current = FindInDir(dir_, names[i]);
        if (!Exists(current))
            continue;
        const auto aside = current + kOldSuffix;
        if (RenameNoReplace(current, aside)) {
            setAside_.emplace_back(current, aside);
        } else if (i < dirCount) {
            IgnoreErrors([&] { keptDirBytes_.emplace_back(current, ReadWholeFile(current)); });
        }
    }
}

void RebuildFiles::WriteDirFile(const std::string &name, const std::vector<uint8_t> &bytes) {
    const auto existing = FindInDir(dir_, name);
    const auto target = Exists(existing) ? existing : dir_ + name;
    const bool kept = std::any_of(keptDirBytes_.begin(), keptDirBytes_.end(),
                                  [&](const auto &k) { return k.first == target; });
    if (!kept)
        writtenDirs_.push_back(target);
    WriteWholeFile(target, bytes, kSource);
}

void RebuildFiles::PlaceVolFile(const std::string &workFile, int volume) {
    const auto name = VolFileName(volume);
    const auto existing = FindInDir(dir_, name);
    if (Exists(existing))
        throw AGIError(58, kSource,
                       "Unable to delete existing " + name + ". New " + name +
                           " file was not created.");
    const auto target = dir_ + name;
    if (!RenameNoReplace(workFile, target))
        RaisePlain(75, kSource);
    placedVols_.emplace_back(target, workFile);
}

void RebuildFiles::Restore() noexcept {
    for (const auto &[placed, work] : placedVols_) {
        if (!RenameNoReplace(placed, work))
            RemoveQuietly(placed);
    }
    for (const auto &written : writtenDirs_)
        RemoveQuietly(written);
    for (const auto &[path, bytes] : keptDirBytes_)
        IgnoreErrors([&] { WriteWholeFile(path, bytes); });
    for (const auto &[original, aside] : setAside_) {
        if (Exists(original))
            RemoveQuietly(original);
        RenameNoReplace(aside, original);
    }
    placedVols_.clear();
    writtenDirs_.clear();
    keptDirBytes_.clear();
    setAside_.clear();
}

} // namespace halvex
