// Include files: name resolution confined to the game directory, and reading.

#include "compiler/include_files.h"

#include <filesystem>
#include <system_error>

#include "base/cp437.h"
#include "base/errors.h"
#include "base/file_helpers.h"

namespace halvex {

namespace fs = std::filesystem;

namespace {

std::string DosText(const std::string &Utf8) {
    const std::vector<uint8_t> bytes = UnicodeToDOSBytes(Utf8);
    return std::string(bytes.begin(), bytes.end());
}

// True when `Path` (normalised, absolute) lies inside the folder `Dir`. The empty last element of
// a folder path that ends in "/" stands for no part of `Path`.
bool Inside(const fs::path &Path, const fs::path &Dir) {
    auto p = Path.begin();
    for (const fs::path &part : Dir) {
        if (part.empty())
            continue;
        if (p == Path.end() || *p != part)
            return false;
        ++p;
    }
    return p != Path.end() && !p->empty();
}

// The path with each part matched without regard to letter case against what exists below
// `Dir`; parts that match nothing are kept as written.
fs::path FindNoCase(const fs::path &Dir, const fs::path &Relative) {
    std::string found = Dir.string();
    if (!found.empty() && found.back() != '/')
        found += '/';
    for (const fs::path &part : Relative) {
        found = FindInDir(found, part.string());
        found += '/';
    }
    found.pop_back();
    return found;
}

} // namespace

IncludeRead ReadIncludeFile(const std::string &Name, const std::string &ResDir,
                            const std::string &GameDir) {
    std::string name = DOSBytesToUnicode(Name);
    for (char &c : name)
        if (c == '\\')
            c = '/';
    fs::path path(name);
    if (path.is_relative())
        path = fs::path(ResDir) / path;
    path = path.lexically_normal();
    IncludeRead result;
    result.Path = DosText(path.string());
    const fs::path gameDir = fs::path(GameDir).lexically_normal();
    if (GameDir.empty() || !path.is_absolute() || !Inside(path, gameDir))
        return result;
    path = FindNoCase(gameDir, path.lexically_relative(gameDir));
    std::error_code ec;
    const fs::path real = fs::weakly_canonical(path, ec);
    const fs::path realDir = fs::weakly_canonical(gameDir, ec);
    if (ec || !Inside(real, realDir) || !fs::is_regular_file(real, ec))
        return result;
    result.State = IncludeRead::Unreadable;
    IgnoreErrors([&] {
        const std::vector<uint8_t> bytes = ReadWholeFile(real.string());
        result.Bytes.assign(bytes.begin(), bytes.end());
        result.State = IncludeRead::Found;
    });
    return result;
}

} // namespace halvex
