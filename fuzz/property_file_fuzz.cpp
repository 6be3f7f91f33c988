// Fuzzes the property file: the text as the game's property list, the reads of opening a game
// (palette and game information), reads and writes of resource sections inside their group
// blocks, and deleting keys and sections.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "base/library_state.h"
#include "base/property_file.h"
#include "base/text_codec.h"
#include "halvex/stringlist.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    static const bool ready = [] {
        halvex::InitLibraryGlobals();
        return true;
    }();
    (void)ready;
    auto &state = halvex::State();
    auto list = std::make_shared<halvex::StringList>();
    list->Assign(
        halvex::Win1252ToUtf8(std::string_view(reinterpret_cast<const char *>(data), size)),
        "\r\n");
    list->Add("/nonexistent/FZ.mox", 0);
    state.GamePropList = list;
    halvex::StringList *l = list.get();
    (void)halvex::ReadSettingString(l, "General", "HalvexVersion", "");
    (void)halvex::ReadSettingString(l, "General", "GameID", "");
    halvex::ReadGameProperties();
    static const char *const groups[] = {"Logics", "Pictures", "Sounds", "Views"};
    static const char *const sections[] = {"Logic", "Picture", "Sound", "View"};
    for (int type = 0; type < 4; ++type)
        for (int number = 0; number < 3; ++number) {
            const std::string section = sections[type] + std::to_string(number);
            if (halvex::ReadSettingString(l, section, "ID", "").empty())
                halvex::WriteGameSetting(section, "ID", section, groups[type]);
            (void)halvex::ReadSettingLong(l, section, "Size", -1);
            halvex::WriteGameSetting(section, "Description", "a b\r\nc", groups[type]);
        }
    halvex::DeleteSettingKey(l, "Picture1", "Bkgd");
    halvex::DeleteSettingSection(l, "Logic2");
    state.GamePropList.reset();
    return 0;
}
