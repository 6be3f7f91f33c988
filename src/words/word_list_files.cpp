// Loading, saving and exporting a word list, in the WORDS.TOK layout and in the text form.

#include "base/dates.h"
#include "base/errors.h"
#include "base/file_helpers.h"
#include "base/library_state.h"
#include "base/property_file.h"
#include "base/text_codec.h"
#include "halvex/words.h"
#include "words/list_file_flow.h"
#include "words/text_lines.h"
#include "words/word_group_impl.h"
#include "words/word_list_impl.h"
#include "words/word_list_text.h"
#include "words/words_errors.h"
#include "words/words_tok_codec.h"

namespace halvex {

namespace {} // namespace

std::string AGIWordList::Impl::GameFilePath() const {
    return FindInDir(State().GameDir, kWordListFile.GameFileName);
}

// Fails with false when the file cannot be read or decoded, before loaded_ is touched.
bool AGIWordList::Impl::LoadWordsTok(const std::string &path) {
    std::optional<std::vector<AGIWord>> records;
    if (!IgnoreErrors([&] { records = DecodeWordsTok(ReadWholeFile(path, kWordListSource)); }) ||
        !records)
        return false;
    // AddWord and RemoveWord raise on an unloaded list, so the flag goes up before the records are
    // added.
    loaded_ = true;
    return IgnoreErrors([&] {
        for (const auto &record : *records) {
            // The decoder drops a repeat only when it directly follows its twin. For repeats
            // further apart the later record wins: "look" in group 2 and later in group 5 ends up
            // in group 5.
            if (WordExists(record.WordText))
                RemoveWord(record.WordText);
            AddWord(record.WordText, record.Group);
        }
        if (words_.empty())
            AddDefaultWords();
    });
}

// Stricter than the WORDS.TOK loader: a group number that is out of range or already used ends the
// load with false, and a repeated word raises.
bool AGIWordList::Impl::LoadWordListText(const std::string &path) {
    auto text = DecodeWordListText(ReadWholeFile(path, kWordListSource));
    if (!text)
        return false;
    loaded_ = true;
    for (const auto &line : text->Lines) {
        if (!IgnoreErrors([&] { AddGroup(line.Group); }))
            return false;
        for (const auto &word : line.Words) {
            try {
                AddWord(word, line.Group);
            } catch (const AGIError &e) {
                // Saves the error and marks the list unloaded before passing the exception on;
                // Load's IgnoreErrors then turns it into a failed load.
                RecordLastError(e);
                loaded_ = false;
                throw;
            }
        }
    }
    if (text->Description)
        description_ = CutChars(*text->Description, kMaxDescriptionChars);
    if (words_.empty())
        AddDefaultWords();
    return true;
}

void AGIWordList::Impl::CompileWordsTok(const std::string &path) {
    if (path.empty())
        RaiseLib(err::CompileNoFilename, kWordListSource);
    // An unchanged list is not written again to its own file, while any other path gets a full
    // write.
    const bool ownFile = EqualNoCase(path, resFile_);
    if (ownFile && !dirty_)
        return;
    if (groups_.empty())
        RaiseLib(err::WordsTokCompileError, kWordListSource, "no word groups to add");
    if (words_.empty())
        RaiseLib(err::WordsTokCompileError, kWordListSource, "no words to add");
    // Stays outside the try block, so its error reaches the caller as raised instead of being
    // wrapped a second time.
    CheckWordsTokWords(words_, kWordListSource);
    try {
        // An in-game list saved under its own name goes to the path found in the game directory.
        // The bytes are encoded before WriteWholeFile is entered, so an encoding error leaves an
        // existing file untouched.
        WriteWholeFile(inGame_ && ownFile ? GameFilePath() : path,
                       EncodeWordsTok(words_, kWordListSource), kWordListSource);
    } catch (...) {
        RaiseParked(err::WordsTokCompileError, CurrentAsAGIError(kWordListSource));
    }
}

void AGIWordList::Impl::SaveWordListText(const std::string &path) {
    if (path.empty())
        RaiseLib(err::SaveNoFilename, kWordListSource);
    try {
        std::vector<WordListTextLine> lines;
        for (const auto &group : groups_) {
            // Groups without words are not written, so they are gone after the file is loaded
            // again.
            if (group->WordCount() == 0)
                continue;
            lines.push_back({group->GroupNum(), ImplOf(*group).words_});
        }
        WriteWholeFile(path, EncodeWordListText(lines, description_, kWordListSource),
                       kWordListSource);
    } catch (...) {
        RaiseLib(err::SaveResourceFileError, kWordListSource);
    }
}

// Type 0 selects the WORDS.TOK layout, any other value the text form.
void AGIWordList::Impl::SaveToFile(const std::string &path, int32_t FileType) {
    if (FileType == 0)
        CompileWordsTok(path);
    else
        SaveWordListText(path);
}

ListFileState AGIWordList::Impl::FileState() {
    // The values are matched by position, and the first three are all bool, so swapping them would
    // still compile.
    return {loaded_, inGame_, dirty_, resFile_, description_};
}

void AGIWordList::Impl::Export(const std::string &ExportFile, int32_t FileType, bool ResetDirty) {
    RequireLoaded();
    ExportListFile(
        FileState(), ExportFile, FileType, ResetDirty,
        [&](const std::string &path, int32_t type) { SaveToFile(path, type); },
        [] { RaiseParked(err::ExportError, CurrentAsAGIError(kWordListSource)); });
}

void AGIWordList::Impl::Save(std::string &SaveFile, int32_t FileType) {
    RequireLoaded();
    // Passing resFile_ makes CompileWordsTok see its own file, so a clean list returns there
    // without writing.
    SaveListFile(
        kWordListFile, FileState(), SaveFile, FileType, false, [&] { CompileWordsTok(resFile_); },
        [&](const std::string &path, int32_t type) { SaveToFile(path, type); });
}

void AGIWordList::Impl::Load(std::string &LoadFile) {
    LoadListFile(
        kWordListFile, FileState(), LoadFile, [&] { ResetContent(); },
        [&](bool text, const std::string &path) {
            bool ok = false;
            // A loader can fail by throwing or by returning false; IgnoreErrors reports the first
            // and `ok` carries the second, so both are needed.
            return IgnoreErrors([&] { ok = text ? LoadWordListText(path) : LoadWordsTok(path); }) &&
                   ok;
        });
}

} // namespace halvex
