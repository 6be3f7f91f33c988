/*
 * Keeps the library's global state apart between tests and turns raised errors into values that
 * can be compared. State() is shared by the whole process, so the game directory and property list
 * are cleared before and after each test; EnterGame fills them for tests that need an open game.
 */
#include "words/words_fixture.h"

#include "base/property_file.h"
#include "halvex/stringlist.h"

namespace halvex::test {

void WordsTest::SetUp() {
    InitLibraryGlobals();
    State().GameDir.clear();
    State().GamePropList.reset();
}

void WordsTest::TearDown() {
    State().GameDir.clear();
    State().GamePropList.reset();
}

void WordsTest::EnterGame() {
    State().GameDir = dir_.dir();
    State().GamePropList = OpenSettingList(PathOf("test.mox"));
}

std::string WordsTest::GameSetting(const std::string &section, const std::string &key) const {
    return ReadSettingString(State().GamePropList.get(), section, key, "<missing>");
}

std::vector<uint8_t> Bytes(std::initializer_list<int> values) {
    std::vector<uint8_t> out;
    for (int v : values)
        out.push_back(static_cast<uint8_t>(v));
    return out;
}

int32_t ErrorNumberOf(const std::function<void()> &call) {
    try {
        call();
    } catch (const AGIError &e) {
        return e.Number();
    }
    return 0;
}

AGIError ErrorOf(const std::function<void()> &call) {
    try {
        call();
    } catch (const AGIError &e) {
        return e;
    }
    // ADD_FAILURE records the failure without leaving the function, which still has to return a
    // value; the caller's own checks then run against error number 0.
    ADD_FAILURE() << "no error was raised";
    return AGIError(0, "", "");
}

} // namespace halvex::test
