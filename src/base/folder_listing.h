#pragma once
// Listings of the folders the file layer looks names up in, kept per thread in the library state,
// so that finding a name under another letter case does not read the folder every time. The file
// layer's own changes keep a listing current; any other change to the folder shows in the
// folder's modification time, and the next look-up reads the folder again (only a change that
// another program makes while one of the file layer's own is under way can pass unseen, until
// the folder changes again).

#include <ctime>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace halvex {

struct FolderListing {
    std::string Dir; // ends in "/"
    // The entries (not "." and ".."), keyed by their names folded to one letter case.
    std::unordered_map<std::string, std::vector<std::string>> Names;
    timespec Stamp{}; // the folder's modification time when Names was right
};

struct FileLayerState {
    std::vector<FolderListing> Listings; // the most recently used last
    // Folders with new or renamed entries whose names are not yet durable on the disk.
    std::vector<std::string> UnsyncedDirs;
};

// For each of `Names`, the entry of the folder `Dir` (ending in "/") whose name equals it without
// regard to letter case, the lowest by byte order of several; "" when there is none (and for
// every name when the folder cannot be read).
std::vector<std::string> FindInListing(const std::string &Dir,
                                       const std::vector<std::string> &Names);

// Keeps a listing of `Dir` (ending in "/") current across one change the file layer makes in
// that folder: made before the change, told with Done what the change did. Without Done (a
// failed change) the listing is dropped.
class FolderChange {
public:
    explicit FolderChange(std::string Dir);
    ~FolderChange();
    FolderChange(const FolderChange &) = delete;
    FolderChange &operator=(const FolderChange &) = delete;
    // `Added` is now an entry of the folder and `Removed` is no longer one (either may be "").
    void Done(std::string_view Added, std::string_view Removed = {});

private:
    std::string dir_;
    bool held_ = false;
};

} // namespace halvex
