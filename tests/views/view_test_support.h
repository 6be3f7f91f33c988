#pragma once
// Helpers of the view tests: pixel arrays written as rows of hex digits and a stand-in owner that
// counts dirty marks.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "halvex/view.h"
#include "views/view_link.h"

namespace halvex::test {

// Pixels from rows of hex digits, one digit per pixel: {"012", "345"} is 3 x 2.
CelPixels Rows(const std::vector<std::string> &rows);
// The rows of a cel as it is reached, in the form Rows() takes.
std::vector<std::string> RowsOf(const AGICel &cel);

// A cel of the given pixels and transparent colour.
std::shared_ptr<AGICel> MakeCel(const std::vector<std::string> &rows, AGIColors trans = agBlack);

// Counts the dirty marks of the children linked to it; has no loops of its own.
struct DirtyCounter {
    int marks = 0;
    std::shared_ptr<ViewLink> link =
        std::make_shared<ViewLink>([this] { ++marks; }, [] { return nullptr; });
};

// A stand-alone view holding `bytes` (decoded at the next read of Loops).
std::shared_ptr<AGIView> ViewOf(const std::vector<uint8_t> &bytes);
// The bytes a view's resource holds.
std::vector<uint8_t> BytesOf(AGIView &view);

} // namespace halvex::test
