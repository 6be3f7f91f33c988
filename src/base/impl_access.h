#pragma once
// Library code's way to the implementation behind a public class. A public class keeps its data
// and its library-internal members in `struct Impl` (declared privately in the public header,
// defined in an internal header under src/) behind the member `impl_`, and names ImplAccess its
// friend; hosts see neither.

#include <memory>
#include <utility>

#include "halvex/export.h"

// Marks an Impl definition: its members stay out of the shared library's exported symbols, which
// a nested type of an exported class would otherwise join.
#define HALVEX_INTERNAL __attribute__((visibility("hidden")))

namespace halvex {

struct ImplAccess {
    template <class T> static auto &Of(T &Object) { return *Object.impl_; }
    template <class T> static const auto &Of(const T &Object) { return *Object.impl_; }

    // Makes an object whose constructor only the library may call.
    template <class T, class... Args> static std::shared_ptr<T> Make(Args &&...Arguments) {
        return std::shared_ptr<T>(new T(std::forward<Args>(Arguments)...));
    }
};

// The implementation of `Object`.
template <class T> auto &ImplOf(T &Object) {
    return ImplAccess::Of(Object);
}
template <class T> const auto &ImplOf(const T &Object) {
    return ImplAccess::Of(Object);
}

} // namespace halvex
