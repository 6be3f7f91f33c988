#pragma once
// A scratch folder for the fuzz targets that read files: one per process (in /dev/shm when it
// exists), emptied before every input and removed at exit.

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <unistd.h>

namespace halvex::fuzz {

class ScratchDir {
public:
    ScratchDir() {
        namespace fs = std::filesystem;
        const fs::path base =
            fs::is_directory("/dev/shm") ? fs::path("/dev/shm") : fs::temp_directory_path();
        dir_ = base / ("halvex-fuzz-" + std::to_string(::getpid()));
        fs::remove_all(dir_);
        fs::create_directories(dir_);
    }
    ~ScratchDir() { std::filesystem::remove_all(dir_); }
    ScratchDir(const ScratchDir &) = delete;
    ScratchDir &operator=(const ScratchDir &) = delete;

    // The folder, ending in "/".
    std::string dir() const { return dir_.string() + "/"; }

    void Clear() const {
        std::error_code ec;
        for (const auto &entry : std::filesystem::directory_iterator(dir_, ec))
            std::filesystem::remove_all(entry.path(), ec);
    }

    void Write(const std::string &name, std::string_view bytes) const {
        std::ofstream out(dir_ / name, std::ios::binary | std::ios::trunc);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    }

private:
    std::filesystem::path dir_;
};

// The process's scratch folder.
inline const ScratchDir &Scratch() {
    static const ScratchDir scratch;
    return scratch;
}

} // namespace halvex::fuzz
