/*
 * Finds, lists, copies, reads and replaces files, and does the path and text handling this needs.
 * Lookups ignore letter case: a pattern is made absolute, split at its last slash, and then either
 * matched against each folder entry or resolved as a plain name. Existence tests and folder
 * copying are built on that listing, so they share its filter, which passes over names beginning
 * with a dot. A slash at the end of a path marks a folder throughout, and helpers that append
 * names to a folder count on it. Some functions report failure by their result, while whole-file
 * reads and writes raise numbered errors that carry the caller's Source.
 */
#include "core/file_helpers.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sys/stat.h>
#include <unistd.h>

#include "core/dates.h"
#include "core/errors.h"
#include "core/library_state.h"
#include "core/text_codec.h"
#include "platform/kernel.h"

namespace halvex {

namespace fs = std::filesystem;

namespace {

// Only spaces are cut, so tabs stay. A text of nothing but spaces becomes empty.
std::string Trim(const std::string &text) {
    const auto first = text.find_first_not_of(' ');
    if (first == std::string::npos)
        return {};
    const auto last = text.find_last_not_of(' ');
    return text.substr(first, last - first + 1);
}

bool HasWildcards(std::string_view name) {
    return name.find_first_of("*?") != std::string::npos;
}

// Matches without recursion by remembering just the latest star and where its match began. On a
// mismatch that star takes one more character and matching resumes after it. With "a*bc" and
// "abbc", the star first takes nothing, "c" fails against the second "b", the star then takes the
// first "b", and "bc" fits the rest.
bool MatchCodePoints(std::u32string_view pattern, std::u32string_view name) {
    size_t p = 0, n = 0, starP = std::u32string_view::npos, starN = 0;
    while (n < name.size()) {
        if (p < pattern.size() && (pattern[p] == U'?' || pattern[p] == name[n])) {
            ++p;
            ++n;
        } else if (p < pattern.size() && pattern[p] == U'*') {
            starP = p++;
            starN = n;
        } else if (starP != std::u32string_view::npos) {
            p = starP + 1;
            n = ++starN;
        } else {
            return false;
        }
    }
    // The name is used up here, so whatever remains of the pattern may only be stars, which match
    // nothing.
    while (p < pattern.size() && pattern[p] == U'*')
        ++p;
    return p == pattern.size();
}

// Whether the entry passes the attribute filter: plain files always, folders with filter 16;
// names beginning with "." are hidden and never pass.
bool PassesFilter(const fs::directory_entry &entry, int32_t attributes) {
    const std::string name = entry.path().filename().string();
    if (name.empty() || name[0] == '.')
        return false;
    std::error_code ec;
    // The status is that of a link's target, so a link to a folder counts as a folder and a link
    // that leads nowhere does not pass.
    const auto status = entry.status(ec);
    if (ec)
        return false;
    if (fs::is_regular_file(status))
        return true;
    return fs::is_directory(status) && (attributes & faDirectory) != 0;
}

bool SameFolder(const fs::path &a, const fs::path &b) {
    std::error_code ec;
    return fs::equivalent(a, b, ec);
}

// Whether two paths name the same place, also when neither exists yet.
bool SamePlace(const fs::path &a, const fs::path &b) {
    // Links are resolved in the part of each path that exists, and the rest is compared as text.
    // An error on either side counts as different places.
    std::error_code ec1, ec2;
    const fs::path ca = fs::weakly_canonical(a, ec1);
    const fs::path cb = fs::weakly_canonical(b, ec2);
    return !ec1 && !ec2 && ca.lexically_normal() == cb.lexically_normal();
}

// Both paths must end in "/", since names are appended to them directly. Files go first, then
// subfolders by recursion, and with move the emptied source folder last. A failure turns the
// result false, but the remaining entries are still tried.
bool CopyTree(const std::string &source, const std::string &target, bool move,
              const fs::path &targetRoot) {
    bool ok = true;
    std::error_code ec;
    const std::string folder = JustPath(target, true);
    // Just one level is created, so the parent of the target must already exist. The existence
    // test comes first because create_directory also returns false for a folder that is already
    // there.
    if (!FileExists(folder, faDirectory) && !fs::create_directory(folder, ec))
        ok = false;

    for (const auto &name : ListDir(source + "*.*", faNormal)) {
        ec.clear();
        fs::copy_file(source + name, target + name, fs::copy_options::overwrite_existing, ec);
        if (ec) {
            ok = false;
            continue;
        }
        // Reached only after a successful copy, so a file that could not be copied stays in the
        // source.
        if (move && !fs::remove(source + name, ec))
            ok = false;
    }

    // This listing holds plain files as well as folders, which is why each entry's type is tested
    // below.
    for (const auto &name : ListDir(source + "*.*", faDirectory)) {
        const fs::path from = source + name;
        ec.clear();
        // symlink_status looks at the entry itself. A status that follows links would make a link
        // to a folder look like a real one, and the recursion would leave the source tree.
        const auto linkStatus = fs::symlink_status(from, ec);
        if (ec) {
            ok = false;
            continue;
        }
        // Links to plain files need nothing here: the first loop has already copied their
        // contents.
        if (fs::is_symlink(linkStatus)) {
            // A link to a folder is copied as a link, never followed.
            if (!fs::is_directory(fs::status(from, ec)))
                continue;
            // copy_symlink does not overwrite, so an earlier entry of that name has to go first.
            // Its removal may fail harmlessly when nothing is there, hence the cleared error code.
            fs::remove(target + name, ec);
            ec.clear();
            fs::copy_symlink(from, target + name, ec);
            if (ec)
                ok = false;
            else if (move && !fs::remove(from, ec))
                ok = false;
            continue;
        }
        if (!fs::is_directory(linkStatus))
            continue;
        // Copying /a/ to /a/b/ creates b before /a/ is listed, so b turns up as a subfolder.
        // Descending into it would copy the copy again, level after level.
        if (SameFolder(from, targetRoot))
            continue; // the copy itself, when it lies in the source
        if (!CopyTree(source + name + "/", target + name + "/", move, targetRoot))
            ok = false;
    }

    // Anything still listed means an entry was left behind, so the folder is kept. fs::remove
    // takes only an empty folder, so entries hidden from ListDir make it fail and the result
    // false.
    if (move && ListDir(source + "*.*", faDirectory).empty()) {
        ec.clear();
        if (!fs::remove(JustPath(source, true), ec))
            ok = false;
    }
    return ok;
}

} // namespace

// Name may hold wildcards, and one match is enough. A name ending in "/" has no last part for
// ListDir to look up, so the folder is tested directly. Exceptions are reported as "does not
// exist".
bool FileExists(const std::string &Name, int32_t Attributes) {
    if (Name.empty())
        return false;
    try {
        return !ListDir(Name, Attributes).empty() ||
               (Name.back() == '/' && (Attributes & faDirectory) != 0 &&
                fs::is_directory(AbsolutePath(Name)));
    } catch (...) {
        return false;
    }
}

// The folder is looked up on first use and kept in the library state for later calls. Error 547 is
// raised when no name can be obtained.
std::string TempFileName() {
    auto &state = State();
    if (state.TempDir.empty())
        state.TempDir = GetTempFileDir();
    std::string name = platform::GetTempFileName(state.TempDir, "AGI");
    if (name.empty())
        RaiseLib(547, "TempFileName", "0");
    return name;
}

std::string GetTempFileDir() {
    std::string dir = platform::GetTempPath();
    if (dir.empty()) {
        // With no system folder for temporary files, the current folder is used, with a slash
        // added so that a name can be appended.
        std::error_code ec;
        dir = fs::current_path(ec).string();
        if (!dir.empty() && dir.back() != '/')
            dir += '/';
    }
    return dir;
}

// An empty path stays empty, because adding a slash would turn it into the root.
std::string CDir(const std::string &Path) {
    if (Path.empty() || Path.back() == '/')
        return Path;
    return Path + "/";
}

// Cuts at the last slash, so "/a/b/" with NoSlash gives "/a/b": for a path ending in a slash, this
// only drops that slash. CopyTree uses it that way.
std::string JustPath(const std::string &Path, bool NoSlash) {
    const auto slash = Path.rfind('/');
    // A bare name lies in the current folder: "./", never "/" (the root).
    if (slash == std::string::npos)
        return NoSlash ? "" : "./";
    const std::string dir = Path.substr(0, slash);
    return NoSlash ? dir : dir + "/";
}

// A path ending in "/" gives an empty name, which ListDir takes as nothing to look up.
std::string JustFileName(const std::string &Path) {
    const auto slash = Path.rfind('/');
    return slash == std::string::npos ? Path : Path.substr(slash + 1);
}

// The folder is removed first, so a dot in a folder name is not mistaken for an extension. Only
// the last one goes: "x/a.b.c" gives "a.b".
std::string FileNameNoExt(const std::string &Path) {
    std::string name = JustFileName(Path);
    const auto dot = name.rfind('.');
    return dot == std::string::npos ? name : name.substr(0, dot);
}

// A result of 0.0 means that the time could not be read.
double FileLastModDate(const std::string &Path) {
    const auto time = platform::GetFileLastWriteTime(Path);
    if (!time)
        return 0.0;
    return OleDate(time->Year, time->Month, time->Day, time->Hour, time->Minute, time->Second);
}

// False can also mean a partial copy, since CopyTree carries on after a failed entry.
bool CopyFolder(const std::string &Source, const std::string &Target, bool Move) {
    try {
        const std::string source = CDir(AbsolutePath(Source));
        const std::string target = CDir(AbsolutePath(Target));
        if (source.empty() || target.empty())
            return false;
        // Copying a folder onto itself would replace (and with Move delete) its own files.
        if (SamePlace(JustPath(source, true), JustPath(target, true)))
            return false;
        // As target ends in "/", parent_path() drops only that slash and yields the target folder
        // itself, which CopyTree must not enter.
        return CopyTree(source, target, Move, fs::path(target).parent_path());
    } catch (...) {
        return false;
    }
}

// Splits at the first "//" or "[" outside quotes: a "x//y" [ z gives a "x//y" as code and "z" as
// Comment. The comment is trimmed even with NoTrim, and is empty when there is no marker.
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

// Examines only the two ends, not quotes in between. An odd run of backslashes before the last
// quote escapes it: "a\" is refused, "a\\" is accepted.
bool IsValidQuotedString(const std::string &Text) {
    if (Text.size() < 2 || Text.front() != '"' || Text.back() != '"')
        return false;
    size_t backslashes = 0;
    for (size_t i = Text.size() - 1; i > 0 && Text[i - 1] == '\\'; --i)
        ++backslashes;
    return backslashes % 2 == 0;
}

std::string MultStr(const std::string &Text, uint8_t Times) {
    std::string out;
    out.reserve(Text.size() * Times);
    for (int i = 0; i < Times; ++i)
        out += Text;
    return out;
}

// Works on the text alone: "." and ".." are folded away without resolving links, and the path need
// not exist, so patterns with wildcards can be passed. If the system reports an error, the path
// comes back unchanged.
std::string AbsolutePath(const std::string &Path) {
    if (Path.empty())
        return Path;
    std::error_code ec;
    fs::path absolute = fs::absolute(Path, ec);
    if (ec)
        return Path;
    std::string out = absolute.lexically_normal().string();
    // Callers tell a folder by its final slash, so it must survive the normalizing.
    if (Path.back() == '/' && (out.empty() || out.back() != '/'))
        out += '/';
    return out;
}

// An exact name wins over one that differs in letter case. With no match at all, the path is
// returned as asked, so the caller has to test whether it exists.
std::string FindInDir(const std::string &Dir, const std::string &Name) {
    const std::string dir = CDir(Dir);
    struct stat st {};
    if (Name.empty() || ::lstat((dir + Name).c_str(), &st) == 0)
        return dir + Name;
    std::error_code ec;
    for (fs::directory_iterator it(dir.empty() ? "." : dir, ec), end; !ec && it != end;
         it.increment(ec)) {
        const std::string entry = it->path().filename().string();
        if (EqualNoCase(entry, Name))
            return dir + entry;
    }
    return dir + Name;
}

// Comparing code points rather than bytes lets "?" stand for one accented letter. For "*.*" and
// "readme", the first attempt fails for want of a dot, and the second tries "*" alone and
// succeeds.
bool WildcardMatch(std::string_view Pattern, std::string_view Name) {
    const std::u32string pattern = Utf8ToCodePoints(FoldCase(Pattern));
    const std::u32string name = Utf8ToCodePoints(FoldCase(Name));
    if (MatchCodePoints(pattern, name))
        return true;
    // A trailing ".*" also matches a name without an extension ("*.*" matches every name).
    if (pattern.size() >= 2 && pattern.ends_with(U".*") && name.find(U'.') == std::u32string::npos)
        return MatchCodePoints(std::u32string_view(pattern).substr(0, pattern.size() - 2), name);
    return false;
}

// Returns bare names without their folder. A folder that cannot be opened gives an empty list, and
// an error midway ends the list with the names found so far.
std::vector<std::string> ListDir(const std::string &Pattern, int32_t Attributes) {
    std::vector<std::string> names;
    const std::string path = AbsolutePath(Pattern);
    const std::string dir = JustPath(path);
    const std::string last = JustFileName(path);
    if (last.empty())
        return names;
    std::error_code ec;
    if (!HasWildcards(last)) {
        // A plain name: the entry itself, or one that differs only in letter case.
        const std::string found = FindInDir(dir, last);
        fs::directory_entry entry(found, ec);
        if (!ec && entry.exists(ec) && PassesFilter(entry, Attributes))
            names.push_back(JustFileName(found));
        return names;
    }
    for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        if (WildcardMatch(last, name) && PassesFilter(*it, Attributes))
            names.push_back(name);
    }
    // Directory order is unspecified. Names equal but for letter case are ordered by plain
    // comparison, so the result does not vary between calls.
    std::sort(names.begin(), names.end(), [](const std::string &a, const std::string &b) {
        const int c = CompareNoCase(a, b);
        return c != 0 ? c < 0 : a < b;
    });
    return names;
}

