// Loading, saving and exporting an inventory list, in the OBJECT layout and in the text form,
// and the conversion of a game's Amiga-layout OBJECT file.

#include "base/dates.h"
#include "base/errors.h"
#include "base/file_helpers.h"
#include "base/library_state.h"
#include "base/property_file.h"
#include "base/text_codec.h"
#include "halvex/inventory.h"
#include "words/inventory_item_impl.h"
#include "words/inventory_objects_impl.h"
#include "words/inventory_text.h"
#include "words/list_file_flow.h"
#include "words/object_file_codec.h"
#include "words/text_lines.h"
#include "words/words_errors.h"

namespace halvex {

namespace {

constexpr const char *kAmigaBackupName = "OBJECT.amg";
constexpr int kInvalidScrambling = 2; // CheckEncryption: neither plain nor scrambled

} // namespace

// Where a game's list is written and where the conversion reads the file it backs up.
std::string AGIInventoryObjects::Impl::GameFilePath() const {
    return FindInDir(State().GameDir, kInventoryFile.GameFileName);
}

// Returns false when the file cannot be read, is empty, fails the scrambling test or cannot be
// decoded; only in the last case is loaded_ already true. Expects a list that holds just its
// placeholder item.
bool AGIInventoryObjects::Impl::LoadObjectFile(const std::string &path) {
    std::vector<uint8_t> bytes;
    if (!IgnoreErrors([&] { bytes = ReadWholeFile(path, kInventorySource); }) || bytes.empty())
        return false;
    // The list counts as loaded once the file passes the scrambling test, also when its layout
    // then cannot be recognised.
    const auto last = static_cast<int32_t>(bytes.size() - 1);
    // Has to run before the bytes are moved into the decoder. The empty check above keeps back()
    // and the index of the last byte valid.
    if (CheckEncryption(bytes.back(), last) == kInvalidScrambling)
        return false;
    loaded_ = true;
    const std::optional<ObjectFileData> content = DecodeObjectFile(std::move(bytes));
    if (!content)
        return false;
    encrypted_ = content->Encrypted;
    amigaOBJ_ = content->Amiga;
    maxScreenObjects_ = content->MaxScreenObjects;
    for (size_t k = 0; k < content->Items.size(); ++k) {
        const auto &record = content->Items[k];
        // Item 0 already exists as the placeholder, so record 0 is written into it and the later
        // records are appended, which keeps record k at index k.
        if (k > 0) {
            AddItem(record.Name, record.Room);
        } else if (record.Name != "?") {
            items_[0]->ItemName(record.Name);
            items_[0]->Room(record.Room);
        }
    }
    return true;
}

bool AGIInventoryObjects::Impl::LoadObjectsText(const std::string &path) {
    std::optional<InventoryText> content;
    if (!IgnoreErrors(
            [&] { content = DecodeInventoryText(ReadWholeFile(path, kInventorySource)); }) ||
        !content)
        return false;
    // Checked before the list is touched, so a file with too many items leaves the current content
    // as it was.
    if (content->Items.size() > kMaxInventoryItems)
        return false;
    loaded_ = true;
    encrypted_ = false;
    maxScreenObjects_ = content->MaxScreenObjects;
    // The placeholder goes too, so that the file's first record becomes item 0. If the file has no
    // records, a new placeholder is added below, because other methods rely on item 0.
    ReplaceItems({});
    for (const auto &item : content->Items)
        AddItem(item.Name, item.Room);
    if (content->Description)
        description_ = CutChars(*content->Description, kMaxDescriptionChars);
    if (items_.empty())
        AddItem("?", 0);
    return true;
}

void AGIInventoryObjects::Impl::CompileObjectFile(const std::string &path) {
    if (path.empty())
        RaiseLib(err::CompileNoFilename, kInventorySource);
    const bool ownFile = EqualNoCase(path, resFile_);
    // A clean list has nothing new for its own file, but any other path is written regardless, as
    // an export needs. This method does not clear dirty_.
    if (ownFile && !dirty_)
        return;
    try {
        ObjectFileData content;
        content.MaxScreenObjects = maxScreenObjects_;
        content.Encrypted = encrypted_;
        content.Amiga = amigaOBJ_;
        for (const auto &item : items_)
            content.Items.push_back({ImplOf(*item).name_, ImplOf(*item).room_});
        // The content is encoded before the write starts, so an encoding failure leaves the target
        // file alone. For a game list its own file is looked up in the game directory instead of
        // taken from resFile_.
        WriteWholeFile(inGame_ && ownFile ? GameFilePath() : path,
                       EncodeObjectFile(content, kInventorySource), kInventorySource);
    } catch (...) {
        // The caller sees ObjectCompileError, with the original failure passed along.
        RaiseParked(err::ObjectCompileError, CurrentAsAGIError(kInventorySource));
    }
}

void AGIInventoryObjects::Impl::SaveObjectsText(const std::string &path) {
    if (path.empty())
        RaiseLib(err::SaveNoFilename, kInventorySource);
    try {
        std::vector<InventoryRecord> items;
        for (const auto &item : items_)
            items.push_back({ImplOf(*item).name_, ImplOf(*item).room_});
        WriteWholeFile(
            path, EncodeInventoryText(maxScreenObjects_, items, description_, kInventorySource),
            kInventorySource);
    } catch (...) {
        RaiseLib(err::SaveResourceFileError, kInventorySource);
    }
    // The text form holds everything a stand-alone list has, description included, so the list
    // now belongs to this file.
    if (!inGame_) {
        // A game list keeps its resFile_ and dirty_: the text is only a copy, and the game's own
        // file may still have to be written.
        resFile_ = path;
        dirty_ = false;
    }
}

void AGIInventoryObjects::Impl::SaveToFile(const std::string &path, int32_t FileType) {
    // Type 0 is the OBJECT layout; every other value selects the text form.
    if (FileType == 0)
        CompileObjectFile(path);
    else
        SaveObjectsText(path);
}

ListFileState AGIInventoryObjects::Impl::FileState() {
    // The braces fill the members by position, and the three flags could be swapped without a
    // compile error.
    return {loaded_, inGame_, dirty_, resFile_, description_};
}

void AGIInventoryObjects::Impl::Export(const std::string &ExportFile, int32_t FileType,
                                       bool ResetDirty) {
    RequireLoaded();
    ExportListFile(
        FileState(), ExportFile, FileType, ResetDirty,
        [&](const std::string &path, int32_t type) { SaveToFile(path, type); },
        [] { RaiseLib(err::SaveResourceFileError, kInventorySource); });
}

void AGIInventoryObjects::Impl::Save(std::string &SaveFile, int32_t FileType) {
    RequireLoaded();
    // The first callback passes resFile_, which CompileObjectFile recognizes as the list's own
    // file: a clean list is then skipped and a game list goes to GameFilePath.
    SaveListFile(
        kInventoryFile, FileState(), SaveFile, FileType, true, [&] { CompileObjectFile(resFile_); },
        [&](const std::string &path, int32_t type) { SaveToFile(path, type); });
}

void AGIInventoryObjects::Impl::Load(std::string &LoadFile) {
    LoadListFile(
        kInventoryFile, FileState(), LoadFile, [&] { ResetContent(); },
        [&](bool text, const std::string &path) {
            return text ? LoadObjectsText(path) : LoadObjectFile(path);
        });
}

void AGIInventoryObjects::Impl::AmigaOBJ(bool value) {
    // Only a change from true to false does anything; a list cannot be turned into the Amiga
    // layout.
    if (value || !amigaOBJ_)
        return;
    ConvertFromAmiga();
}

void AGIInventoryObjects::Impl::ConvertFromAmiga() {
    if (inGame_) {
        // Keep the Amiga-layout file first; without that copy nothing is converted.
        const std::string source = GameFilePath();
        WriteWholeFile(FindInDir(State().GameDir, kAmigaBackupName),
                       ReadWholeFile(source, kInventorySource), kInventorySource);
    }
    // Remembered for the rollback below.
    const bool wasDirty = dirty_;
    amigaOBJ_ = false;
    // Without this, CompileObjectFile would skip the list's own file as unchanged. amigaOBJ_ is
    // cleared before the save because the encoder is given that flag.
    dirty_ = true;
    // A stand-alone list is only marked here; its file changes with a later save.
    if (!inGame_)
        return;
    try {
        self_.Save();
    } catch (...) {
        // The file was not converted, so both flags go back to what they were and the error goes
        // on to the caller. The backup copy stays.
        amigaOBJ_ = true;
        dirty_ = wasDirty;
        throw;
    }
}

} // namespace halvex
