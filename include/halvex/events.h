#pragma once
// The game events object: progress of opening and rebuilding a game, and compiler warnings.

#include <cstdint>
#include <memory>
#include <string>

#include "halvex/export.h"
#include "halvex/types.h"

namespace halvex {

// What a host implements to follow the game's events; every handler is optional. Each handler
// gets its own copies of the arguments: changing them has no effect on the library.
class HALVEX_API AGIGameEventsListener {
public:
    virtual ~AGIGameEventsListener() = default;

    virtual void CompileGameStatus(ECStatus &cStatus, AGIResType &ResType, uint8_t &ResNum,
                                   std::string &ErrString);
    virtual void LoadStatus(ELStatus &lStatus, AGIResType &ResType, uint8_t &ResNum,
                            std::string &ErrString);
    virtual void LogCompWarning(std::string &Warning, uint8_t &LogNum);
};

// The source of LoadStatus, CompileGameStatus and LogCompWarning. The library raises them only
// through the object that AGIGame::GameEvents returns, synchronously on the caller's thread.
class HALVEX_API AGIGameEvents {
public:
    AGIGameEvents();
    ~AGIGameEvents();
    AGIGameEvents(const AGIGameEvents &Source);
    AGIGameEvents &operator=(const AGIGameEvents &Source);

    // Connects a listener; connecting the same listener twice has no further effect.
    void AddListener(std::shared_ptr<AGIGameEventsListener> listener);
    void RemoveListener(const std::shared_ptr<AGIGameEventsListener> &listener);

private:
    friend struct ImplAccess;
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

} // namespace halvex
