#pragma once

#include <map>
#include <string>

namespace halvex {

// Message id -> text, exactly as the library reports it.
const std::map<int, std::string>& MessageTable();

} // namespace halvex
