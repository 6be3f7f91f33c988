/*
 * Gives tests throwaway folders, writable copies of the sample games, and whole-file reads and
 * writes. Sample games are only read: their files are copied into a folder of the test's own, and
 * SampleRecords likewise parses a DIR file from a temporary copy to cut the records out of the VOL
 * files. An absent game is reported by an empty path, false or an empty result, which leaves it to
 * the caller whether to skip.
 */
#include "support/test_support.h"

#include <atomic>
#include <fstream>
#include <iterator>
#include <random>
#include <unistd.h>

namespace halvex::test {

namespace fs = std::filesystem;

TempDir::TempDir() {
    static std::atomic<unsigned> counter{0};
    std::random_device rd;
    for (;;) {
        auto name = "halvex-test-" + std::to_string(::getpid()) + "-" +
                    std::to_string(counter++) + "-" + std::to_string(rd() % 100000);
        path_ = fs::temp_directory_path() / name;
        // create_directory returns false when the folder already exists, and the next name is
        // tried; a real failure throws, so the loop cannot spin on it.
        if (fs::create_directory(path_)) break;
    }
}

TempDir::~TempDir() {
    std::error_code ec;
    // The error code overload keeps a failed removal from throwing out of the destructor.
    fs::remove_all(path_, ec);
}

fs::path GamesDir() {
    fs::path dir = HALVEX_GAMES_DIR;
    std::error_code ec;
    return fs::is_directory(dir, ec) ? fs::canonical(dir) : fs::path();
}

bool CopySampleGame(const std::string& name, const fs::path& target) {
    auto games = GamesDir();
    if (games.empty() || !fs::is_directory(games / name)) return false;
    fs::create_directories(target);
    // The game's files only: a subfolder of the game folder would become its resource folder
    // when the copy is opened.
    for (const auto& entry : fs::directory_iterator(games / name)) {
        if (!entry.is_regular_file())
            continue;
        auto to = target / entry.path().filename();
        fs::copy_file(entry.path(), to, fs::copy_options::overwrite_existing);
        fs::permissions(to, fs::perms::owner_read | fs::perms::owner_write, fs::perm_options::add);
    }
    return true;
}

std::vector<std::pair<int, std::vector<uint8_t>>> SampleRecords(const std::string& game,
                                                                const std::string& dirFile) {
    std::vector<std::pair<int, std::vector<uint8_t>>> records;
    TempDir copy;
    if (!CopySampleGame(game, copy.path()) || !fs::exists(copy.path() / dirFile))
        return records;
    const auto& dir = copy.path();
    const auto entries = ReadFileBytes(dir / dirFile);
    for (size_t i = 0; i + 2 < entries.size(); i += 3) {
        if (entries[i] == 0xFF)
            continue;
        // The high nibble is the volume, and the low nibble tops a 20-bit offset: 0x21 0x02 0x03
        // means volume 2, location 0x10203 = 66051.
        const int vol = entries[i] >> 4;
        const size_t loc =
            static_cast<size_t>((entries[i] & 0x0F) << 16 | entries[i + 1] << 8 | entries[i + 2]);
        const auto volBytes = ReadFileBytes(dir / ("VOL." + std::to_string(vol)));
        // A volume that cannot be read comes back empty and is skipped here; the length test must
        // come before the signature bytes are indexed.
        if (loc + 5 > volBytes.size() || volBytes[loc] != 0x12 || volBytes[loc + 1] != 0x34)
            continue;
        const size_t length = volBytes[loc + 3] | volBytes[loc + 4] << 8;
        if (loc + 5 + length > volBytes.size())
            continue;
        // The number is the entry's place in the DIR file, so skipped entries leave gaps.
        records.emplace_back(
            static_cast<int>(i / 3),
            std::vector<uint8_t>(volBytes.begin() + static_cast<long>(loc) + 5,
                                 volBytes.begin() + static_cast<long>(loc + 5 + length)));
    }
    return records;
}

std::vector<uint8_t> ReadFileBytes(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {});
}

void WriteFileBytes(const fs::path& file, const std::vector<uint8_t>& bytes) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

std::string ReadFileText(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

void WriteFileText(const fs::path& file, const std::string& text) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out << text;
}

} // namespace halvex::test
