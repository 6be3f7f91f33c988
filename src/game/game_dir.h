#pragma once
// Recognising a game directory (layout and game ID) and finding its interpreter version.

#include <string>

namespace halvex {

// True when `GameDir` (ending in "/") holds a DIR file; then sets GameID and IsV3: version 3 when
// prefix + "VOL.0" exists beside the first "*DIR" file (the prefix becomes the ID), else
// version 2 with the ID taken from the interpreter's loader program ("AGI" when none qualifies).
// A name that could not serve as a game ID (see IsSafeGameID) gives none. False leaves the state
// unchanged.
bool IsValidGameDir(const std::string &GameDir);

// The interpreter version found in GameDir's AGIDATA.OVL, else the default of the game's version
// family ("2.917" or "3.002149"). May set IsV3 when the data file holds no known version.
std::string GetIntVersion();

// True for a name that can stand as one folder or file name inside the game directory: not
// empty, no "/", "\\", ":" or NUL, and not "." or "..".
bool IsSafeFolderName(const std::string &name);

// A resource directory name trimmed of spaces; refused with plain 380 (source "agiGame") unless it
// can stand as one plain folder: a safe folder name without wildcards, "<", ">", "|" or spaces.
std::string CheckedResDirName(const std::string &name);

// True for a game ID that can become part of file names: no "/", "\\", ":", ".." or NUL, and no
// "*" or "?", which the lookups of game files would take as wildcards.
bool IsSafeGameID(const std::string &id);

bool IsExistingDirectory(const std::string &path);

// The resource directory's path: `gameDir` & `name` & "/", or `gameDir` itself for no name.
std::string ResourceDirPath(const std::string &gameDir, const std::string &name);

} // namespace halvex
