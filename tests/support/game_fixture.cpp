/*
 * Saves new word and object files into a folder, clears the default resource folder before each
 * test and closes the game after it.
 */
#include "support/game_fixture.h"

#include "base/library_state.h"
#include "halvex/inventory.h"
#include "halvex/words.h"

namespace halvex::test {

void WriteNewWordsAndObjects(const std::filesystem::path &dir) {
    AGIWordList words;
    words.NewWords();
    words.Save((dir / "WORDS.TOK").string());
    AGIInventoryObjects objects;
    objects.NewObjects();
    objects.Save((dir / "OBJECT").string());
}

void GameInTempDirTest::SetUp() {
    State().DefResDir.clear();
}

void GameInTempDirTest::TearDown() {
    // An AGIError from closing is swallowed so that it cannot fail the test.
    try {
        game_.CloseGame();
    } catch (const AGIError &) {
    }
}

} // namespace halvex::test
