#pragma once
// What the word list and inventory loaders share about the host's file names.

#include <filesystem>
#include <string>

#include "base/text_codec.h"

namespace halvex {

// True when `path` itself names a file: taken literally (no wildcards), a name beginning with "."
// included, a folder not.
inline bool NamesExistingFile(const std::string &path) {
    std::error_code error;
    return std::filesystem::is_regular_file(path, error);
}

// True when the last characters of `path` are `extension`, letter case ignored.
inline bool HasExtension(const std::string &path, const std::string &extension) {
    return path.size() >= extension.size() &&
           LCase(path.substr(path.size() - extension.size())) == extension;
}

} // namespace halvex
