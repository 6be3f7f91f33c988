#include "base/folder_listing.h"

#include <algorithm>
#include <dirent.h>
#include <sys/stat.h>

#include "base/library_state.h"
#include "base/text_codec.h"

namespace halvex {

namespace {

// Folders listed at once: the game's folder, its resource folder and a rebuild's target, with
// room to spare; the one used longest ago goes first.
constexpr size_t kMaxListings = 4;

// This thread's file layer state; none once its library state is gone (at thread or program exit).
FileLayerState *Layer() {
    return StateEnded() ? nullptr : &State().FileLayer;
}

std::vector<FolderListing> *Listings() {
    FileLayerState *layer = Layer();
    return layer ? &layer->Listings : nullptr;
}

bool CheckingOnce() {
    const FileLayerState *layer = Layer();
    return layer && layer->CheckOnceDepth > 0;
}

// The folder's modification time, device and inode. With the fine-grained time stamps of current
// Linux kernels, a change made after the time was read always gives a different one; older
// kernels may repeat a stamp for changes within one clock tick.
bool ReadStamp(const std::string &dir, FolderListing &listing) {
    struct stat st {};
    if (::stat(dir.c_str(), &st) != 0)
        return false;
    listing.Stamp = st.st_mtim;
    listing.Device = st.st_dev;
    listing.Inode = st.st_ino;
    return true;
}

bool SameStamp(const FolderListing &a, const FolderListing &b) {
    return a.Stamp.tv_sec == b.Stamp.tv_sec && a.Stamp.tv_nsec == b.Stamp.tv_nsec &&
           a.Device == b.Device && a.Inode == b.Inode;
}

// Whether the folder is unchanged since the listing was right; looked at once while a
// FolderCheckOnce lives.
bool IsCurrent(FolderListing &listing) {
    const bool once = CheckingOnce();
    if (once && listing.Checked)
        return true;
    FolderListing now;
    if (!ReadStamp(listing.Dir, now) || !SameStamp(now, listing))
        return false;
    listing.Checked = once;
    return true;
}

std::vector<FolderListing>::iterator Held(std::vector<FolderListing> &listings,
                                          const std::string &dir) {
    return std::find_if(listings.begin(), listings.end(),
                        [&](const FolderListing &listing) { return listing.Dir == dir; });
}

// Adds a name the listing does not hold yet.
void AddName(FolderListing &listing, std::string_view name) {
    std::vector<std::string> &names = listing.Names[FoldCase(name)];
    if (std::find(names.begin(), names.end(), name) == names.end())
        names.emplace_back(name);
}

void RemoveName(FolderListing &listing, std::string_view name) {
    const auto entry = listing.Names.find(FoldCase(name));
    if (entry == listing.Names.end())
        return;
    std::erase(entry->second, name);
    if (entry->second.empty())
        listing.Names.erase(entry);
}

// Reads the folder; the stamp is taken first, so that a change during the read shows later.
bool ReadListing(const std::string &dir, FolderListing &listing) {
    listing.Dir = dir;
    listing.Names.clear();
    if (!ReadStamp(dir, listing))
        return false;
    listing.Checked = CheckingOnce();
    DIR *folder = ::opendir(dir.c_str());
    if (!folder)
        return false;
    while (const dirent *entry = ::readdir(folder)) {
        const std::string_view name(entry->d_name);
        if (name != "." && name != "..")
            AddName(listing, name);
    }
    ::closedir(folder);
    return true;
}

// The listing of `dir`, read again when the folder changed since; moved to the end of the list.
const FolderListing *CurrentListing(std::vector<FolderListing> &listings, const std::string &dir) {
    auto held = Held(listings, dir);
    if (held != listings.end() && IsCurrent(*held)) {
        std::rotate(held, held + 1, listings.end());
        return &listings.back();
    }
    if (held != listings.end())
        listings.erase(held);
    FolderListing fresh;
    if (!ReadListing(dir, fresh))
        return nullptr;
    if (listings.size() == kMaxListings)
        listings.erase(listings.begin());
    listings.push_back(std::move(fresh));
    return &listings.back();
}

// The listing's entries named `name` without regard to letter case; null when there is none.
const std::vector<std::string> *Matches(const FolderListing &listing, const std::string &name) {
    const auto entry = listing.Names.find(FoldCase(name));
    return entry == listing.Names.end() ? nullptr : &entry->second;
}

} // namespace

std::vector<std::string> FindInListing(const std::string &Dir,
                                       const std::vector<std::string> &Names) {
    std::vector<std::string> found(Names.size());
    std::vector<FolderListing> *listings = Listings();
    FolderListing once;
    const FolderListing *listing = nullptr;
    if (listings)
        listing = CurrentListing(*listings, Dir);
    else if (ReadListing(Dir, once))
        listing = &once;
    if (!listing)
        return found;
    for (size_t i = 0; i < Names.size(); ++i)
        if (const auto *matches = Matches(*listing, Names[i]))
            found[i] = *std::min_element(matches->begin(), matches->end());
    return found;
}

std::optional<std::vector<std::string>> FindInHeldListing(const std::string &Dir,
                                                          const std::vector<std::string> &Names) {
    std::vector<FolderListing> *listings = Listings();
    if (!listings || Held(*listings, Dir) == listings->end())
        return std::nullopt;
    const FolderListing *listing = CurrentListing(*listings, Dir);
    if (!listing)
        return std::nullopt;
    std::vector<std::string> found(Names.size());
    for (size_t i = 0; i < Names.size(); ++i) {
        const auto *matches = Names[i].empty() ? nullptr : Matches(*listing, Names[i]);
        if (!matches)
            continue;
        const bool exact = std::find(matches->begin(), matches->end(), Names[i]) != matches->end();
        found[i] = exact ? Names[i] : *std::min_element(matches->begin(), matches->end());
    }
    return found;
}

FolderChange::FolderChange(std::string Dir) : dir_(std::move(Dir)) {
    std::vector<FolderListing> *listings = Listings();
    if (!listings)
        return;
    const auto held = Held(*listings, dir_);
    if (held == listings->end())
        return;
    // A listing that is no longer right cannot be brought up to date by this change alone.
    held_ = IsCurrent(*held);
    if (!held_)
        listings->erase(held);
}

bool FolderChange::Absent(std::string_view Name) const {
    std::vector<FolderListing> *listings = held_ ? Listings() : nullptr;
    if (!listings)
        return false;
    const auto held = Held(*listings, dir_);
    if (held == listings->end())
        return false;
    const auto *matches = Matches(*held, std::string(Name));
    return !matches || std::find(matches->begin(), matches->end(), Name) == matches->end();
}

std::optional<int64_t> FolderChange::FileSystem() const {
    std::vector<FolderListing> *listings = held_ ? Listings() : nullptr;
    if (!listings)
        return std::nullopt;
    const auto held = Held(*listings, dir_);
    return held == listings->end() ? std::nullopt : held->FileSystem;
}

void FolderChange::FileSystem(int64_t Type) {
    std::vector<FolderListing> *listings = held_ ? Listings() : nullptr;
    if (!listings)
        return;
    const auto held = Held(*listings, dir_);
    if (held != listings->end())
        held->FileSystem = Type;
}

FolderChange::~FolderChange() {
    if (!held_)
        return;
    std::vector<FolderListing> *listings = Listings();
    if (!listings)
        return;
    const auto held = Held(*listings, dir_);
    if (held != listings->end())
        listings->erase(held);
}

void FolderChange::Done(std::string_view Added, std::string_view Removed) {
    if (!held_)
        return;
    held_ = false;
    std::vector<FolderListing> *listings = Listings();
    if (!listings)
        return;
    const auto held = Held(*listings, dir_);
    if (held == listings->end())
        return;
    if (!Removed.empty())
        RemoveName(*held, Removed);
    if (!Added.empty())
        AddName(*held, Added);
    held->ChangedUnchecked = held->ChangedUnchecked || CheckingOnce();
    if (!ReadStamp(dir_, *held))
        listings->erase(held);
}

FolderCheckOnce::FolderCheckOnce() {
    if (FileLayerState *layer = Layer())
        ++layer->CheckOnceDepth;
}

FolderCheckOnce::~FolderCheckOnce() {
    FileLayerState *layer = Layer();
    if (!layer || --layer->CheckOnceDepth > 0)
        return;
    std::erase_if(layer->Listings,
                  [](const FolderListing &listing) { return listing.ChangedUnchecked; });
    for (FolderListing &listing : layer->Listings)
        listing.Checked = false;
}

} // namespace halvex
