#pragma once
// Listings of the folders the file layer looks names up in, kept per thread in the library state,
// so that finding a name does not look at the folder's entries every time. The file layer's own
// changes keep a listing current; any other change to the folder shows in the folder's
// modification time, and the next look-up reads the folder again (only a change that another
// program makes while one of the file layer's own is under way can pass unseen, until the folder
// changes again). While a FolderCheckOnce lives, a listing is checked for such changes once.

#include <cstdint>
#include <ctime>
#include <optional>
#include <string>
#include <string_view>
#include <sys/types.h>
#include <unordered_map>
#include <vector>

namespace halvex {

struct FolderListing {
    std::string Dir; // ends in "/"
    // The entries (not "." and ".."), keyed by their names folded to one letter case.
    std::unordered_map<std::string, std::vector<std::string>> Names;
    timespec Stamp{}; // the folder's modification time when Names was right
    dev_t Device = 0; // the folder's device and inode
    ino_t Inode = 0;
    bool Checked = false; // found current in the running FolderCheckOnce
    // Changed by the file layer in the running FolderCheckOnce, which may have hidden a change by
    // another program made since the folder was checked: the listing goes when the last one does.
    bool ChangedUnchecked = false;
    // The type of the folder's file system, once a write in it asked for it.
    std::optional<int64_t> FileSystem;
};

struct FileLayerState {
    std::vector<FolderListing> Listings; // the most recently used last
    // Folders with new or renamed entries whose names are not yet durable on the disk.
    std::vector<std::string> UnsyncedDirs;
    int CheckOnceDepth = 0; // FolderCheckOnce objects alive
};

// For each of `Names`, the entry of the folder `Dir` (ending in "/") whose name equals it without
// regard to letter case, the lowest by byte order of several; "" when there is none (and for
// every name when the folder cannot be read).
std::vector<std::string> FindInListing(const std::string &Dir,
                                       const std::vector<std::string> &Names);

// When a current listing of the folder `Dir` (ending in "/") is held: for each of `Names`, the
// entry of that name, else the lowest by byte order of those whose name equals it without regard
// to letter case, else "". Nullopt when no listing of the folder is held (none is read).
std::optional<std::vector<std::string>> FindInHeldListing(const std::string &Dir,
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
    // True when the folder's current listing holds no entry named exactly `Name`; false also
    // when no listing is held.
    bool Absent(std::string_view Name) const;
    // The type of the folder's file system as recorded with its listing.
    std::optional<int64_t> FileSystem() const;
    void FileSystem(int64_t Type);
    // `Added` is now an entry of the folder and `Removed` is no longer one (either may be "").
    void Done(std::string_view Added, std::string_view Removed = {});

private:
    std::string dir_;
    bool held_ = false;
};

// While one lives on this thread, a folder's listing found current is taken as current until the
// last one goes, without looking at the folder again: for an operation that looks many names up
// in a few folders and need not see changes other programs make meanwhile. Changes the file layer
// makes itself still show; once the last one goes, every other change shows again.
class FolderCheckOnce {
public:
    FolderCheckOnce();
    ~FolderCheckOnce();
    FolderCheckOnce(const FolderCheckOnce &) = delete;
    FolderCheckOnce &operator=(const FolderCheckOnce &) = delete;
};

} // namespace halvex
