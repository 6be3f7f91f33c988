/*
 * Supplies path, text and folder-copy helpers on top of ListDir and AbsolutePath from the file
 * layer. CopyFolder makes both paths absolute, refuses a missing source or a copy onto itself, and
 * hands over to the recursive CopyTree, which goes on after a failed step and reports it in its
 * result. The path-splitting functions only cut strings and never look at the disk. FileExists and
 * CopyFolder turn exceptions into false, while TempFileName raises a library error.
 */
#include "base/file_helpers.h"

#include <filesystem>

#include "base/dates.h"
#include "base/error_sources.h"
#include "base/errors.h"
#include "base/library_state.h"
#include "platform/kernel.h"

namespace halvex {

namespace fs = std::filesystem;

namespace {

// Strips spaces only; tabs at either end stay.
std::string Trim(const std::string &text) {
    const auto first = text.find_first_not_of(' ');
    if (first == std::string::npos)
        return {};
    const auto last = text.find_last_not_of(' ');
    return text.substr(first, last - first + 1);
}

bool SameFolder(const fs::path &a, const fs::path &b) {
    std::error_code ec;
    return fs::equivalent(a, b, ec);
}

// Whether two paths name the same place, also when neither exists yet.
bool SamePlace(const fs::path &a, const fs::path &b) {
    std::error_code ec1, ec2;
    const fs::path ca = fs::weakly_canonical(a, ec1);
    const fs::path cb = fs::weakly_canonical(b, ec2);
    return !ec1 && !ec2 && ca.lexically_normal() == cb.lexically_normal();
}

// Both paths must end in "/", because entry names are appended to them directly. `targetRoot` is
// the top target folder and stays the same through the recursion.
bool CopyTree(const std::string &source, const std::string &target, bool move,
              const fs::path &targetRoot) {
    bool ok = true;
    std::error_code ec;
    const std::string folder = JustPath(target, true);
    // An existing folder is used (also one whose name marks it hidden); anything else there,
    // or a folder that cannot be made, is a failure.
    fs::create_directory(folder, ec);
    if (ec || !fs::is_directory(folder, ec))
        ok = false;

    for (const auto &name : ListDir(source + "*.*", faNormal)) {
        ec.clear();
        fs::copy_file(source + name, target + name, fs::copy_options::overwrite_existing, ec);
        // A failed copy skips the removal below, so a move never deletes a file that was not
        // copied.
        if (ec) {
            ok = false;
            continue;
        }
        if (move && !fs::remove(source + name, ec))
            ok = false;
    }

    for (const auto &name : ListDir(source + "*.*", faDirectory)) {
        const fs::path from = source + name;
        ec.clear();
        const auto linkStatus = fs::symlink_status(from, ec);
        if (ec) {
            ok = false;
            continue;
        }
        if (fs::is_symlink(linkStatus)) {
            // A link to a folder is copied as a link, never followed.
            if (!fs::is_directory(fs::status(from, ec)))
                continue;
            // copy_symlink fails on an existing name, so an old entry is removed first. Having
            // none is normal, hence the cleared error; one that could not be removed makes the
            // copy itself fail.
            fs::remove(target + name, ec);
            ec.clear();
            fs::copy_symlink(from, target + name, ec);
            if (ec)
                ok = false;
            else if (move && !fs::remove(from, ec))
                ok = false;
            continue;
        }
        // This listing also holds plain files, which the first loop has dealt with.
        if (!fs::is_directory(linkStatus))
            continue;
        if (SameFolder(from, targetRoot))
            continue; // the copy itself, when it lies in the source
        if (!CopyTree(source + name + "/", target + name + "/", move, targetRoot))
            ok = false;
    }

    // Subfolders have already been handled, so a moved tree is removed from the bottom up. Files
    // that failed to copy, or a target lying inside the source, still show in this listing and
    // keep the folder. Hidden entries do not show, but they make the remove fail and the result
    // false.
    if (move && ListDir(source + "*.*", faDirectory).empty()) {
        ec.clear();
        if (!fs::remove(JustPath(source, true), ec))
            ok = false;
    }
    return ok;
}

} // namespace

bool FileExists(const std::string &Name, int32_t Attributes) {
    if (Name.empty())
        return false;
    try {
        // ListDir finds nothing for a path ending in "/", since its last part is empty; such a
        // folder path is therefore tested directly.
        return !ListDir(Name, Attributes).empty() ||
               (Name.back() == '/' && (Attributes & faDirectory) != 0 &&
                fs::is_directory(AbsolutePath(Name)));
    } catch (...) {
        return false;
    }
}

std::string TempFileName() {
    // The folder is looked up once and kept in the library state for later calls.
    auto &state = State();
    if (state.TempDir.empty())
        state.TempDir = GetTempFileDir();
    std::string name = platform::GetTempFileName(state.TempDir, "AGI");
    if (name.empty())
        RaiseLib(err::TempFileError, source::TempFileName, "0");
    return name;
}

std::string GetTempFileDir() {
    std::string dir = platform::GetTempPath();
    if (dir.empty()) {
        std::error_code ec;
        dir = fs::current_path(ec).string();
        if (!dir.empty() && dir.back() != '/')
            dir += '/';
    }
    return dir;
}

std::string CDir(const std::string &Path) {
    if (Path.empty() || Path.back() == '/')
        return Path;
    return Path + "/";
}

std::string JustPath(const std::string &Path, bool NoSlash) {
    const auto slash = Path.rfind('/');
    // A bare name lies in the current folder: "./", never "/" (the root).
    if (slash == std::string::npos)
        return NoSlash ? "" : "./";
    // A path ending in "/" loses only that slash: "/a/b/" gives "/a/b" with NoSlash, which is how
    // CopyTree gets a folder's own name.
    const std::string dir = Path.substr(0, slash);
    return NoSlash ? dir : dir + "/";
}

std::string JustFileName(const std::string &Path) {
    const auto slash = Path.rfind('/');
    return slash == std::string::npos ? Path : Path.substr(slash + 1);
}

std::string FileNameNoExt(const std::string &Path) {
    std::string name = JustFileName(Path);
    // Only the last dot counts: "a.b.c" gives "a.b", and ".abc" gives "".
    const auto dot = name.rfind('.');
    return dot == std::string::npos ? name : name.substr(0, dot);
}

double FileLastModDate(const std::string &Path) {
    const auto time = platform::GetFileLastWriteTime(Path);
    if (!time)
        return 0.0;
    return OleDate(time->Year, time->Month, time->Day, time->Hour, time->Minute, time->Second);
}

bool CopyFolder(const std::string &Source, const std::string &Target, bool Move) {
    try {
        // An empty argument stays "" through both calls, so the check below can refuse it.
        const std::string source = CDir(AbsolutePath(Source));
        const std::string target = CDir(AbsolutePath(Target));
        // A missing source folder copies nothing and is no success.
        if (source.empty() || target.empty() || !fs::is_directory(source))
            return false;
        // Copying a folder onto itself would replace (and with Move delete) its own files.
        if (SamePlace(JustPath(source, true), JustPath(target, true)))
            return false;
        // With the final "/" present, parent_path drops just the slash, so this passes the target
        // folder itself and not the folder above it.
        return CopyTree(source, target, Move, fs::path(target).parent_path());
    } catch (...) {
        return false;
    }
}

// The first marker outside quotes wins: `say("a//b"); [ note` gives the code `say("a//b");` and
// the comment `note`. An unclosed quote hides markers up to the end of the line. NoTrim affects
// only the code; the comment is trimmed either way.
std::string StripComments(const std::string &Line, std::string &Comment, bool NoTrim) {
    bool inQuotes = false;
    bool escaped = false;
    size_t markerAt = std::string::npos;
    size_t markerLength = 0;
    for (size_t i = 0; i < Line.size(); ++i) {
        const char c = Line[i];
        if (!inQuotes) {
            if (c == '/' && i + 1 < Line.size() && Line[i + 1] == '/') {
                markerAt = i;
                markerLength = 2;
                break;
            }
            if (c == '[') {
                markerAt = i;
                markerLength = 1;
                break;
            }
            escaped = false;
            if (c == '"')
                inQuotes = true;
        } else if (escaped) {
            escaped = false;
        } else if (c == '"') {
            inQuotes = false;
        } else if (c == '\\') {
            // The next character is skipped, so `\"` does not close the string and `\\` does not
            // escape the quote after it.
            escaped = true;
        }
    }
    std::string code = Line;
    Comment.clear();
    if (markerAt != std::string::npos) {
        Comment = Trim(Line.substr(markerAt + markerLength));
        code = Line.substr(0, markerAt);
    }
    return NoTrim ? code : Trim(code);
}

bool IsValidQuotedString(const std::string &Text) {
    if (Text.size() < 2 || Text.front() != '"' || Text.back() != '"')
        return false;
    // An even run of backslashes before the last quote leaves it unescaped: `"a\\"` has two and
    // passes, `"a\"` has one and fails. Quotes in between are not checked.
    size_t backslashes = 0;
    for (size_t i = Text.size() - 1; i > 0 && Text[i - 1] == '\\'; --i)
        ++backslashes;
    return backslashes % 2 == 0;
}

std::string MultStr(const std::string &Text, uint8_t Times) {
    std::string out;
    // Zero times gives "", and the byte-sized count limits the result to 255 copies.
    out.reserve(Text.size() * Times);
    for (int i = 0; i < Times; ++i)
        out += Text;
    return out;
}

} // namespace halvex
