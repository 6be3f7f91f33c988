// An AGIResource's files: exporting its bytes, importing a file's bytes and saving the resource
// to its VOL file.

#include "base/dates.h"
#include "base/error_sources.h"
#include "base/errors.h"
#include "base/file_helpers.h"
#include "base/library_state.h"
#include "halvex/resource.h"
#include "storage/resource_impl.h"
#include "storage/vol_writer.h"

namespace halvex {

namespace {

constexpr const char *kSource = source::Resource;

} // namespace

void AGIResource::Impl::Export(const std::string &ExportFile) {
    if (ExportFile.empty())
        RaiseLib(err::NoResourceFilename, kSource);
    bool loadedHere = false;
    if (!loaded_) {
        try {
            Load();
        } catch (const AGIError &) {
            RaiseLib(err::ExportNoData, kSource);
        }
        loadedHere = true;
    }
    // The valid bytes only: an empty resource's one placeholder byte is not written.
    std::vector<uint8_t> bytes(data_.begin(), data_.begin() + Limit());
    if (loadedHere)
        Unload();
    // A host path is kept absolute, so the resource finds its file whatever the working folder.
    const std::string target = AbsolutePath(ExportFile);
    try {
        WriteWholeFile(target, bytes, kSource);
    } catch (...) {
        RaiseLib(err::SaveResourceFileError, kSource);
    }
    if (!inGame_)
        resFile_ = target;
}

void AGIResource::Impl::Import(const std::string &ImportFile) {
    if (ImportFile.empty())
        RaiseLib(err::ImportNoFilename, kSource);
    if (!FileExists(ImportFile))
        RaiseLib(err::FileNotFound, kSource, ImportFile);
    std::vector<uint8_t> bytes;
    bool readable = true;
    try {
        bytes = ReadWholeFile(ImportFile, kSource);
    } catch (...) {
        readable = false;
    }
    // A file too large for the buffer changes nothing; an unreadable one leaves it unloaded.
    if (readable && static_cast<int64_t>(bytes.size()) > MaxResourceSize)
        RaiseLib(err::ResourceTooBig, kSource);
    if (loaded_)
        Unload();
    if (!readable || bytes.empty())
        RaiseLib(err::ImportFileError, kSource, ImportFile);
    data_ = std::move(bytes);
    size_ = static_cast<int32_t>(data_.size());
    pos_ = 0;
    eoRes_ = false;
    loaded_ = true;
    if (!inGame_) {
        resFile_ = AbsolutePath(ImportFile);
        RaiseChange();
        return;
    }
    try {
        Save();
    } catch (...) {
        RaiseChange();
        throw;
    }
    RaiseChange();
}

void AGIResource::Impl::Save(const std::string &SaveFile) {
    RequireLoaded();
    if (!inGame_) {
        if (!SaveFile.empty())
            Export(SaveFile);
        return;
    }
    try {
        AddToVol(*owner_, State().IsV3, false);
    } catch (const AGIError &e) {
        RecordLastError(e);
        throw;
    }
    State().LastEdit = OleNow();
}

} // namespace halvex
