#pragma once
// The game property file: a text file of sections, keys and group blocks, held in memory as a
// StringList whose line 0 is the file's path.

#include <cstdint>
#include <memory>
#include <string>

namespace halvex {

class StringList;

// A new list for `FileName`: its lines, or the single line "#" (written into an existing empty
// file, or into a new one with `CreateNew`). Line 0 is `FileName`.
std::shared_ptr<StringList> OpenSettingList(const std::string &FileName, bool CreateNew = false);

// Writes lines 1 on (CR LF between lines, none after the last) to the file named by line 0,
// through a temporary file. Raises plain 75 when the file cannot be written; it then keeps its
// previous content. A file that holds these lines already (this list's lines were last written to
// it, or read from it, and it has not changed since) is not written again.
void SaveSettingList(StringList *List);

// Reads `Key` of `Section` (section names ignore case); a missing key (or section) is written
// back with `Default`. Without a list the result is `Default`.
std::string ReadAppSetting(StringList *List, const std::string &Section, const std::string &Key,
                           const std::string &Default);
std::string ReadSettingString(StringList *List, const std::string &Section, const std::string &Key,
                              const std::string &Default);
int32_t ReadSettingLong(StringList *List, const std::string &Section, const std::string &Key,
                        int32_t Default);
uint8_t ReadSettingByte(StringList *List, const std::string &Section, const std::string &Key,
                        uint8_t Default);
bool ReadSettingBool(StringList *List, const std::string &Section, const std::string &Key,
                     bool Default);

// Writes `Key` = `Value` into `Section`, inside the group block `Group` when it is not empty
// (the block is created or repaired as needed).
void WriteAppSetting(StringList *List, const std::string &Section, const std::string &Key,
                     const std::string &Value, const std::string &Group = "");

// Deletes the first line of `Section` that begins with `Key`.
void DeleteSettingKey(StringList *List, const std::string &Section, const std::string &Key);

// Deletes `Section`: its header and every line up to the next line that begins with "[".
void DeleteSettingSection(StringList *List, const std::string &Section);

// WriteAppSetting into the game's list; stamps LastEdit unless the key is "LastEdit" or
// "HalvexVersion" or the section is "Palette".
void WriteGameSetting(const std::string &Section, const std::string &Key, const std::string &Value,
                      const std::string &Group = "");

// Reads the palette and the game information of "General" from the game's list.
void ReadGameProperties();

} // namespace halvex
