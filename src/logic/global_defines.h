#pragma once
// The global defines of globals.txt and the name and value checks that every define passes.

#include <cstdint>
#include <string_view>

#include "halvex/types.h"

namespace halvex {

// Result codes of ValidateDefName.
enum DefNameCode : int32_t {
    dnOK = 0,
    dnEmpty = 1,
    dnNumeric = 2,
    dnActionCommand = 3,
    dnTestCommand = 4,
    dnKeyword = 5,
    dnMarker = 6,
    dnGlobal = 7,
    dnReservedVar = 8,
    dnReservedFlag = 9,
    dnReservedNumber = 10,
    dnReservedObjOrStr = 11,
    dnReservedGameText = 12,
    dnBadChar = 13,
};

// Result codes of ValidateDefValue.
enum DefValueCode : int32_t {
    dvOK = 0,
    dvEmpty = 1,
    dvOutOfRange = 3,
    dvNotQuoted = 4,
    dvReserved = 5,
    dvGlobalValue = 6,
};

// What a marker value ("v12", "f3", "o0", ...) stands for: the argument type its letter gives
// (atCtrl for a letter that names no type) and whether it is one of the reserved ones (variables
// 0-26, flags 0-15, the ego object "o0"), which a define may not take while reserved names are on.
struct MarkerKind {
    ArgTypeEnum Type;
    bool Reserved;
};
MarkerKind ClassifyMarker(std::string_view Value, double Number);

// Reads the game directory's globals.txt into the global define list and keeps the CRC of its
// last-write time. Unusable lines are skipped; a missing file leaves an empty list.
void GetGlobalDefines();

// Appends the usable defines of globals.txt text (lines ended by CR LF, CR or LF) to the global
// define list; the checks see the defines kept so far.
void AddGlobalDefines(std::string_view Text);

// The CRC identifying the current last-write time of the game's globals.txt.
int32_t GlobalsFileCRC();

// Reads globals.txt again when its last-write time differs from the one last read.
void RefreshGlobalDefines();

// Whether `Define.Name` may be defined (dnOK) or why not.
int32_t ValidateDefName(const TDefine &Define);

// Whether `Define.Value` is a usable value (dvOK) or why not; sets `Define.Type` from the value.
int32_t ValidateDefValue(TDefine &Define);

} // namespace halvex
