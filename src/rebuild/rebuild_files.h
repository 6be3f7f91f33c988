#pragma once
// The DIR and VOL files of one game layout in a rebuild's target directory: setting the old files
// aside with ".OLD" appended, putting the new ones in their place, and putting the old ones back
// when a failure stops the rebuild, so the game on disk stays openable.

#include <cstdint>
#include <string>
#include <utility>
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

    // Deletes the older ".OLD" copies and renames the current DIR and VOL files to their ".OLD"
    // names. Failures are ignored; a DIR file that stays under its name is remembered with its
    // bytes so that it can be written back.
    void SetOldFilesAside();

    // Writes a whole DIR file under its canonical name, replacing what is there.
    void WriteDirFile(const std::string &name, const std::vector<uint8_t> &bytes);

    // Renames a work file to the layout's VOL file `volume`. A name still taken raises plain 58
    // with the text "Unable to delete existing <f>. New <f> file was not created."; any other
    // failure raises plain 75.
    void PlaceVolFile(const std::string &workFile, int volume);

    // Undoes what the calls above did: new files are taken away (a work file goes back to its
    // work name) and the old files get their names back. Never raises.
    void Restore() noexcept;

private:
    std::string dir_;
    bool v3_;
    std::string prefix_;
    std::vector<std::pair<std::string, std::string>> setAside_; // original path, ".OLD" path
    std::vector<std::pair<std::string, std::vector<uint8_t>>> keptDirBytes_;
    std::vector<std::string> writtenDirs_;
    std::vector<std::pair<std::string, std::string>> placedVols_; // placed path, work path
};

} // namespace halvex
