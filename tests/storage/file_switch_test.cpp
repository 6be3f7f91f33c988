// The switch marker's text, and settling a switch that a stopped process left behind: finished
// when every new file is there, undone when one has gone missing, left alone when the marker is
// not ours.

#include <gtest/gtest.h>

#include <filesystem>
#include <map>

#include "halvex/error.h"
#include "storage/file_switch.h"
#include "support/test_support.h"

namespace halvex {
namespace {

namespace fs = std::filesystem;
using test::ReadFileText;
using test::TempDir;
using test::WriteFileText;

// Reads the whole folder into a map from file name to text, so a comparison also fails on a
// leftover or unexpected file, the marker included. It suits folders that hold plain files, since
// each entry is read as text.
std::map<std::string, std::string> Files(const fs::path &dir) {
    std::map<std::string, std::string> files;
    for (const auto &entry : fs::directory_iterator(dir))
        files[entry.path().filename().string()] = ReadFileText(entry.path());
    return files;
}

// Shared by the marker test and the recovery tests. VOL.1 has no new name: its old file is set
// aside and nothing takes its place.
const std::vector<SwitchEntry> kEntries = {
    {"LOGDIR", "NEW_LOGDIR", true}, {"VOL.0", "NEW_VOL.0", true}, {"VOL.1", "", true}};

TEST(SwitchMarker, RoundTripsAndRefusesWhatIsNotAMarker) {
    const std::string text = EncodeSwitchMarker(kEntries);
    // The exact text is pinned: a header line, then one line per entry with the old name, the new
    // name and the flag between bars. VOL.1 keeps its empty middle field, so the line still has
    // three fields.
    EXPECT_EQ(text, "HALVEX FILE SWITCH 1\nLOGDIR|NEW_LOGDIR|1\nVOL.0|NEW_VOL.0|1\nVOL.1||1\n");
    EXPECT_EQ(DecodeSwitchMarker(text), kEntries);
    // In turn: no text, another number in the header, a flag that is neither 0 nor 1, a missing
    // field, an empty old name, then names with a path separator, a colon or "..". Names must stay
    // plain, because a path such as ../LOGDIR would lead out of the folder.
    for (const char *bad :
         {"", "HALVEX FILE SWITCH 2\n", "HALVEX FILE SWITCH 1\nLOGDIR|NEW|2\n",
          "HALVEX FILE SWITCH 1\nLOGDIR|NEW\n", "HALVEX FILE SWITCH 1\n|NEW|1\n",
          "HALVEX FILE SWITCH 1\n../LOGDIR|NEW|1\n", "HALVEX FILE SWITCH 1\nLOGDIR|a/b|1\n",
          "HALVEX FILE SWITCH 1\nLOG:DIR|NEW|1\n", "HALVEX FILE SWITCH 1\n..|NEW|1\n"}) {
        SCOPED_TRACE(bad);
        EXPECT_FALSE(DecodeSwitchMarker(bad));
    }
}

TEST(SwitchRecovery, FinishesASwitchWhoseNewFilesAreAllThere) {
    TempDir dir;
    // Stopped after LOGDIR was set aside and before its new file took its name.
    WriteFileText(dir.path() / "LOGDIR.OLD", "old log");
    WriteFileText(dir.path() / "NEW_LOGDIR", "new log");
    WriteFileText(dir.path() / "VOL.0", "old vol 0");
    WriteFileText(dir.path() / "NEW_VOL.0", "new vol 0");
    WriteFileText(dir.path() / "VOL.1", "old vol 1");
    WriteFileText(dir.path() / kSwitchMarkerName, EncodeSwitchMarker(kEntries));
    RecoverInterruptedSwitch(dir.dir(), "test");
    // LOGDIR only needs its new file moved in, VOL.0 needs both steps, and VOL.1 is only set
    // aside. The marker is not among the expected files, so its removal is checked too.
    EXPECT_EQ(Files(dir.path()), (std::map<std::string, std::string>{{"LOGDIR", "new log"},
                                                                     {"LOGDIR.OLD", "old log"},
                                                                     {"VOL.0", "new vol 0"},
                                                                     {"VOL.0.OLD", "old vol 0"},
                                                                     {"VOL.1.OLD", "old vol 1"}}));
    // Settling again finds nothing to do.
    RecoverInterruptedSwitch(dir.dir(), "test");
    EXPECT_EQ(Files(dir.path()).size(), 5u);
}

TEST(SwitchRecovery, UndoesASwitchWhoseNewFileWentMissing) {
    TempDir dir;
    // Neither LOGDIR nor NEW_LOGDIR exists, so the switch cannot be finished and the old files
    // have to come back.
    WriteFileText(dir.path() / "LOGDIR.OLD", "old log"); // its new file is gone
    WriteFileText(dir.path() / "VOL.0", "new vol 0");    // already switched
    WriteFileText(dir.path() / "VOL.0.OLD", "old vol 0");
    WriteFileText(dir.path() / "VOL.1.OLD", "old vol 1");
    WriteFileText(dir.path() / kSwitchMarkerName, EncodeSwitchMarker(kEntries));
    RecoverInterruptedSwitch(dir.dir(), "test");
    // Each .OLD file gets its name back, also where a new file already held it: the text "new vol
    // 0" is gone. No .OLD file and no marker remain.
    EXPECT_EQ(Files(dir.path()),
              (std::map<std::string, std::string>{
                  {"LOGDIR", "old log"}, {"VOL.0", "old vol 0"}, {"VOL.1", "old vol 1"}}));
}

TEST(SwitchRecovery, LeavesAFileThatIsNotAMarkerAndTheGameFilesAlone) {
    TempDir dir;
    WriteFileText(dir.path() / "VOL.0", "vol");
    WriteFileText(dir.path() / "NEW_VOL.0", "work");
    // The first name leads out of the folder, so the text does not decode as a marker. NEW_VOL.0
    // is present, so acting on the entry would show as a changed VOL.0.
    WriteFileText(dir.path() / kSwitchMarkerName, "HALVEX FILE SWITCH 1\n../VOL.0|NEW_VOL.0|1\n");
    // Taken after the marker is written, so the comparison also requires the unreadable marker to
    // stay as it was.
    const auto before = Files(dir.path());
    RecoverInterruptedSwitch(dir.dir(), "test");
    EXPECT_EQ(Files(dir.path()), before);
}

TEST(SwitchRecovery, RaisesWhenTheFolderCannotBeSettled) {
    TempDir dir;
    WriteFileText(dir.path() / "LOGDIR", "old log");
    WriteFileText(dir.path() / "NEW_LOGDIR", "new log");
    fs::create_directory(dir.path() / "LOGDIR.OLD"); // the old file cannot be set aside
    // A file cannot be renamed onto a directory, and this content keeps the directory from being
    // removed as an empty one.
    WriteFileText(dir.path() / "LOGDIR.OLD" / "keep", "x");
    WriteFileText(dir.path() / kSwitchMarkerName,
                  EncodeSwitchMarker({{"LOGDIR", "NEW_LOGDIR", true}}));
    HALVEX_EXPECT_AGI_ERROR(RecoverInterruptedSwitch(dir.dir(), "test"), 75);
    // The single files are checked here because Files() would try to read the LOGDIR.OLD directory
    // as text. The old file keeps its name, and the marker stays as the record of the unsettled
    // switch.
    EXPECT_EQ(ReadFileText(dir.path() / "LOGDIR"), "old log");
    EXPECT_TRUE(fs::exists(dir.path() / kSwitchMarkerName));
}

} // namespace
} // namespace halvex
