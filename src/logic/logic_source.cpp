// The source text of a logic: its file in code page 437, decoding the bytes when there is no
// file, the CRC of the text, and importing a logic from a file.

#include <string>
#include <vector>

#include "base/cp437.h"
#include "base/dates.h"
#include "base/errors.h"
#include "base/file_helpers.h"
#include "base/library_state.h"
#include "base/property_file.h"
#include "base/text_codec.h"
#include "halvex/error_ids.h"
#include "halvex/logic.h"
#include "halvex/stringlist.h"
#include "logic/decoder.h"
#include "logic/logic_impl.h"
#include "logic/logic_internal.h"
#include "storage/resource_impl.h"
#include "storage/resource_pattern.h"

namespace halvex {

namespace {

constexpr int kReadOnlyProperty = 450;
constexpr const char *kOldSourceExt = ".txt";

// An ID that can name a file of the resource directory: no separator, drive colon or NUL, and
// not a directory reference.
bool UsableAsFileName(const std::string &ID) {
    return !ID.empty() && ID.find_first_of(std::string("/\\:\0", 4)) == std::string::npos &&
           ID != "." && ID != "..";
}

// The source file of a game logic with this ID; empty when the ID cannot name a file.
std::string GameSourcePath(const std::string &ID) {
    const LibraryState &state = State();
    return UsableAsFileName(ID) ? state.ResDir + ID + state.SourceExt : std::string();
}

// The existing plain file of the resource directory with this name, found without regard to
// letter case; empty when there is none.
std::string ExistingInResDir(const std::string &Name) {
    const std::string path = FindInDir(State().ResDir, Name);
    return FileExists(path) ? path : std::string();
}

// The source file `Target` of a game logic; when it is missing, the listing of the resource
// directory (read once, not for every logic) finds it under another letter case, or else for an
// older source file of the logic (logic5.txt, then ID.txt; only with the standard source
// extension), which is moved to `Target`. Empty when there is none.
std::string FindOrAdoptSourceFile(uint8_t Number, const std::string &ID,
                                  const std::string &Target) {
    // The logic's own name comes first: an exact match is found without reading the folder.
    std::vector<std::string> names = {ID + State().SourceExt};
    if (EqualNoCase(State().SourceExt, ".lgc"))
        names.insert(names.end(),
                     {"logic" + std::to_string(Number) + kOldSourceExt, ID + kOldSourceExt});
    const std::vector<std::string> found = ExistingInDir(State().ResDir, names);
    if (!found[0].empty() && FileExists(found[0]))
        return found[0];
    for (size_t i = 1; i < found.size(); ++i) {
        if (!found[i].empty() && FileExists(found[i]))
            return RenameNoReplace(found[i], Target) ? Target : std::string();
    }
    return {};
}

// Raises the failure being handled as a failure to save the source: a missing file name and a
// failed write as they are, anything else wrapped.
[[noreturn]] void RaiseSourceSaveFailure() {
    const AGIError failure = CurrentAsAGIError(kLogicSource);
    if (failure.Number() == LibErrorNumber(err::NoResourceFilename) ||
        failure.Number() == LibErrorNumber(err::SaveResourceFileError))
        throw failure;
    RaiseWrapped(err::SourceSaveError, failure);
}

std::string ReadSourceFile(const std::string &Path) {
    std::vector<uint8_t> bytes;
    try {
        bytes = ReadWholeFile(Path, kLogicSource);
    } catch (...) {
        const AGIError failure = CurrentAsAGIError(kLogicSource);
        RaiseLib(err::FileAccessError, kLogicSource, std::to_string(failure.Number()), Path);
    }
    return DOSBytesToUnicode(
        std::string_view(reinterpret_cast<const char *>(bytes.data()), bytes.size()));
}

std::string DecodedSource(const std::vector<uint8_t> &Bytes) {
    std::string text = DecodeLogicJoined(Bytes, "\r");
    DOSCharsToUnicode(text);
    return text;
}

} // namespace

std::string AGILogic::Impl::SourceFile() const {
    return res_->InGame() ? GameSourcePath(id_) : sourceFile_;
}

void AGILogic::Impl::SourceFile(const std::string &NewFile) {
    if (res_->InGame())
        RaisePlain(kReadOnlyProperty, kLogicSource);
    sourceFile_ = AbsolutePath(NewFile);
}

void AGILogic::Impl::SetID(const std::string &NewID) {
    id_ = NewID;
    if (res_->InGame())
        sourceFile_ = GameSourcePath(id_);
}

const std::string &AGILogic::Impl::SourceText() const {
    RequireLoaded(*res_);
    return sourceText_;
}

void AGILogic::Impl::SourceText(const std::string &NewText) {
    sourceText_ = NewText;
    // Trailing carriage returns go, but never the first character.
    size_t end = sourceText_.size();
    while (end > 1 && sourceText_[end - 1] == '\r')
        --end;
    sourceText_.resize(end);
    if (res_->InGame())
        crc_ = SourceCRC(sourceText_);
    sourceDirty_ = true;
}

void AGILogic::Impl::LoadSource(bool Force) {
    LoadSourceText(Force);
}

void AGILogic::Impl::LoadSourceText(bool Force) {
    const bool inGame = res_->InGame();
    std::string path = sourceFile_;
    if (inGame) {
        sourceFile_ = GameSourcePath(id_);
        path.clear();
        if (!sourceFile_.empty())
            path = FindOrAdoptSourceFile(res_->Number(), id_, sourceFile_);
    }
    // A stored name whose file is gone counts as no file; the file of a game logic was found (or
    // put in place) as a plain file just now.
    const bool fromFile = !Force && !path.empty() && (inGame || FileExists(path));
    sourceText_ = fromFile ? ReadSourceFile(path) : DecodedSource(res_->AllData());
    crc_ = SourceCRC(sourceText_);
    if (inGame) {
        const std::string section = SectionName(rtLogic, res_->Number());
        WriteGameSetting(section, "CRC32", CRCText(crc_), TypeNames(rtLogic).Group);
        if (!fromFile) {
            // The file found above, or else the logic's own: the folder need not be read again.
            if (!sourceFile_.empty())
                StoreSource(path.empty() ? sourceFile_ : path, false);
            compiledCRC_ = crc_;
            WriteGameSetting(section, "CompCRC32", CRCText(compiledCRC_));
        }
    }
    dirty_ = false;
    sourceDirty_ = false;
}

void AGILogic::Impl::WriteSourceFile(const std::string &Target) const {
    // ASCII text is its own bytes.
    const bool ascii = IsAscii(sourceText_);
    const std::string converted = ascii ? std::string() : UnicodeToDOSText(sourceText_);
    try {
        // Not waiting for the disk: the first load of every logic writes one, and the property
        // file's next save makes them all durable at once.
        WriteWholeFile(Target, ascii ? std::string_view(sourceText_) : std::string_view(converted),
                       kLogicSource, Durability::Deferred);
    } catch (...) {
        RaiseLib(err::SaveResourceFileError, kLogicSource);
    }
}

void AGILogic::Impl::SaveSource(const std::string &SaveFile, bool Exporting) {
    const bool inGame = res_->InGame();
    const bool loadedHere = !res_->Loaded();
    std::string target;
    try {
        if (loadedHere)
            Load();
        target = AbsolutePath(SaveFile);
        if (target.empty()) {
            const std::string canonical = inGame ? GameSourcePath(id_) : std::string();
            if (canonical.empty())
                RaiseLib(err::NoResourceFilename, kLogicSource);
            const std::string existing = ExistingInResDir(id_ + State().SourceExt);
            target = existing.empty() ? canonical : existing;
        }
    } catch (...) {
        RaiseSourceSaveFailure();
    }
    StoreSource(target, Exporting);
    if (loadedHere)
        ImplOf(*res_).Unload();
}

void AGILogic::Impl::StoreSource(const std::string &Target, bool Exporting) {
    try {
        WriteSourceFile(Target);
        if (!Exporting) {
            sourceDirty_ = false;
            if (res_->InGame()) {
                WriteGameSetting(SectionName(rtLogic, res_->Number()), "CRC32", CRCText(crc_),
                                 TypeNames(rtLogic).Group);
                State().LastEdit = OleNow();
            } else {
                SetID(CutChars(JustFileName(Target), MaxIDLength));
            }
        }
    } catch (...) {
        RaiseSourceSaveFailure();
    }
}

void AGILogic::Impl::Import(const std::string &ImportFile, bool AsSource) {
    const bool inGame = res_->InGame();
    const std::string file = AbsolutePath(ImportFile);
    if (!inGame)
        res_->NewResource();
    if (AsSource) {
        IgnoreErrors([&] {
            if (inGame) {
                // The given file becomes the text, and the logic's own source file holds it.
                sourceText_ = ReadSourceFile(file);
                crc_ = SourceCRC(sourceText_);
                SaveSource();
            } else {
                sourceFile_ = file;
                LoadSourceText(false);
            }
        });
    } else {
        try {
            ImplOf(*res_).Import(file);
        } catch (...) {
            Unload();
            throw;
        }
        if (!IgnoreErrors([&] { LoadSourceText(true); }))
            return;
        if (!inGame)
            sourceFile_.clear();
    }
    const std::string name = FileNameNoExt(JustFileName(file));
    if (inGame)
        IgnoreErrors([&] { ID(name); });
    else
        SetID(CutChars(name, MaxIDLength));
    dirty_ = false;
    sourceDirty_ = false;
}

} // namespace halvex
