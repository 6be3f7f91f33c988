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

// This thread's listings; none once its library state is gone (at thread or program exit).
std::vector<FolderListing> *Listings() {
    return StateEnded() ? nullptr : &State().FileLayer.Listings;
}

// The folder's modification time. With the fine-grained time stamps of current Linux kernels, a
// change made after the time was read always gives a different one; older kernels may repeat a
// stamp for changes within one clock tick.
bool ReadStamp(const std::string &dir, timespec &stamp) {
    struct stat st {};
    if (::stat(dir.c_str(), &st) != 0)
        return false;
    stamp = st.st_mtim;
    return true;
}

bool SameStamp(const timespec &a, const timespec &b) {
    return a.tv_sec == b.tv_sec && a.tv_nsec == b.tv_nsec;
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
    if (!ReadStamp(dir, listing.Stamp))
        return false;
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
    timespec now{};
    if (held != listings.end() && ReadStamp(dir, now) && SameStamp(now, held->Stamp)) {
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
    for (size_t i = 0; i < Names.size(); ++i) {
        const auto entry = listing->Names.find(FoldCase(Names[i]));
        if (entry != listing->Names.end())
            found[i] = *std::min_element(entry->second.begin(), entry->second.end());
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
    timespec now{};
    held_ = ReadStamp(dir_, now) && SameStamp(now, held->Stamp);
    if (!held_)
        listings->erase(held);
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
    if (!ReadStamp(dir_, held->Stamp))
        listings->erase(held);
}

} // namespace halvex
