#include "rebuild/rebuild_vol.h"

#include "base/error_sources.h"
#include "base/errors.h"
#include "base/file_helpers.h"

namespace halvex {

namespace {

constexpr const char *kWorkFilePrefix = "NEW_VOL.";
constexpr const char *kValidateSource = source::ValidateVolAndLoc;

} // namespace

NewVolFiles::NewVolFiles(std::string dir, int volumeCount, int32_t maxVol0Size, int32_t maxVolSize)
    : dir_(std::move(dir)), volumeCount_(volumeCount), maxVol0Size_(maxVol0Size),
      maxVolSize_(maxVolSize) {}

std::string NewVolFiles::WorkFileName(int volume) const {
    return kWorkFilePrefix + std::to_string(volume);
}

std::string NewVolFiles::WorkFile(int volume) const {
    return dir_ + WorkFileName(volume);
}

void NewVolFiles::DeleteWorkFiles() const {
    for (const auto &name : ListDir(dir_ + kWorkFilePrefix + "*"))
        RemoveFile(dir_ + name);
}

int32_t NewVolFiles::Limit(int volume) const {
    return volume == 0 ? maxVol0Size_ : maxVolSize_;
}

bool NewVolFiles::Open(int volume) {
    Close();
    if (!file_.Open(WorkFile(volume)))
        return false;
    const int64_t length = file_.Length();
    currentPos_ = static_cast<int32_t>(length);
    currentVol_ = volume;
    return length >= 0;
}

void NewVolFiles::OpenFirst() {
    if (!Open(0)) {
        Close();
        RaisePlain(err::plain::PathFileAccessError, kValidateSource);
    }
}

void NewVolFiles::ValidateVolAndLoc(int32_t size) {
    if (file_.IsOpen() && static_cast<int64_t>(currentPos_) + size <= Limit(currentVol_))
        return;
    for (int v = 0; v < volumeCount_; ++v) {
        if (!Open(v)) {
            Close();
            RaiseLib(err::NewVolFileError, kValidateSource);
        }
        if (static_cast<int64_t>(currentPos_) + size <= Limit(v))
            return;
    }
    Close();
    RaiseLib(err::TooManyVolFiles, kValidateSource);
}

void NewVolFiles::RecordWritten(int32_t length) {
    currentPos_ += length;
    if (currentVol_ > highestVol_)
        highestVol_ = currentVol_;
}

void NewVolFiles::SyncAll() {
    Close();
    for (int v = 0; v <= highestVol_; ++v) {
        WritableFile file;
        if (!file.Open(WorkFile(v)) || !file.Sync() || !file.Close())
            RaisePlain(err::plain::PathFileAccessError, kValidateSource);
    }
}

void NewVolFiles::Close() {
    // The disk can take the finished file while the rest of the rebuild is written.
    file_.StartWriteback();
    file_.Close();
}

} // namespace halvex
