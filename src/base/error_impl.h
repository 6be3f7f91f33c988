#pragma once
// The implementation behind AGIError: the error's number, source and description, shared by its
// copies.

#include <cstdint>
#include <string>
#include <utility>

#include "base/impl_access.h"
#include "halvex/error.h"

namespace halvex {

struct HALVEX_INTERNAL AGIError::Impl {
    Impl(int32_t number, std::string source, std::string description)
        : number_(number), source_(std::move(source)), description_(std::move(description)) {}

    int32_t number_;
    std::string source_;
    std::string description_;
};

} // namespace halvex
