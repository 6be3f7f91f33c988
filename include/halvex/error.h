#pragma once
// The one exception type of the library.

#include <cstdint>
#include <exception>
#include <memory>
#include <string>

#include "halvex/export.h"

namespace halvex {

// Library errors carry 0x80040000 + a message id; plain errors (5, 6, 9, 13, 380, ...) keep their
// small numbers. Source names the class or procedure that raised the error.
class HALVEX_API AGIError : public std::exception {
public:
    AGIError(int32_t number, std::string source, std::string description);
    // Copies share the error's fields, so copying never throws; a move copies too, so that no
    // error is left without them.
    AGIError(const AGIError &other) noexcept = default;
    AGIError &operator=(const AGIError &other) noexcept = default;

    int32_t Number() const noexcept;
    const std::string &Source() const noexcept;
    const std::string &Description() const noexcept;
    const char *what() const noexcept override;

private:
    friend struct ImplAccess;
    struct Impl;
    std::shared_ptr<const Impl> impl_;
};

// The error number of library message `id`.
constexpr int32_t LibErrorNumber(int id) {
    return static_cast<int32_t>(0x80040000u + static_cast<uint32_t>(id));
}

} // namespace halvex
