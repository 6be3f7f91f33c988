#pragma once
// The one exception type of the library.

#include <cstdint>
#include <exception>
#include <string>

#include "halvex/export.h"

namespace halvex {

// Library errors carry 0x80040000 + a message id; plain errors (5, 6, 9, 13, 380, ...) keep their
// small numbers. Source names the class or procedure that raised the error.
class HALVEX_API AGIError : public std::exception {
public:
    AGIError(int32_t number, std::string source, std::string description);

    int32_t Number() const noexcept { return number_; }
    const std::string &Source() const noexcept { return source_; }
    const std::string &Description() const noexcept { return description_; }
    const char *what() const noexcept override { return description_.c_str(); }

private:
    int32_t number_;
    std::string source_;
    std::string description_;
};

// The error number of library message `id`.
constexpr int32_t LibErrorNumber(int id) {
    return static_cast<int32_t>(0x80040000u + static_cast<uint32_t>(id));
}

} // namespace halvex
