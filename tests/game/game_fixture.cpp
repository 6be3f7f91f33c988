/*
 * Builds empty version-2 games from DIR files without resources and newly saved word and object
 * lists, and gives the shared test fixture its start and end steps.
 */
#include "game/game_fixture.h"

#include "base/library_state.h"
#include "halvex/inventory.h"
#include "halvex/words.h"
#include "storage/dir_layout.h"
#include "support/test_support.h"

namespace halvex::test {

void WriteNewWordsAndObjects(const std::filesystem::path &dir) {
    AGIWordList words;
    words.NewWords();
    words.Save((dir / "WORDS.TOK").string());
    AGIInventoryObjects objects;
    objects.NewObjects();
    objects.Save((dir / "OBJECT").string());
}

void MakeV2Game(const std::filesystem::path &dir) {
    for (const char *name : {"LOGDIR", "PICDIR", "SNDDIR", "VIEWDIR"})
        WriteFileBytes(dir / name, EmptyV2DirFile());
    WriteNewWordsAndObjects(dir);
}

void GameInTempDirTest::SetUp() {
    State().DefResDir.clear();
}

void GameInTempDirTest::TearDown() {
    // An exception leaving TearDown would be counted as a failure of the test.
    try {
        game_.CloseGame();
    } catch (const AGIError &) {
    }
}

} // namespace halvex::test
