#pragma once
// How a fault that no check expected leaves the compiler's tokenizer and statement methods: a
// compile stop and an error that already carries the library's error base pass unchanged; any
// other fault becomes the method's own library error, with the fault's number, description and
// source.

#include <cstdint>
#include <utility>

#include "base/errors.h"
#include "compiler/logic_compiler.h"

namespace halvex {

inline bool HasLibraryBase(int32_t Number) {
    return (static_cast<uint32_t>(Number) & 0x80040000u) == 0x80040000u;
}

template <class Step> decltype(auto) GuardMethod(int Id, Step &&step) {
    try {
        return std::forward<Step>(step)();
    } catch (const CompileStop &) {
        throw;
    } catch (const AGIError &error) {
        if (HasLibraryBase(error.Number()))
            throw;
        throw WrapError(Id, error);
    } catch (...) {
        throw WrapError(Id, CurrentAsAGIError("LogCompile"));
    }
}

} // namespace halvex