// RENAME_NOREPLACE makes the kernel refuse an existing target as part of the rename itself.
bool RenameNoReplace(const std::string &From, const std::string &To) {
    if (::renameat2(AT_FDCWD, From.c_str(), AT_FDCWD, To.c_str(), RENAME_NOREPLACE) == 0)
        return true;
    // These two codes mean that the flag or the call is not supported. Others, such as EEXIST for
    // a taken name, are final.
    if (errno != EINVAL && errno != ENOSYS)
        return false;
    // The file system cannot refuse by itself: check first.
    struct stat st {};
    if (::lstat(To.c_str(), &st) == 0)
        return false;
    return ::rename(From.c_str(), To.c_str()) == 0;
}

// Raises 53 when the path is missing or not a regular file, such as a folder, and 75 when opening
// or reading fails. An empty file gives an empty vector.
std::vector<uint8_t> ReadWholeFile(const std::string &Path, const std::string &Source) {
    std::error_code ec;
    if (!fs::is_regular_file(Path, ec))
        RaisePlain(53, Source);
    std::ifstream in(Path, std::ios::binary);
    if (!in)
        RaisePlain(75, Source);
    std::vector<uint8_t> bytes{std::istreambuf_iterator<char>(in), {}};
    if (in.bad())
        RaisePlain(75, Source);
    return bytes;
}

