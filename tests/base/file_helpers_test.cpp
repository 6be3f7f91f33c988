/*
 * Exercises the file layer on real temporary folders: splitting paths, finding names without
 * regard to letter case, writing whole files, and copying folders. Look-ups may use a held listing
 * of a folder, so several tests change a folder through the library and behind its back and then
 * look again. Whole-file writes put a finished file in place of the old one, which is why links,
 * permissions and leftovers are checked after them. Some tests alter state that outlives them,
 * such as the file mode mask, the armed fault point and the library's temporary folder, and put it
 * back before they end.
 */
#include <gtest/gtest.h>

#include <fcntl.h>
#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>

#include "base/dates.h"
#include "base/fault_point.h"
#include "base/file_helpers.h"
#include "base/folder_listing.h"
#include "base/library_state.h"
#include "base/text_codec.h"
#include "support/test_support.h"

namespace halvex {
namespace {

namespace fs = std::filesystem;
using test::ReadFileText;
using test::TempDir;
using test::WriteFileText;

TEST(FileHelpers, PathParts) {
    struct Case {
        std::string path, justPath, justPathNoSlash, fileName, noExt;
    };
    // The extension begins at the last dot of the file name, so "b.tar.gz" leaves "b.tar" and
    // ".cfg" leaves nothing. Dots in folder names do not count: "/x.y/name" keeps "name" whole.
    const Case cases[] = {
        {"/a/b.txt", "/a/", "/a", "b.txt", "b"},
        {"/a/", "/a/", "/a", "", ""},
        {"/x.y/name", "/x.y/", "/x.y", "name", "name"},
        {"/a/b.tar.gz", "/a/", "/a", "b.tar.gz", "b.tar"},
        {"/a/.cfg", "/a/", "/a", ".cfg", ""},
        // A bare name's folder is the current one, never the root.
        {"name.txt", "./", "", "name.txt", "name"},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(JustPath(c.path), c.justPath) << c.path;
        EXPECT_EQ(JustPath(c.path, true), c.justPathNoSlash) << c.path;
        EXPECT_EQ(JustFileName(c.path), c.fileName) << c.path;
        EXPECT_EQ(FileNameNoExt(c.path), c.noExt) << c.path;
    }
    // An empty folder stays empty; a slash added to it would make it the root.
    EXPECT_EQ(CDir(""), "");
    EXPECT_EQ(CDir("/game"), "/game/");
    EXPECT_EQ(CDir("/game/"), "/game/");
}

TEST(FileHelpers, AbsolutePathNeverGivesRootForBareName) {
    const std::string cwd = fs::current_path().string();
    EXPECT_EQ(AbsolutePath("name.txt"), cwd + "/name.txt");
    EXPECT_EQ(JustPath(AbsolutePath("name.txt")), cwd + "/");
    // Dot parts are resolved: "b" and ".." cancel out, and the final slash stays because the input
    // had one.
    EXPECT_EQ(AbsolutePath("/a/./b/../c/"), "/a/c/");
    EXPECT_EQ(AbsolutePath("/a/b/.."), "/a") << "no final \"/\" is gained";
    EXPECT_EQ(AbsolutePath("/a/b/../"), "/a/");
    EXPECT_EQ(AbsolutePath("/"), "/");
    EXPECT_EQ(AbsolutePath(""), "");
}

TEST(FileHelpers, FileExistsFiltersAndWildcards) {
    TempDir dir;
    WriteFileText(dir.path() / "LOGDIR", "x");
    WriteFileText(dir.path() / "picdir", "x");
    WriteFileText(dir.path() / ".hidden", "x");
    fs::create_directory(dir.path() / "src");
    const std::string d = dir.dir();
    struct Case {
        std::string name;
        int32_t attributes;
        bool exists;
    };
    // Folders count just when faDirectory is asked for, and a hidden name is not found with
    // faNormal. A folder that does not exist gives false and no error.
    const Case cases[] = {
        {"", faNormal, false},
        {d + "src", faNormal, false},
        {d + "src", faDirectory, true},
        {d + "src/", faDirectory, true},
        {d + "*DIR", faNormal, true},
        {d + "PIC*", faNormal, true},
        {d + "logdir", faNormal, true}, // letter case is ignored
        {d + "?OGDIR", faNormal, true},
        {d + "*.*", faNormal, true},
        {d + ".hidden", faNormal, false},
        {d + "VOL.*", faNormal, false},
        {d + "missing/LOGDIR", faNormal, false},
    };
    for (const auto &c : cases)
        EXPECT_EQ(FileExists(c.name, c.attributes), c.exists) << c.name << " " << c.attributes;
}

TEST(FileHelpers, WildcardSemantics) {
    struct Case {
        std::string pattern, name;
        bool match;
    };
    // "*.*" also fits names without a dot, and "abc.*" fits plain "abc". "?" stands for exactly
    // one character, so "VOL.?" does not fit "VOL.12". Letter case is ignored beyond ASCII too.
    const Case cases[] = {
        {"*.*", "LOGDIR", true},    {"*.*", "VOL.0", true},    {"*.mox", "Game.MOX", true},
        {"VOL.?", "VOL.12", false}, {"VOL.*", "VOL.12", true}, {"*DIR", "logdir", true},
        {"a*b*c", "aXbYc", true},   {"a*b*c", "aXbY", false},  {"\u00C9*", "\u00E9t\u00E9", true},
        {"abc.*", "abc", true},     {"?", "", false},          {"*", "a.b.c", true},
    };
    for (const auto &c : cases)
        EXPECT_EQ(WildcardMatch(c.pattern, c.name), c.match) << c.pattern << " " << c.name;
}

TEST(FileHelpers, ListDirSortedByName) {
    TempDir dir;
    for (const char *name : {"VOL.2", "vol.10", "VOL.0", "WORDS.TOK"})
        WriteFileText(dir.path() / name, "");
    fs::create_directory(dir.path() / "VOL.dir");
    // Names are ordered as text without case and not by their numbers: "vol.10" comes before
    // "VOL.2" because '1' sorts before '2'.
    EXPECT_EQ(ListDir(dir.dir() + "VOL.*"), (std::vector<std::string>{"VOL.0", "vol.10", "VOL.2"}));
    // faDirectory adds folders to the plain files and does not replace them.
    EXPECT_EQ(ListDir(dir.dir() + "VOL.*", faDirectory),
              (std::vector<std::string>{"VOL.0", "vol.10", "VOL.2", "VOL.dir"}));
    EXPECT_TRUE(ListDir(dir.dir() + "nothing/*").empty());
}

TEST(FileHelpers, FindInDirUsesExistingLetterCase) {
    TempDir dir;
    WriteFileText(dir.path() / "logdir", "");
    EXPECT_EQ(FindInDir(dir.dir(), "LOGDIR"), dir.dir() + "logdir");
    // A name that is not there comes back as it was asked for, joined to the folder, so the caller
    // can use the result to create the file.
    EXPECT_EQ(FindInDir(dir.path().string(), "PICDIR"), dir.dir() + "PICDIR");
    WriteFileText(dir.path() / "LOGDIR", "");
    EXPECT_EQ(FindInDir(dir.dir(), "LOGDIR"), dir.dir() + "LOGDIR") << "an exact match wins";

    // Several case variants, none exact: the choice does not depend on the directory's order.
    for (const char *name : {"picdir", "PicDir", "pICDIR"})
        WriteFileText(dir.path() / name, "");
    // "PicDir" is the first of the three in byte order, since 'P' sorts before 'p' and 'i' after
    // 'I' matters just between the other two.
    EXPECT_EQ(FindInDir(dir.dir(), "PICDIR"), dir.dir() + "PicDir");
}

TEST(FileHelpers, ExistingInDirFindsEachNameWithOneLookup) {
    TempDir dir;
    for (const char *name : {"Logic1.lgc", "logic2.TXT", "LOGIC2.txt", "Room.Txt"})
        WriteFileText(dir.path() / name, "");
    // The answer has one entry for each name asked, in the same order, and a name asked twice in
    // different case is answered twice. Unlike FindInDir, a missing or empty name gives an empty
    // string here.
    const std::vector<std::string> found = ExistingInDir(
        dir.dir(), {"Logic1.lgc", "logic2.txt", "room.txt", "Logic3.lgc", "", "logic1.LGC"});
    const std::vector<std::string> expected = {
        dir.dir() + "Logic1.lgc", dir.dir() + "LOGIC2.txt", dir.dir() + "Room.Txt", "", "",
        dir.dir() + "Logic1.lgc"};
    EXPECT_EQ(found, expected);
    const std::vector<std::string> asked = {"Logic1.lgc", "logic2.txt", "room.txt"};
    for (size_t i = 0; i < asked.size(); ++i) {
        EXPECT_EQ(FindInDir(dir.dir(), asked[i]), expected[i]) << asked[i];
    }
    // A missing folder still gives one empty entry for each name, so results can be matched to
    // names by index.
    EXPECT_EQ(ExistingInDir(dir.dir() + "missing/", {"Logic1.lgc"}), std::vector<std::string>{""});
}

TEST(FileHelpers, LookupsFollowTheFileLayersOwnChangesAndEveryOtherOne) {
    TempDir dir;
    const std::string folder = dir.dir();
    // Looking before the file exists is part of the check: a listing made now must not hide the
    // file written next.
    EXPECT_EQ(FindInDir(folder, "LOGIC1.LGC"), folder + "LOGIC1.LGC");
    WriteWholeFile(folder + "Logic1.lgc", std::string_view("a"), "", Durability::Deferred);
    EXPECT_EQ(FindInDir(folder, "LOGIC1.LGC"), folder + "Logic1.lgc");
    ASSERT_TRUE(RenameNoReplace(folder + "Logic1.lgc", folder + "Intro.lgc"));
    // After a rename the old name must be gone and the new one present; a listing that just gained
    // names would still find the old one.
    EXPECT_EQ(ExistingInDir(folder, {"logic1.lgc", "INTRO.LGC"}),
              (std::vector<std::string>{"", folder + "Intro.lgc"}));
    ASSERT_TRUE(RemoveFile(folder + "Intro.lgc"));
    EXPECT_EQ(ExistingInDir(folder, {"INTRO.LGC"}), std::vector<std::string>{""});
    // The file stays open until the test ends, so the look-up below must find it from its creation
    // on and not from its closing.
    WritableFile created;
    ASSERT_TRUE(created.Open(folder + "Made"));
    EXPECT_EQ(FindInDir(folder, "MADE"), folder + "Made");
    // Changes made by others, right after the library's own.
    fs::rename(dir.path() / "Made", dir.path() / "Renamed");
    // The rename came from outside directly after the library's own change, when a held listing
    // could most easily pass for current.
    EXPECT_EQ(ExistingInDir(folder, {"MADE", "RENAMED"}),
              (std::vector<std::string>{"", folder + "Renamed"}));
    // The same order again, with a file made by others straight after a write of the library.
    WriteWholeFile(folder + "Other", std::string_view("b"));
    WriteFileText(dir.path() / "LOGIC2.TXT", "");
    EXPECT_EQ(FindInDir(folder, "logic2.txt"), folder + "LOGIC2.TXT");
}

// While a FolderCheckOnce lives, a listed folder is not looked at again: changes by others show
// once the last one goes, also in a folder the file layer changed meanwhile; its own always show.
TEST(FileHelpers, AListingIsCheckedOnceWhileACheckOnceLives) {
    TempDir dir;
    const std::string folder = dir.dir();
    WriteFileText(folder + "Old.txt", "");
    for (const bool ownChange : {false, true}) {
        SCOPED_TRACE(ownChange ? "with a change of its own" : "without a change of its own");
        // Each round needs a name of its own: the first round's file is already in the listing
        // during the second.
        const std::string other = ownChange ? "Other2.txt" : "Other1.txt";
        // This look-up happens before a FolderCheckOnce lives, so the folder is already listed
        // when the outer one begins.
        ASSERT_EQ(FindInDir(folder, "OLD.TXT"), folder + "Old.txt");
        {
            const FolderCheckOnce outer;
            // This is the one check made while the outer object lives. What others add after it
            // stays unseen until that object goes.
            EXPECT_EQ(FindInDir(folder, "OLD.TXT"), folder + "Old.txt");
            {
                // The inner object ends while the outer one still lives, so its end must not bring
                // a fresh look at the folder.
                const FolderCheckOnce inner;
                WriteFileText(folder + other, "");
            }
            // The empty result is the wanted one: the file is on disk, but the folder is not
            // checked again yet.
            EXPECT_EQ(ExistingInDir(folder, {FoldCase(other)}), std::vector<std::string>{""})
                << "the folder was looked at once";
            if (ownChange) {
                WriteWholeFile(folder + "Mine.txt", std::string_view("m"), "",
                               Durability::Deferred);
                // The library's own write shows at once. It must not make the listing count as
                // freshly checked, or the file made by others would stay hidden after the block.
                EXPECT_EQ(FindInDir(folder, "MINE.TXT"), folder + "Mine.txt");
            }
        }
        // With the last object gone the folder is checked again and the other file appears.
        EXPECT_EQ(FindInDir(folder, FoldCase(other)), folder + other);
    }
}

TEST(FileHelpers, DeferredWritesAreSyncedOncePerFolder) {
    SyncDeferredWrites(); // whatever earlier tests left due
    TempDir dir;
    fs::create_directory(dir.path() / "sub");
    // Three files in two folders: since syncs are counted by folder, two are due afterwards and
    // not three.
    for (const char *name : {"a", "b", "sub/c"})
        WriteWholeFile(dir.dir() + name, std::string_view(name), "", Durability::Deferred);
    // Deferring delays just the sync; the contents can be read back at once.
    EXPECT_EQ(ReadFileText(dir.path() / "sub" / "c"), "sub/c");
    // A failed sync leaves its folder due for the next call.
    fault::ArmFaultPoint(fault::FaultAction::Fail, 1);
    EXPECT_FALSE(SyncDeferredWrites());
    // The failure in one folder does not keep the other from being synced, so both calls are
    // counted although the result is false.
    EXPECT_EQ(fault::FaultPointCalls(), 2) << "one sync of each folder";
    // Arming again starts the count anew, so the 1 below is the sync of the folder that failed
    // before.
    fault::ArmFaultPoint(fault::FaultAction::Count);
    EXPECT_TRUE(SyncDeferredWrites());
    EXPECT_EQ(fault::FaultPointCalls(), 1);
    EXPECT_TRUE(SyncDeferredWrites());
    EXPECT_EQ(fault::FaultPointCalls(), 1) << "nothing was due any more";
    // The fault point outlives this test, so it is disarmed before later writes can count on it or
    // fail by it.
    fault::DisarmFaultPoint();

    // A folder that is gone has nothing left to sync and does not stay due.
    WriteWholeFile(dir.dir() + "sub/d", std::string_view("d"), "", Durability::Deferred);
    fs::remove_all(dir.path() / "sub");
    EXPECT_TRUE(SyncDeferredWrites());
}

TEST(FileHelpers, RenameNoReplace) {
    TempDir dir;
    WriteFileText(dir.path() / "a", "A");
    WriteFileText(dir.path() / "b", "B");
    // An existing target makes the rename fail, where a plain POSIX rename would silently replace
    // "b".
    EXPECT_FALSE(RenameNoReplace(dir.dir() + "a", dir.dir() + "b"));
    EXPECT_EQ(ReadFileText(dir.path() / "b"), "B");
    EXPECT_TRUE(RenameNoReplace(dir.dir() + "a", dir.dir() + "c"));
    EXPECT_EQ(ReadFileText(dir.path() / "c"), "A");
    // A missing source is reported by the result and not by an exception.
    EXPECT_FALSE(RenameNoReplace(dir.dir() + "missing", dir.dir() + "d"));
}

TEST(FileHelpers, WholeFileWriteReplacesOnlyWhenComplete) {
    TempDir dir;
    const std::string target = dir.dir() + "WORDS.TOK";
    WriteFileText(target, "old");
    // The new contents arrive in a new file, which has to take over the old file's permissions; a
    // narrow mode shows whether it did.
    fs::permissions(target, fs::perms::owner_read | fs::perms::owner_write);
    WriteWholeFile(target, std::string_view("new contents"));
    EXPECT_EQ(ReadFileText(target), "new contents");
    EXPECT_EQ(fs::status(target).permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::owner_write);
    EXPECT_EQ(ListDir(dir.dir() + "*", faNormal).size(), 1u) << "no temporary file left";
    // A write into a missing folder raises 75, while a read of a missing file raises 53.
    HALVEX_EXPECT_AGI_ERROR(WriteWholeFile(dir.dir() + "missing/x", std::string_view("x")), 75);
    EXPECT_EQ(ReadWholeFile(target),
              (std::vector<uint8_t>{'n', 'e', 'w', ' ', 'c', 'o', 'n', 't', 'e', 'n', 't', 's'}));
    HALVEX_EXPECT_AGI_ERROR(ReadWholeFile(dir.dir() + "none"), 53);

    // Renaming a finished file onto the link's own name would replace the link and leave its
    // target with the old contents. The link must be followed first.
    fs::create_symlink(target, dir.path() / "link.tok");
    WriteWholeFile(dir.dir() + "link.tok", std::string_view("through link"));
    EXPECT_TRUE(fs::is_symlink(dir.path() / "link.tok"));
    EXPECT_EQ(ReadFileText(target), "through link");
}

// A write into a folder whose listing is held (after a look-up) treats links and permissions as
// one into a folder not listed: the names the listing holds are looked at, the others are new.
// Whole-file reads: anything but a plain file (followed through links) is not found (53), and a
// plain file that cannot be opened cannot be read (75); a pipe is not waited on.
TEST(FileHelpers, WholeFileReadOfWhatIsNoReadablePlainFile) {
    TempDir dir;
    const std::string folder = dir.dir();
    WriteFileText(folder + "plain", "abc");
    fs::create_symlink(folder + "plain", folder + "link");
    fs::create_symlink(folder + "gone", folder + "dangling");
    fs::create_directory(folder + "folder");
    // Opening a pipe for reading normally blocks until someone opens it for writing, and nobody
    // does here. A read that opened it that way would hang the test.
    ASSERT_EQ(::mkfifo((folder + "pipe").c_str(), 0600), 0);
    EXPECT_EQ(ReadWholeFile(folder + "link"), (std::vector<uint8_t>{'a', 'b', 'c'}));
    // "plain/inside" uses a plain file as if it were a folder, which also counts as not found.
    for (const char *name : {"none", "dangling", "folder", "pipe", "plain/inside"}) {
        SCOPED_TRACE(name);
        HALVEX_EXPECT_AGI_ERROR(ReadWholeFile(folder + name), 53);
    }
    // A file without permissions; for the superuser, a link to a write-only kernel setting.
    const auto opens = [&](const std::string &path) {
        const int fd = ::open(path.c_str(), O_RDONLY);
        if (fd >= 0)
            ::close(fd);
        return fd >= 0;
    };
    // Removing the permissions does not stop the superuser, so whether the file can be read is
    // found out by opening it and not from its mode.
    fs::permissions(folder + "plain", fs::perms::none);
    std::string unreadable = folder + "plain";
    // The loop stops at the first path that cannot be opened. An ordinary user keeps the plain
    // file, and the kernel settings are tried just when that file still opens.
    for (const char *setting : {"/proc/sys/vm/drop_caches", "/proc/sysrq-trigger"}) {
        if (!opens(unreadable))
            break;
        unreadable = setting;
    }
    // The chosen path must also be a regular file, since anything else would raise 53 and not the
    // 75 expected here.
    if (opens(unreadable) || !fs::is_regular_file(unreadable))
        GTEST_SKIP() << "no way to make a file unreadable here";
    HALVEX_EXPECT_AGI_ERROR(ReadWholeFile(unreadable), 75);
}

TEST(FileHelpers, WholeFileWriteKeepsLinksAndPermissionsInAListedFolder) {
    for (const bool listed : {false, true}) {
        SCOPED_TRACE(listed ? "listed folder" : "folder not listed");
        TempDir dir;
        const std::string folder = dir.dir();
        WriteFileText(folder + "Real.lgc", "old");
        // Reading by others is the telling bit: the mask set below would strip it from a newly
        // created file, so it survives just when the old permissions are carried over.
        const auto kept = fs::perms::owner_read | fs::perms::owner_write | fs::perms::others_read;
        fs::permissions(folder + "Real.lgc", kept);
        fs::create_symlink(folder + "Real.lgc", folder + "Link.lgc");
        if (listed) {
            // This look-up is what makes the folder a listed one; the other round writes without
            // it.
            ASSERT_EQ(FindInDir(folder, "REAL.LGC"), folder + "Real.lgc");
        }
        // The mask belongs to the whole process, so the old one is kept and put back after the
        // last write.
        const mode_t old = ::umask(077);
        WriteWholeFile(folder + "Real.lgc", std::string_view("direct"), "", Durability::Deferred);
        EXPECT_EQ(fs::status(folder + "Real.lgc").permissions() & fs::perms::all, kept);
        WriteWholeFile(folder + "Link.lgc", std::string_view("through link"), "",
                       Durability::Deferred);
        EXPECT_TRUE(fs::is_symlink(folder + "Link.lgc"));
        EXPECT_EQ(ReadFileText(folder + "Real.lgc"), "through link");
        EXPECT_EQ(fs::status(folder + "Real.lgc").permissions() & fs::perms::all, kept);
        WriteWholeFile(folder + "New.lgc", std::string_view("new"), "", Durability::Deferred);
        ::umask(old);
        // A name that did not exist has no permissions to take over and gets 0666 without the
        // masked bits, which is 0600.
        EXPECT_EQ(fs::status(folder + "New.lgc").permissions() & fs::perms::all,
                  fs::perms::owner_read | fs::perms::owner_write);
        // The link is found under its own name and not under that of its target, and the new file
        // is found whatever case is asked for.
        EXPECT_EQ(ExistingInDir(folder, {"new.LGC", "link.lgc", "Real.lgc"}),
                  (std::vector<std::string>{folder + "New.lgc", folder + "Link.lgc",
                                            folder + "Real.lgc"}));
    }
}

TEST(FileHelpers, NewFileGetsPermissionsOfTheFileModeMask) {
    TempDir dir;
    struct Case {
        mode_t mask;
        fs::perms perms;
    };
    // The expected modes are 0666 less the mask: 022 leaves 0644 and 077 leaves 0600.
    const Case cases[] = {
        {022, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read |
                  fs::perms::others_read},
        {077, fs::perms::owner_read | fs::perms::owner_write},
    };
    int n = 0;
    for (const auto &c : cases) {
        const mode_t old = ::umask(c.mask);
        // Each case writes to a new name, because a file that already exists would keep its
        // permissions and hide the effect of the mask.
        const std::string file = dir.dir() + "new" + std::to_string(n++);
        WriteWholeFile(file, std::string_view("x"));
        ::umask(old);
        EXPECT_EQ(fs::status(file).permissions() & fs::perms::all, c.perms) << c.mask;
    }
}

TEST(FileHelpers, WholeFileWriteThatCannotBePutInPlaceLeavesTargetAlone) {
    TempDir dir;
    // The target is a folder with content: the rename fails and the folder stays as it was.
    const fs::path target = dir.path() / "game.mox";
    fs::create_directory(target);
    WriteFileText(target / "inner", "old");
    HALVEX_EXPECT_AGI_ERROR(WriteWholeFile(target.string(), std::string_view("new")), 75);
    EXPECT_EQ(ReadFileText(target / "inner"), "old");
    EXPECT_EQ(ListDir(dir.dir() + "*", faDirectory), std::vector<std::string>{"game.mox"});
    EXPECT_TRUE(ListDir(dir.dir() + ".AGI*", faNormal).empty());
    // The plain directory iterator also gives hidden names, so a leftover temporary file whose
    // name begins with a dot is caught here.
    for (const auto &e : fs::directory_iterator(dir.path()))
        EXPECT_EQ(e.path().filename(), "game.mox") << "temporary file left behind";
}

TEST(FileHelpers, TempFileNames) {
    // The start-up is needed first: the temporary folder is taken from the library state.
    InitLibraryGlobals();
    const std::string a = TempFileName();
    const std::string b = TempFileName();
    EXPECT_NE(a, b);
    EXPECT_EQ(JustPath(a), State().TempDir);
    EXPECT_EQ(JustFileName(a).substr(0, 3), "AGI");
    // The call creates the file, empty, and does not just make up a name. The name is thus taken,
    // and the caller has to remove the file.
    EXPECT_TRUE(fs::is_regular_file(a));
    EXPECT_EQ(fs::file_size(a), 0u);
    fs::remove(a);
    fs::remove(b);

    // The folder is shared state of this thread, so it is saved here and restored at the end for
    // whatever runs later.
    const std::string saved = State().TempDir;
    State().TempDir = "/nonexistent-halvex-dir/";
    try {
        TempFileName();
        // This records the failure without leaving the test, so the folder is still restored
        // below.
        ADD_FAILURE() << "no error";
    } catch (const AGIError &e) {
        EXPECT_EQ(e.Number(), LibErrorNumber(547));
        EXPECT_EQ(e.Source(), "TempFileName");
        EXPECT_EQ(e.Description(), "Unhandled error (0) while creating temporary file");
    }
    State().TempDir = saved;
}

TEST(FileHelpers, FileLastModDate) {
    TempDir dir;
    // A missing file gives 0 and no error, which is the same number as the date 1899-12-30.
    EXPECT_EQ(FileLastModDate(dir.dir() + "missing"), 0.0);
    const std::string file = dir.dir() + "globals.txt";
    WriteFileText(file, "x");
    // A time 400 days back cannot be mistaken for the moment at which the file was written.
    const auto when = fs::file_time_type::clock::now() - std::chrono::hours(24 * 400);
    fs::last_write_time(file, when);
    const auto seconds = std::chrono::duration_cast<std::chrono::seconds>(
        std::chrono::file_clock::to_sys(when).time_since_epoch());
    // 25569 is the OLE day of 1970-01-01: 2000-01-01 is day 36526 and lies 10957 days later. Whole
    // days are added to it, and the remaining seconds become a fraction of 86400.
    const double expected = 25569.0 + static_cast<double>(seconds.count() / 86400) +
                            static_cast<double>(seconds.count() % 86400) / 86400.0;
    // The tolerance of 1e-9 days is under a tenth of a millisecond, so the fraction of a second in
    // the file's time must have been dropped.
    EXPECT_NEAR(FileLastModDate(file), expected, 1e-9);
    EXPECT_EQ(FormatDateTime(FileLastModDate(file)), FormatDateTime(expected));
}

// Builds a fresh source tree for each test, with a file, an empty folder and a folder holding a
// file. Tests that need a hidden file add it themselves, because it changes the outcome of a move.
class CopyFolderTest : public ::testing::Test {
protected:
    // source: a.txt, .hidden, empty/, sub/b.txt
    void SetUp() override {
        src = tmp.path() / "src";
        fs::create_directories(src / "empty");
        fs::create_directories(src / "sub");
        WriteFileText(src / "a.txt", "A");
        WriteFileText(src / "sub" / "b.txt", "B");
    }
    TempDir tmp;
    fs::path src;
};

TEST_F(CopyFolderTest, CopyKeepsSource) {
    WriteFileText(src / ".hidden", "H");
    const fs::path dst = tmp.path() / "dst";
    // A hidden file is left out of the copy, yet the result is still true.
    EXPECT_TRUE(CopyFolder(src.string(), dst.string(), false));
    EXPECT_EQ(ReadFileText(dst / "a.txt"), "A");
    EXPECT_EQ(ReadFileText(dst / "sub" / "b.txt"), "B");
    EXPECT_TRUE(fs::is_directory(dst / "empty"));
    EXPECT_FALSE(fs::exists(dst / ".hidden"));
    EXPECT_TRUE(fs::is_directory(src / "empty"));
    EXPECT_TRUE(fs::exists(src / "a.txt"));
}

// With the last argument true, each file leaves the source and the emptied folders are removed,
// the source folder itself included.
TEST_F(CopyFolderTest, MoveRemovesEmptiedFolders) {
    const fs::path dst = tmp.path() / "dst";
    EXPECT_TRUE(CopyFolder(src.string(), dst.string(), true));
    EXPECT_FALSE(fs::exists(src));
    EXPECT_EQ(ReadFileText(dst / "sub" / "b.txt"), "B");
}

TEST_F(CopyFolderTest, MoveLeavesFolderWithHiddenFile) {
    WriteFileText(src / ".hidden", "H");
    const fs::path dst = tmp.path() / "dst";
    // The hidden file is not moved, so the source folder cannot be emptied and the result is
    // false. What could be moved has gone all the same, so a false result does not mean that
    // nothing happened.
    EXPECT_FALSE(CopyFolder(src.string(), dst.string(), true));
    EXPECT_TRUE(fs::exists(src / ".hidden"));
    EXPECT_FALSE(fs::exists(src / "a.txt"));
    EXPECT_FALSE(fs::exists(src / "sub"));
}

TEST_F(CopyFolderTest, FailedFileStillCopiesLaterFolders) {
    const fs::path dst = tmp.path() / "dst";
    fs::create_directories(dst / "a.txt"); // a folder where the file should go
    // The file cannot replace a folder, which makes the result false, but the copy goes on with
    // the folders that follow.
    EXPECT_FALSE(CopyFolder(src.string(), dst.string(), false));
    EXPECT_EQ(ReadFileText(dst / "sub" / "b.txt"), "B");
}

TEST_F(CopyFolderTest, TargetInsideSourceIsNotCopiedIntoItself) {
    // The target lies in a folder that is itself copied. Walking into it would copy the copy
    // again, one level deeper each time.
    const fs::path dst = src / "sub" / "copy";
    EXPECT_TRUE(CopyFolder(src.string(), dst.string(), false));
    EXPECT_EQ(ReadFileText(dst / "a.txt"), "A");
    EXPECT_EQ(ReadFileText(dst / "sub" / "b.txt"), "B");
    EXPECT_FALSE(fs::exists(dst / "sub" / "copy"));
}

TEST_F(CopyFolderTest, LinksToFoldersAreNotFollowed) {
    // The link leads back to the folder that holds it, so following it would never end. It is made
    // again as a link with the same target.
    fs::create_directory_symlink(src, src / "loop");
    const fs::path dst = tmp.path() / "dst";
    EXPECT_TRUE(CopyFolder(src.string(), dst.string(), false));
    EXPECT_TRUE(fs::is_symlink(dst / "loop"));
    EXPECT_EQ(fs::read_symlink(dst / "loop"), src);
}

TEST_F(CopyFolderTest, TargetFolderThatExistsOrCannotBeMade) {
    struct Case {
        const char *target;
        bool makeFolder, makeFile, result;
    };
    // A target folder that exists is filled. A plain file in its place is a failure, and so is a
    // target whose parent is missing, as just the last folder is created.
    const Case cases[] = {
        {"dst", true, false, true},
        {".dst", true, false, true}, // a hidden name is still an existing folder
        {"file", false, true, false},
        {"missing/dst", false, false, false},
    };
    for (const auto &c : cases) {
        const fs::path dst = tmp.path() / c.target;
        if (c.makeFolder)
            fs::create_directory(dst);
        if (c.makeFile)
            WriteFileText(dst, "x");
        EXPECT_EQ(CopyFolder(src.string(), dst.string(), false), c.result) << c.target;
    }
    EXPECT_EQ(ReadFileText(tmp.path() / ".dst" / "sub" / "b.txt"), "B");
}

TEST_F(CopyFolderTest, MissingSourceIsAFailure) {
    EXPECT_FALSE(CopyFolder((tmp.path() / "none").string(), (tmp.path() / "dst").string()));
    EXPECT_FALSE(CopyFolder((tmp.path() / "none").string(), (tmp.path() / "dst2").string(), true));
}

TEST_F(CopyFolderTest, CopyOntoItselfIsRefused) {
    // The final slash makes the two texts differ though they name one folder, so comparing them as
    // given would not be enough. Asking for a move makes it serious: removing the source would
    // remove the target.
    EXPECT_FALSE(CopyFolder(src.string(), src.string() + "/", true));
    EXPECT_EQ(ReadFileText(src / "a.txt"), "A");
}

TEST(FileHelpers, StripComments) {
    struct Case {
        std::string line;
        bool noTrim;
        std::string code, comment;
    };
    // A comment starts at "//" or "[" outside quotes, and an escaped quote does not end a string.
    // noTrim keeps the spaces of the code part, while the comment is trimmed either way.
    const Case cases[] = {
        {"x = 1 // note", false, "x = 1", "note"},
        {"a [b", false, "a", "b"},
        {"\"q // [ \" // y", false, "\"q // [ \"", "y"},
        {"\"a\\\" // b\" [ c", false, "\"a\\\" // b\"", "c"},
        {"   ", true, "   ", ""},
        {"  v  ", false, "v", ""},
        {"  v  // c ", true, "  v  ", "c"},
        {"#define x 5", false, "#define x 5", ""},
    };
    for (const auto &c : cases) {
        // Starting with old text shows that a line without a comment clears the argument and does
        // not leave it as it was.
        std::string comment = "stale";
        EXPECT_EQ(StripComments(c.line, comment, c.noTrim), c.code) << c.line;
        EXPECT_EQ(comment, c.comment) << c.line;
    }
}

TEST(FileHelpers, IsValidQuotedStringAndMultStr) {
    struct Case {
        std::string text;
        bool valid;
    };
    // The closing quote counts just when it is not escaped: one backslash before it escapes it,
    // while two are an escaped backslash followed by a real end. A single quote cannot be both
    // start and end.
    const Case cases[] = {
        {"\"a\"", true}, {"\"a\\\"", false}, {"\"a\\\\\"", true}, {"\"", false},
        {"a\"", false},  {"", false},        {"\"\"", true},      {"\"\\\"", false},
    };
    for (const auto &c : cases)
        EXPECT_EQ(IsValidQuotedString(c.text), c.valid) << c.text;
    EXPECT_EQ(MultStr("ab", 3), "ababab");
    EXPECT_EQ(MultStr("ab", 0), "");
}

} // namespace
} // namespace halvex

