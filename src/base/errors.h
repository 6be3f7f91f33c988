#pragma once
// Library-internal error helpers: the message table, the "%1".."%3" formatter, raising library and
// plain errors, wrapping an inner error, and running a step whose failure is ignored.

#include <filesystem>
#include <string>
#include <string_view>
#include <utility>

#include "halvex/error.h"
#include "halvex/error_ids.h"

namespace halvex {

// Text of message `id` from the library's message table ("" for an unknown id).
const std::string &LoadResString(int id);

// Replaces "%1", "%2" and "%3" in `text`.
std::string FormatMessage(std::string_view text, std::string_view a1 = {}, std::string_view a2 = {},
                          std::string_view a3 = {});

// A library error: number 0x80040000 + id, description = message `id` with its arguments filled in.
AGIError LibError(int id, std::string source, std::string_view a1 = {}, std::string_view a2 = {},
                  std::string_view a3 = {});
[[noreturn]] void RaiseLib(int id, std::string source, std::string_view a1 = {},
                           std::string_view a2 = {}, std::string_view a3 = {});

// A plain error with its standard text (5, 6, 7, 9, 13, 53, 58, 75, 76, 380, 450, ...).
const std::string &PlainErrorText(int number);
AGIError PlainError(int number, std::string source);
[[noreturn]] void RaisePlain(int number, std::string source);

// "signed number:description" of an error, the form that wrapped messages put into "%1".
std::string ErrorTag(const AGIError &inner);

// Library error `id` whose "%1" is the inner error's tag; keeps the inner error's source.
AGIError WrapError(int id, const AGIError &inner);
[[noreturn]] void RaiseWrapped(int id, const AGIError &inner);

// Converts any failure in flight into an AGIError (an AGIError stays itself; bad_alloc -> 7,
// out_of_range -> 9, filesystem errors -> 75, anything else -> 5). Call inside a catch block.
AGIError CurrentAsAGIError(std::string source);

// Runs `step`; swallows AGIError and filesystem errors only. Returns whether the step succeeded.
template <class F> bool IgnoreErrors(F &&step) {
    try {
        std::forward<F>(step)();
        return true;
    } catch (const AGIError &) {
        return false;
    } catch (const std::filesystem::filesystem_error &) {
        return false;
    }
}

} // namespace halvex
