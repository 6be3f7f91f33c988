#include "core/file_helpers.h"

#include <filesystem>

#include "platform/kernel.h"

namespace halvex {

namespace fs = std::filesystem;

std::string GetTempFileDir() {
    std::string dir = platform::GetTempPath();
    if (dir.empty()) {
        std::error_code ec;
        dir = fs::current_path(ec).string();
        if (!dir.empty() && dir.back() != '/')
            dir += '/';
    }
    return dir;
}

} // namespace halvex
