#pragma once
// A fresh library state with a game "open" in a temporary directory, built without the game
// object: game directory, ID, version flag and property list, but no resource collections
// (tests/game/collections_game.h adds them).

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "halvex/error.h"
#include "support/test_support.h"

namespace halvex::test {

// The error that `Step` raises; a test failure (and error number 0) when it raises none.
template <class F> AGIError CaughtError(F &&Step) {
    try {
        Step();
    } catch (const AGIError &e) {
        return e;
    }
    ADD_FAILURE() << "no error was raised";
    return AGIError(0, "", "");
}

// Runs `Step` while the process can open no further file (its lowest free descriptor lies at its
// limit), which makes an open fail even for the superuser; looking a file up needs no descriptor.
// Returns the error that `Step` raised, or one with number 0.
AGIError WithoutFileDescriptors(const std::function<void()> &Step);

// The library error number of message `Id` (for comparisons with AGIError::Number()).
inline int32_t Lib(int Id) {
    return LibErrorNumber(Id);
}

class StorageGame {
public:
    explicit StorageGame(bool V3 = false, const std::string &GameID = "TEST");
    ~StorageGame();

    std::string Dir() const { return tmp_.dir(); }
    std::string Path(const std::string &Name) const { return tmp_.dir() + Name; }
    std::vector<uint8_t> Read(const std::string &Name) const;
    void Write(const std::string &Name, const std::vector<uint8_t> &Bytes) const;

    // Version 2: the four DIR files with `Entries` empty entries each; version 3: the one DIR file
    // with `Entries` empty entries per section.
    void WriteEmptyDirs(int32_t Entries = 256) const;

    // The value of `Key` in `Section` of the property list ("" when absent).
    std::string Prop(const std::string &Section, const std::string &Key) const;
    bool HasSection(const std::string &Section) const;

private:
    TempDir tmp_;
};

} // namespace halvex::test