namespace halvex {
namespace {

TEST(FileHelpersOnSampleGame, LookupListingAndCopy) {
    test::TempDir tmp;
    const auto game = tmp.path() / "game";
    HALVEX_COPY_GAME_OR_SKIP("demoquest", game);
    const std::string dir = game.string() + "/";
    // The pattern picks the four directory files by the end of their names, and the result comes
    // sorted.
    EXPECT_EQ(ListDir(dir + "*DIR"),
              (std::vector<std::string>{"LOGDIR", "PICDIR", "SNDDIR", "VIEWDIR"}));
    EXPECT_EQ(ListDir(dir + "vol.*"), std::vector<std::string>{"VOL.0"});
    EXPECT_TRUE(FileExists(dir + "words.tok"));
    // The file's real spelling comes back, not the one asked for.
    EXPECT_EQ(FindInDir(dir, "object"), dir + "OBJECT");

    const auto copy = tmp.path() / "copy";
    // With the last argument left out the source stays in place, which the comparison below relies
    // on.
    ASSERT_TRUE(CopyFolder(dir, copy.string()));
    // The names come from the source folder, so a file missing from the copy would show up here.
    for (const auto &name : ListDir(dir + "*.*"))
        EXPECT_EQ(test::ReadFileBytes(copy / name), test::ReadFileBytes(game / name)) << name;
}

} // namespace
} // namespace halvex
