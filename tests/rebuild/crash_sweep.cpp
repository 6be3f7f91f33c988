/*
 * Runs one operation in a forked child with a fault point armed, and turns the exit status and the
 * record sent through a pipe into a ChildResult. The other functions handle the folder such a run
 * works on: RestoreFolder resets it, FolderStateKey and LeftoverFiles describe its state, and
 * ReadGameContent opens the game in it and collects its content. The child changes real files, so
 * the folder has to be restored before the next run; its changes to memory end with it.
 */
#include "rebuild/crash_sweep.h"

#include <sys/wait.h>
#include <unistd.h>

#include <cstring>
#include <fstream>
#include <thread>

#include "halvex/error.h"
#include "halvex/game.h"
#include "halvex/logic.h"
#include "halvex/picture.h"
#include "halvex/sound.h"
#include "halvex/view.h"
#include "storage/resource_impl.h"
#include "support/test_support.h"

namespace halvex::test {

namespace fs = std::filesystem;

namespace {

// A resource that raises AGIError is entered with no bytes, so it keeps its key and shows up as a
// difference in content, not as a missing entry.
template <class Collection>
void ReadResources(Collection &collection, int type, ResourceBytes &out) {
    for (const auto &item : collection.NewEnum()) {
        auto res = item->Resource();
        try {
            if (!res->Loaded())
                ImplOf(*res).Load();
            auto bytes = res->AllData();
            // Only the first Size() bytes count; whatever AllData() holds beyond them is cut off.
            bytes.resize(static_cast<size_t>(res->Size()));
            out[{type, item->Number()}] = bytes;
            ImplOf(*res).Unload();
        } catch (const AGIError &e) {
            out[{type, item->Number()}] = {};
        }
    }
}

// What the child sends back through its pipe.
struct Report {
    int64_t calls;
    // 0 when the operation returned, 1 for an AGIError, 2 for any other exception.
    int32_t raised;
    int32_t number;
    // A fixed array, because the record crosses to another process as raw bytes and a std::string
    // would carry a pointer that means nothing there.
    char text[200];
};

} // namespace

GameContent ReadGameContent(const fs::path &dir, const std::string &mox) {
    GameContent content;
    std::thread reader([&] {
        AGIGame game;
        try {
            if (mox.empty())
                game.OpenGameDIR(dir.string());
            else
                game.OpenGameMOX(mox);
        } catch (const AGIError &e) {
            // An AGIError with the game loaded does not count as a failed opening, and reading
            // goes on.
            if (!game.GameLoaded()) {
                content.openError = e.Description();
                return;
            }
        }
        content.opened = true;
        content.interpreter = game.InterpreterVersion();
        ReadResources(*game.Logics(), 0, content.resources);
        ReadResources(*game.Pictures(), 1, content.resources);
        ReadResources(*game.Sounds(), 2, content.resources);
        ReadResources(*game.Views(), 3, content.resources);
        content.author = game.GameAuthor();
        try {
            game.CloseGame();
        } catch (const AGIError &) {
        }
        content.words = ReadFileBytes(dir / "WORDS.TOK");
        content.object = ReadFileBytes(dir / "OBJECT");
    });
    reader.join();
    return content;
}

ChildResult RunInChild(fault::FaultAction action, int64_t at,
                       const std::function<void()> &operation) {
    int fds[2];
    if (::pipe(fds) != 0)
        return {};
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::close(fds[0]);
        Report report{};
        // Armed after the fork, so the parent's own fault point state stays as it was.
        fault::ArmFaultPoint(action, at);
        try {
            operation();
        } catch (const AGIError &e) {
            report.raised = 1;
            report.number = e.Number();
            // The record starts zeroed and at most 199 characters are copied, so the text stays
            // terminated.
            std::strncpy(report.text, e.Description().c_str(), sizeof report.text - 1);
        } catch (...) {
            report.raised = 2;
        }
        report.calls = fault::FaultPointCalls();
        fault::DisarmFaultPoint();
        [[maybe_unused]] auto written = ::write(fds[1], &report, sizeof report);
        ::_exit(0);
    }
    ::close(fds[1]);
    ChildResult result;
    Report report{};
    // The parent's write end must be closed by now, or this read would wait forever for a child
    // that ended at its fault. The small record arrives in one piece.
    const bool got = ::read(fds[0], &report, sizeof report) == static_cast<ssize_t>(sizeof report);
    ::close(fds[0]);
    int status = 0;
    ::waitpid(pid, &status, 0);
    result.exitedAtFault = WIFEXITED(status) && WEXITSTATUS(status) == fault::kFaultExitStatus;
    result.finished = got && WIFEXITED(status) && WEXITSTATUS(status) == 0;
    if (result.finished) {
        result.calls = report.calls;
        result.raised = report.raised != 0;
        // -1 marks an exception that was not an AGIError.
        result.errorNumber = report.raised == 2 ? -1 : report.number;
        result.errorText = report.text;
    }
    return result;
}

void RestoreFolder(const fs::path &source, const fs::path &target) {
    fs::remove_all(target);
    fs::create_directory(target);
    // Copied byte by byte: the system's file copy is not offered between every pair of file
    // systems.
    for (const auto &entry : fs::recursive_directory_iterator(source)) {
        // The iterator gives a folder before its contents, so the parent of each entry already
        // exists.
        const auto to = target / fs::relative(entry.path(), source);
        if (entry.is_directory()) {
            fs::create_directory(to);
        } else if (entry.is_regular_file()) {
            WriteFileBytes(to, ReadFileBytes(entry.path()));
            // Set after the bytes are written, since a read-only mode would block the writing.
            fs::permissions(to, entry.status().permissions());
        }
    }
}

std::string FolderStateKey(const fs::path &dir) {
    // The marker itself matches neither work prefix, so its presence also changes the key.
    const bool switching = fs::exists(dir / "REBUILD.SWITCH");
    // Sorted by name, which keeps the key independent of the order the folder is listed in.
    std::map<std::string, std::string> files;
    for (const auto &entry : fs::recursive_directory_iterator(dir)) {
        const auto name = fs::relative(entry.path(), dir).string();
        const bool work = name.rfind("NEW_", 0) == 0 || name.rfind(".AGI", 0) == 0;
        if (!entry.is_regular_file() || (work && !switching))
            continue;
        std::ifstream in(entry.path(), std::ios::binary);
        std::string bytes(static_cast<size_t>(entry.file_size()), '\0');
        in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        files[name] =
            std::to_string(bytes.size()) + ":" + std::to_string(std::hash<std::string>{}(bytes));
    }
    std::string key;
    for (const auto &[name, digest] : files)
        key += name + "=" + digest + "\n";
    return key;
}

std::vector<std::string> LeftoverFiles(const fs::path &dir) {
    std::vector<std::string> names;
    for (const auto &entry : fs::directory_iterator(dir)) {
        const auto name = entry.path().filename().string();
        if (name.rfind("NEW_", 0) == 0 || name == "REBUILD.SWITCH" || name.rfind(".AGI", 0) == 0)
            names.push_back(name);
    }
    return names;
}

} // namespace halvex::test
