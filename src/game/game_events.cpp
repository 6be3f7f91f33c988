// The game events object and the library's raisers of its events.

#include <algorithm>

#include "base/library_state.h"
#include "game/game_internal.h"
#include "halvex/events.h"

namespace halvex {

// A listener that does not override a handler ignores that event.
void AGIGameEventsListener::CompileGameStatus(ECStatus &, AGIResType &, uint8_t &, std::string &) {}
void AGIGameEventsListener::LoadStatus(ELStatus &, AGIResType &, uint8_t &, std::string &) {}
void AGIGameEventsListener::LogCompWarning(std::string &, uint8_t &) {}

AGIGameEvents::AGIGameEvents() : impl_(std::make_unique<Impl>()) {}

// Defined here, where Impl is a complete type, because unique_ptr needs that to delete it.
AGIGameEvents::~AGIGameEvents() = default;

// Copies the list of shared pointers, not the listeners: both objects notify the same listeners,
// but later additions or removals affect just one of them.
AGIGameEvents::AGIGameEvents(const AGIGameEvents &Source)
    : impl_(std::make_unique<Impl>(*Source.impl_)) {}

AGIGameEvents &AGIGameEvents::operator=(const AGIGameEvents &Source) {
    *impl_ = *Source.impl_;
    return *this;
}

void AGIGameEvents::AddListener(std::shared_ptr<AGIGameEventsListener> listener) {
    auto &listeners = impl_->listeners_;
    // Null is refused because Notify dereferences each entry without a test; a duplicate is
    // refused so that a listener hears each event once.
    if (!listener || std::find(listeners.begin(), listeners.end(), listener) != listeners.end())
        return;
    listeners.push_back(std::move(listener));
}

void AGIGameEvents::RemoveListener(const std::shared_ptr<AGIGameEventsListener> &listener) {
    auto &listeners = impl_->listeners_;
    // The remaining listeners keep their order, and a listener that is not in the list changes
    // nothing.
    listeners.erase(std::remove(listeners.begin(), listeners.end(), listener), listeners.end());
}

namespace {

// Calls `handler` for each listener registered when the event is raised; the list is copied first,
// so a handler may add or remove listeners. Each handler gets its own copies of the arguments.
template <class Handler>
void Notify(std::vector<std::shared_ptr<AGIGameEventsListener>> listeners, Handler handler) {
    // The copied pointers keep each listener alive until the loop ends, so one removed by an
    // earlier handler still receives this event. An exception from a handler leaves the loop, and
    // the listeners after it are not called.
    for (const auto &listener : listeners)
        handler(*listener);
}

} // namespace

void GameEventsAccess::RaiseCompileGameStatus(AGIGameEvents &events, ECStatus cStatus,
                                              AGIResType ResType, uint8_t ResNum,
                                              const std::string &ErrString) {
    Notify(ImplOf(events).listeners_, [&](AGIGameEventsListener &listener) {
        // Handlers take non-const references, so these variables must be created inside the
        // lambda. Declared outside it, a change made by the first listener would reach the second.
        // Nothing is read back, so a handler cannot influence the caller through its arguments.
        ECStatus status = cStatus;
        AGIResType type = ResType;
        uint8_t num = ResNum;
        std::string text = ErrString;
        listener.CompileGameStatus(status, type, num, text);
    });
}

void GameEventsAccess::RaiseLoadStatus(AGIGameEvents &events, ELStatus lStatus, AGIResType ResType,
                                       uint8_t ResNum, const std::string &ErrString) {
    Notify(ImplOf(events).listeners_, [&](AGIGameEventsListener &listener) {
        ELStatus status = lStatus;
        AGIResType type = ResType;
        uint8_t num = ResNum;
        std::string text = ErrString;
        listener.LoadStatus(status, type, num, text);
    });
}

void GameEventsAccess::RaiseLogCompWarning(AGIGameEvents &events, const std::string &Warning,
                                           uint8_t LogNum) {
    Notify(ImplOf(events).listeners_, [&](AGIGameEventsListener &listener) {
        std::string text = Warning;
        uint8_t num = LogNum;
        listener.LogCompWarning(text, num);
    });
}

void RaiseCompileGameStatus(ECStatus cStatus, AGIResType ResType, uint8_t ResNum,
                            const std::string &ErrString) {
    // The local shared_ptr keeps the events object alive while handlers run, even if one of them
    // destroys the game object, whose destructor resets GameEvents.
    if (auto events = State().GameEvents)
        GameEventsAccess::RaiseCompileGameStatus(*events, cStatus, ResType, ResNum, ErrString);
}

void RaiseLoadStatus(ELStatus lStatus, AGIResType ResType, uint8_t ResNum,
                     const std::string &ErrString) {
    if (auto events = State().GameEvents)
        GameEventsAccess::RaiseLoadStatus(*events, lStatus, ResType, ResNum, ErrString);
}

// The AGIGame constructor installs this function as the compiler's warning sink, so its signature
// must keep matching what SetCompileWarningSink accepts.
void RaiseLogCompWarning(const std::string &Warning, uint8_t LogNum) {
    if (auto events = State().GameEvents)
        GameEventsAccess::RaiseLogCompWarning(*events, Warning, LogNum);
}

} // namespace halvex
