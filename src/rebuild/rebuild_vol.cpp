#include "rebuild/rebuild_vol.h"

#include <filesystem>
#include <system_error>

#include "base/errors.h"
#include "base/file_helpers.h"

namespace halvex {

namespace {

constexpr const char *kWorkFilePrefix = "NEW_VOL.";
constexpr const char *kValidateSource = "VolManager.ValidateVolAndLoc";

} // namespace

NewVolFiles::NewVolFiles(std::string dir, int volumeCount, int32_t maxVol0Size, int32_t maxVolSize)
    : dir_(std::move(dir)), volumeCount_(volumeCount), maxVol0Size_(maxVol0Size),
      maxVolSize_(maxVolSize) {}

std::string NewVolFiles::WorkFile(int volume) const {
    return dir_ + kWorkFilePrefix + std::to_string(volume);
}

void NewVolFiles::DeleteWorkFiles() const {
    for (const auto &name : ListDir(dir_ + kWorkFilePrefix + "*")) {
        std::error_code ignored;
        std::filesystem::remove(dir_ + name, ignored);
    }
}

int32_t NewVolFiles::Limit(int volume) const {
    return volume == 0 ? maxVol0Size_ : maxVolSize_;
}

bool NewVolFiles::Open(int volume) {
    Close();
    const auto path = WorkFile(volume);
    if (!std::filesystem::exists(path))
        std::ofstream(path, std::ios::binary);
    file_.open(path, std::ios::in | std::ios::out | std::ios::binary);
    if (!file_.is_open())
        return false;
    file_.seekg(0, std::ios::end);
    currentPos_ = static_cast<int32_t>(file_.tellg());
    currentVol_ = volume;
    return file_.good();
}

void NewVolFiles::OpenFirst() {
    if (!Open(0)) {
        Close();
        RaisePlain(75, kValidateSource);
    }
}

void NewVolFiles::ValidateVolAndLoc(int32_t size) {
    if (file_.is_open() && static_cast<int64_t>(currentPos_) + size <= Limit(currentVol_))
        return;
    for (int v = 0; v < volumeCount_; ++v) {
        if (!Open(v)) {
            Close();
            RaiseLib(640, kValidateSource);
        }
        if (static_cast<int64_t>(currentPos_) + size <= Limit(v))
            return;
    }
    Close();
    RaiseLib(593, kValidateSource);
}

void NewVolFiles::RecordWritten(int32_t length) {
    currentPos_ += length;
    if (currentVol_ > highestVol_)
        highestVol_ = currentVol_;
}

void NewVolFiles::Close() {
    if (file_.is_open())
        file_.close();
    file_.clear();
}

} // namespace halvex
