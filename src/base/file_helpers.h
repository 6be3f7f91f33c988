#pragma once
// File, path and text helpers, and the Linux file layer: case-insensitive lookup inside game
// directories, Windows wildcard listings, a rename that never replaces, and whole-file writes
// that go through a temporary file. "/" separates path parts; directory paths end in "/".
// The hexadecimal and bit-shift helpers are in base/numbers.h.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "base/numbers.h"

namespace halvex {

// Attribute filters of FileExists and ListDir.
constexpr int32_t faNormal = 0;     // plain files only
constexpr int32_t faDirectory = 16; // folders as well as plain files

// True when `Name` (wildcards "*" and "?" allowed in its last part) matches at least one entry.
// Filter 0 finds plain files (not hidden, not folders); 16 finds folders and plain files.
bool FileExists(const std::string &Name, int32_t Attributes = faNormal);

// Full path of a new, empty, uniquely named file in TempDir whose name begins with "AGI".
// Raises 547 (source "TempFileName") when no file can be made.
std::string TempFileName();

// The system temporary directory, ending in "/" (the current directory when there is none).
std::string GetTempFileDir();

// `Path` with "/" appended when it does not end in one; "" stays "".
std::string CDir(const std::string &Path);
// All parts of `Path` but the last, with "/" appended unless `NoSlash`; for a bare name "./"
// ("" with `NoSlash`).
std::string JustPath(const std::string &Path, bool NoSlash = false);
// The text after the last "/".
std::string JustFileName(const std::string &Path);
// JustFileName without its last "." and what follows.
std::string FileNameNoExt(const std::string &Path);

// The file's last-write time (UTC, whole seconds) as an OLE date; 0 when it cannot be read.
double FileLastModDate(const std::string &Path);

// Copies (or with `Move` moves) the plain files and visible subfolders of `Source` into
// `Target`. True when no step failed. A target inside the source is never copied into itself and
// symbolic links to folders are not followed.
bool CopyFolder(const std::string &Source, const std::string &Target, bool Move = false);

// Splits a line of logic source text at its comment ("//" or "[" outside a quoted string).
std::string StripComments(const std::string &Line, std::string &Comment, bool NoTrim = false);
// True for a text that begins and ends with an unescaped double quote.
bool IsValidQuotedString(const std::string &Text);
// `Text` repeated `Times` times.
std::string MultStr(const std::string &Text, uint8_t Times);

// --- Linux file layer ---

// `Path` made absolute against the current directory (and normalised); "" stays "".
std::string AbsolutePath(const std::string &Path);

// Full path of `Name` inside the folder `Dir`: an entry whose name matches without regard to
// letter case is used under its own name (an exact match first); otherwise `Dir` + `Name`.
std::string FindInDir(const std::string &Dir, const std::string &Name);

// For each of `Names`, the full path of the entry of `Dir` that FindInDir would choose, or ""
// when the folder holds no entry of that name in any letter case (and for an empty name). Reads
// the folder at most once, however many names are missing, and not at all while a listing of it
// taken earlier is still current (base/folder_listing.h).
std::vector<std::string> ExistingInDir(const std::string &Dir,
                                       const std::vector<std::string> &Names);

// True when `Name` matches the Windows wildcard `Pattern` ("*", "?"; case-insensitive; "*.*"
// also matches names without a dot).
bool WildcardMatch(std::string_view Pattern, std::string_view Name);

// Names (not paths) of the entries matching `Pattern` (a folder path whose last part may hold
// wildcards), filtered as FileExists does, sorted by name. Never lists "." or "..".
std::vector<std::string> ListDir(const std::string &Pattern, int32_t Attributes = faNormal);

// Renames `From` to `To`; fails (returns false) when `To` exists or the rename fails.
bool RenameNoReplace(const std::string &From, const std::string &To);

// Every call below that changes a file passes the file layer's fault point (base/fault_point.h).

// Removes a file; true when it is gone (also when it was not there).
bool RemoveFile(const std::string &Path);

// Gives `Target` the permission bits of `Source`; true when `Source` does not exist.
bool CopyFileMode(const std::string &Source, const std::string &Target);

// Makes the entries of the folder `Dir` (renames, new and removed files) durable.
bool SyncDirectory(const std::string &Dir);

// A file open for reading and writing; closed when the object goes.
class WritableFile {
public:
    WritableFile() = default;
    ~WritableFile();
    WritableFile(WritableFile &&other) noexcept;
    WritableFile &operator=(WritableFile &&other) noexcept;
    WritableFile(const WritableFile &) = delete;
    WritableFile &operator=(const WritableFile &) = delete;

    // Opens `Path`, creating it empty (permissions 0666 less the file mode mask) when missing.
    bool Open(const std::string &Path);
    bool IsOpen() const { return fd_ >= 0; }
    // Writes all of `Bytes` at `Offset`; a file shorter than that is lengthened.
    bool WriteAt(int64_t Offset, std::string_view Bytes);
    bool WriteAt(int64_t Offset, const std::vector<uint8_t> &Bytes);
    // The file's length, or -1.
    int64_t Length() const;
    // Asks the system to start writing the file's data to the disk without waiting for it, so
    // that a later Sync has less to wait for. Only a hint: nothing is reported.
    void StartWriteback();
    // Writes the file's data through to the disk.
    bool Sync();
    // Closes the file; false when closing reported a failure.
    bool Close();

private:
    int fd_ = -1;
};

// Reads a whole file. Raises plain 53 when it does not exist, 75 when it cannot be read.
std::vector<uint8_t> ReadWholeFile(const std::string &Path, const std::string &Source = "");

// When a whole-file write reaches the disk.
enum class Durability {
    Synced,   // the data is on the disk before the file takes the target's place
    Deferred, // the file is durable after the next SyncDeferredWrites
};

// Writes `Bytes` in full to a temporary file beside `Target` and then puts it in place of
// `Target`; the old file stays untouched when anything fails, and a process that ends at any
// moment leaves the old file or the complete new one. Raises plain 75 on failure.
// A Deferred write does not wait for the disk; a power loss before the next SyncDeferredWrites
// may lose it, but never leaves an empty or partly written file in the target's place (see
// file_layer.cpp for the file systems where that holds without a sync of each file).
void WriteWholeFile(const std::string &Target, std::string_view Bytes,
                    const std::string &Source = "", Durability When = Durability::Synced);
void WriteWholeFile(const std::string &Target, const std::vector<uint8_t> &Bytes,
                    const std::string &Source = "", Durability When = Durability::Synced);

// Makes every Deferred write of this thread durable, with one sync of each folder written to.
// False when a sync failed; those folders stay due for the next call.
bool SyncDeferredWrites();

} // namespace halvex