// The bytes go to a temporary file that is then renamed over the target, so the old contents stay
// whole until the new ones are complete.
void WriteWholeFile(const std::string &Target, std::string_view Bytes, const std::string &Source) {
    std::string target = AbsolutePath(Target);
    // A link is kept: the file it points to is the one replaced.
    std::error_code ec;
    if (fs::is_symlink(fs::symlink_status(target, ec))) {
        const fs::path resolved = fs::weakly_canonical(target, ec);
        if (!ec)
            target = resolved.string();
    }
    // The temporary file is made in the target's own folder because rename cannot cross file
    // systems.
    const std::string temp = platform::GetTempFileName(JustPath(target), ".AGI");
    if (temp.empty())
        RaisePlain(75, Source);
    bool ok = false;
    if (FILE *f = std::fopen(temp.c_str(), "wb")) {
        ok = std::fwrite(Bytes.data(), 1, Bytes.size(), f) == Bytes.size();
        // Each call stands before "&& ok" so that it runs even after an earlier failure; otherwise
        // the file could stay open.
        ok = std::fflush(f) == 0 && ok;
        // The data is forced to disk before the rename, so the new name does not come to point at
        // contents not yet stored.
        ok = ::fsync(::fileno(f)) == 0 && ok;
        ok = std::fclose(f) == 0 && ok;
    }
    if (ok) {
        // The new file gets the old file's permissions, or the usual ones for a new file.
        struct stat st {};
        mode_t mode = 0666;
        if (::stat(target.c_str(), &st) == 0) {
            mode = st.st_mode & 07777;
        } else {
            // The mask can be read only by setting it, so it is put back at once. A mask of 022
            // turns 0666 into 0644.
            const mode_t mask = ::umask(0);
            ::umask(mask);
            mode &= ~mask;
        }
        ::chmod(temp.c_str(), mode);
        ok = ::rename(temp.c_str(), target.c_str()) == 0;
    }
    // The target has not been replaced at this point, so only the temporary file needs removing.
    if (!ok) {
        ::unlink(temp.c_str());
        RaisePlain(75, Source);
    }
}

void WriteWholeFile(const std::string &Target, const std::vector<uint8_t> &Bytes,
                    const std::string &Source) {
    WriteWholeFile(Target,
                   std::string_view(reinterpret_cast<const char *>(Bytes.data()), Bytes.size()),
                   Source);
}

} // namespace halvex
