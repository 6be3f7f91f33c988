/*
 * Holds the fixed texts that name where an error was raised, to be passed as the source when an
 * error is built. Being inline constants, they can be included in many source files without
 * clashing.
 */
#pragma once
// The Source() texts of the library's errors, one table for every layer. A class or procedure
// that raises errors names its source here.

namespace halvex::source {

// Classes.
inline constexpr const char *Game = "agiGame";
inline constexpr const char *Resource = "HALVEX.agiResource";
inline constexpr const char *StringList = "HALVEX.StringList";
// The prefix is not spelled alike throughout: "Halvex" here, "HALVex" for WordGroup, "HALVEX" in
// the other prefixed entries. Changing the letter case alters what an exact comparison of Source()
// sees.
inline constexpr const char *View = "Halvex.agiView";
inline constexpr const char *Loops = "HALVEX.agiLoops";
inline constexpr const char *Loop = "HALVEX.AGILoop";
inline constexpr const char *Cels = "HALVEX.agiCels";
inline constexpr const char *Cel = "HALVEX.AGICel";
inline constexpr const char *WordList = "HALVEX.AGIWordList";
inline constexpr const char *WordGroup = "HALVex.agiWordGroup";
inline constexpr const char *ObjectFile = "HALVEX.agiObjectFile";

// Procedures.
inline constexpr const char *AddToVol = "ResourceFunctions.AddToVol";
inline constexpr const char *CompressCelData = "ResourceFunctions.CompressCelData";
// Some procedure names carry a module prefix and others, like this one, stand alone.
inline constexpr const char *CompResCol = "CompResCol";
inline constexpr const char *DecompressPicture = "DecompressPicture";
inline constexpr const char *ExpandV3Resource = "ExpandV3Resource";
inline constexpr const char *ExtractResources = "ResourceFunctions.ExtractResources";
inline constexpr const char *FindFreeVOLSpace = "ResourceFunctions.FindFreeVOLSpace";
inline constexpr const char *TempFileName = "TempFileName";
inline constexpr const char *UpdateDirFile = "VolManager.UpdateDirFile";
inline constexpr const char *ValidateVolAndLoc = "VolManager.ValidateVolAndLoc";

} // namespace halvex::source
