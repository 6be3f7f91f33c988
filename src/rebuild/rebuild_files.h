#pragma once
// The DIR and VOL files of one game layout in a rebuild's target directory. The new DIR files are
// written completely under work names beside the new VOL work files; the switch then sets the old
// files aside with ".OLD" appended and puts the new ones in their place, recorded in a marker
// file so that a process stopped at any moment leaves a directory that opens as the complete old
// or the complete new game.

#include <cstdint>
#include <string>
#include <vector>

#include "halvex/types.h"

namespace halvex {

// Highest VOL number a layout can name; the old files of every number are set aside.
inline constexpr int kLastVolNumber = 15;

class RebuildFiles {
public:
    // `dir` ends in "/"; `v3` selects the version-3 names, prefixed with `gameID`.
    RebuildFiles(std::string dir, bool v3, std::string gameID);

    // Canonical names (without the directory) of the layout's files.
    std::vector<std::string> DirFileNames() const;
    std::string DirFileName(AGIResType type) const;
    std::string VolFileName(int volume) const;

    // Writes a new DIR file in full under its work name and syncs it. Raises plain 75.
    void WriteDirWorkFile(const std::string &name, const std::vector<uint8_t> &bytes);

    // Deletes the DIR work files of the layout; failures are ignored.
    void DeleteDirWorkFiles() const;

    // Puts the written DIR files and the VOL work files `volWorkNames` (volume 0 first) in place
    // of the layout's files, which keep ".OLD" appended; older ".OLD" copies are deleted first
    // (failures ignored). New files take the permission bits of the files they replace. On
    // failure the old files are put back and the work files removed before the failure is raised
    // (plain 58 with the text "Unable to delete existing <f>. New <f> file was not created." when
    // a VOL file cannot be set aside).
    void Switch(const std::vector<std::string> &volWorkNames);

private:
    std::string WorkName(const std::string &name) const;

    std::string dir_;
    bool v3_;
    std::string prefix_;
};

} // namespace halvex
