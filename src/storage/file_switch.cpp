#include "storage/file_switch.h"

#include <filesystem>
#include <system_error>

#include "base/errors.h"
#include "base/file_helpers.h"

namespace halvex {

namespace {

constexpr std::string_view kMarkerHeader = "HALVEX FILE SWITCH 1";
constexpr char kFieldSeparator = '|';
constexpr const char *kOldSuffix = ".OLD";
constexpr const char *kSwitchSource = "FileSwitch";

bool IsPlainFile(const std::string &path) {
    std::error_code ec;
    return std::filesystem::is_regular_file(std::filesystem::symlink_status(path, ec));
}

// A name that stays inside the folder.
bool IsSafeName(std::string_view name) {
    return !name.empty() && name != "." && name != ".." &&
           name.find_first_of(std::string_view("/\\:|\r\n\0", 7)) == std::string_view::npos;
}

std::vector<std::string_view> SplitLines(std::string_view text) {
    std::vector<std::string_view> lines;
    while (!text.empty()) {
        const size_t end = text.find('\n');
        lines.push_back(text.substr(0, end));
        if (end == std::string_view::npos)
            break;
        text.remove_prefix(end + 1);
    }
    return lines;
}

// The paths of one entry: the live file, its ".OLD" copy and the work file.
struct EntryPaths {
    std::string live;
    std::string old;
    std::string work;
};

EntryPaths PathsOf(const std::string &dir, const SwitchEntry &entry) {
    EntryPaths paths;
    paths.live = FindInDir(dir, entry.Live);
    paths.old = FindInDir(dir, entry.Live + kOldSuffix);
    if (!entry.Work.empty())
        paths.work = dir + entry.Work;
    return paths;
}

// The name a live file is set aside under: its own name with ".OLD" appended.
bool SetAside(const EntryPaths &paths) {
    if (IsPlainFile(paths.old) && !RemoveFile(paths.old))
        return false;
    return RenameNoReplace(paths.live, paths.live + kOldSuffix);
}

bool IsVolName(const std::string &name) {
    return name.find("VOL.") != std::string::npos;
}

// Moves every entry on to its new file; already switched entries are passed over, so it can be
// run again after it stopped half-way.
void Forward(const std::string &dir, const std::vector<SwitchEntry> &entries) {
    for (const auto &entry : entries) {
        const EntryPaths paths = PathsOf(dir, entry);
        const bool workThere = !paths.work.empty() && IsPlainFile(paths.work);
        if (!paths.work.empty() && !workThere)
            continue;
        if (IsPlainFile(paths.live) && !SetAside(paths)) {
            if (IsVolName(entry.Live))
                throw AGIError(err::plain::FileAlreadyExists, kSwitchSource,
                               "Unable to delete existing " + entry.Live + ". New " + entry.Live +
                                   " file was not created.");
            RaisePlain(err::plain::PathFileAccessError, kSwitchSource);
        }
        if (workThere && !RenameNoReplace(paths.work, dir + entry.Live))
            RaisePlain(err::plain::PathFileAccessError, kSwitchSource);
    }
}

// Puts the old file of every entry back under its live name; a new file in use goes back to its
// work name, so that every work file is there again while the marker is. False when a step failed.
bool Backward(const std::string &dir, const std::vector<SwitchEntry> &entries) {
    bool ok = true;
    for (auto it = entries.rbegin(); it != entries.rend(); ++it) {
        const EntryPaths paths = PathsOf(dir, *it);
        if (!paths.work.empty() && !IsPlainFile(paths.work) && IsPlainFile(paths.live))
            ok = RenameNoReplace(paths.live, paths.work) && ok;
        if (it->HadLive && !IsPlainFile(paths.live) && IsPlainFile(paths.old)) {
            const std::string original = paths.old.substr(0, paths.old.size() - 4);
            ok = RenameNoReplace(paths.old, original) && ok;
        }
    }
    return ok;
}

// Removes the work files of a switch that was undone and whose marker is gone.
bool RemoveWorkFiles(const std::string &dir, const std::vector<SwitchEntry> &entries) {
    bool ok = true;
    for (const auto &entry : entries)
        if (!entry.Work.empty())
            ok = RemoveFile(dir + entry.Work) && ok;
    return ok;
}

// Whether every new file is still there, under its work name or already in use.
bool CanGoForward(const std::string &dir, const std::vector<SwitchEntry> &entries) {
    for (const auto &entry : entries) {
        if (entry.Work.empty())
            continue;
        const EntryPaths paths = PathsOf(dir, entry);
        if (!IsPlainFile(paths.work) && !IsPlainFile(paths.live))
            return false;
    }
    return true;
}

// Removes the marker once the renames before it have been made durable as far as the system
// allows.
bool RemoveMarker(const std::string &dir) {
    SyncDirectory(dir);
    const bool removed = RemoveFile(dir + kSwitchMarkerName);
    SyncDirectory(dir);
    return removed;
}

} // namespace

std::string EncodeSwitchMarker(const std::vector<SwitchEntry> &Entries) {
    std::string text(kMarkerHeader);
    text += '\n';
    for (const auto &entry : Entries) {
        text += entry.Live;
        text += kFieldSeparator;
        text += entry.Work;
        text += kFieldSeparator;
        text += entry.HadLive ? '1' : '0';
        text += '\n';
    }
    return text;
}

std::optional<std::vector<SwitchEntry>> DecodeSwitchMarker(std::string_view Text) {
    const auto lines = SplitLines(Text);
    if (lines.empty() || lines.front() != kMarkerHeader)
        return std::nullopt;
    std::vector<SwitchEntry> entries;
    for (size_t i = 1; i < lines.size(); ++i) {
        const std::string_view line = lines[i];
        const size_t first = line.find(kFieldSeparator);
        const size_t second =
            first == std::string_view::npos ? first : line.find(kFieldSeparator, first + 1);
        if (second == std::string_view::npos || second + 2 != line.size())
            return std::nullopt;
        const std::string_view live = line.substr(0, first);
        const std::string_view work = line.substr(first + 1, second - first - 1);
        const char hadLive = line[second + 1];
        if (!IsSafeName(live) || (!work.empty() && !IsSafeName(work)) ||
            (hadLive != '0' && hadLive != '1'))
            return std::nullopt;
        entries.push_back({std::string(live), std::string(work), hadLive == '1'});
    }
    return entries;
}

FileSwitch::FileSwitch(std::string Dir, std::vector<SwitchEntry> Entries)
    : dir_(std::move(Dir)), entries_(std::move(Entries)) {}

void FileSwitch::Begin() {
    WriteWholeFile(dir_ + kSwitchMarkerName, EncodeSwitchMarker(entries_), kSwitchSource);
    if (!SyncDirectory(dir_)) {
        RemoveFile(dir_ + kSwitchMarkerName);
        RaisePlain(err::plain::PathFileAccessError, kSwitchSource);
    }
}

void FileSwitch::Complete() {
    Forward(dir_, entries_);
    // The switch is done once every file is in place; a marker that cannot be removed is settled
    // by the next open, which finds nothing left to do.
    RemoveMarker(dir_);
}

bool FileSwitch::Undo() noexcept {
    bool ok = false;
    IgnoreErrors([&] {
        ok = Backward(dir_, entries_) && RemoveMarker(dir_) && RemoveWorkFiles(dir_, entries_);
    });
    return ok;
}

void RecoverInterruptedSwitch(const std::string &Dir, const std::string &Source) {
    const std::string marker = Dir + kSwitchMarkerName;
    if (!IsPlainFile(marker))
        return;
    std::optional<std::vector<SwitchEntry>> entries;
    IgnoreErrors([&] {
        const auto bytes = ReadWholeFile(marker);
        entries = DecodeSwitchMarker(
            std::string_view(reinterpret_cast<const char *>(bytes.data()), bytes.size()));
    });
    // A file that is not a marker of ours is left alone.
    if (!entries)
        return;
    bool settled = false;
    IgnoreErrors([&] {
        if (CanGoForward(Dir, *entries)) {
            Forward(Dir, *entries);
            settled = RemoveMarker(Dir);
        } else if (Backward(Dir, *entries) && RemoveMarker(Dir)) {
            RemoveWorkFiles(Dir, *entries);
            settled = true;
        }
    });
    if (!settled)
        RaisePlain(err::plain::PathFileAccessError, Source);
}

} // namespace halvex
