#pragma once
// The crash-test harness: runs an operation in a forked child with the file layer's fault point
// armed, so that the N-th file-changing call fails or ends the process, and reads back what a
// later opening of the game finds.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "base/fault_point.h"

namespace halvex::test {

// Raw bytes of every resource, keyed by type and number.
using ResourceBytes = std::map<std::pair<int, int>, std::vector<uint8_t>>;

struct GameContent {
    bool opened = false;
    std::string openError; // when not opened
    std::string interpreter;
    ResourceBytes resources;
    std::vector<uint8_t> words;  // WORDS.TOK
    std::vector<uint8_t> object; // OBJECT
    std::string author;          // the Author property
};

// Opens the game in `dir` through the property file `mox` (by directory when `mox` is empty) on a
// thread of its own, so the caller's open game is not touched, and reads everything back.
GameContent ReadGameContent(const std::filesystem::path &dir, const std::string &mox = "");

struct ChildResult {
    bool exitedAtFault = false; // the child ended at its fault point
    bool finished = false;      // the operation returned or raised
    bool raised = false;
    int32_t errorNumber = 0;
    std::string errorText;
    int64_t calls = 0; // file-changing calls the operation made
};

// Forks; the child arms the fault point with `action` at call `at`, runs `operation` and reports.
ChildResult RunInChild(fault::FaultAction action, int64_t at,
                       const std::function<void()> &operation);

// Makes `target` an exact copy of the folder `source`.
void RestoreFolder(const std::filesystem::path &source, const std::filesystem::path &target);

// A text that is the same for two states of the folder `dir` exactly when an opening of the game
// finds the same files: names, sizes and contents; work and temporary files count only while a
// switch marker is there, as an opening does not look at them otherwise.
std::string FolderStateKey(const std::filesystem::path &dir);

// Names of the files in `dir` that a finished operation must not leave: work files, the switch
// marker and temporary files.
std::vector<std::string> LeftoverFiles(const std::filesystem::path &dir);

} // namespace halvex::test
