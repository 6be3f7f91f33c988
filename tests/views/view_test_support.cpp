// Helpers of the view tests.

#include "views/view_test_support.h"


#include "support/test_support.h"

namespace halvex::test {

// Converts between the text form and the pixel form of cels, and between byte vectors and views.
// Text runs row by row while pixel arrays are indexed by column first, so Rows and RowsOf swap the
// axes: in {"012", "345"} the digit 5 is pixels[2][1].
CelPixels Rows(const std::vector<std::string> &rows) {
    // The first row sets the width: longer rows are cut to it, and a shorter one makes std::stoi
    // or substr throw.
    const size_t width = rows.empty() ? 0 : rows[0].size();
    CelPixels pixels(width, std::vector<AGIColors>(rows.size()));
    for (size_t y = 0; y < rows.size(); ++y)
        for (size_t x = 0; x < width; ++x)
            pixels[x][y] = static_cast<AGIColors>(std::stoi(rows[y].substr(x, 1), nullptr, 16));
    return pixels;
}

std::vector<std::string> RowsOf(const AGICel &cel) {
    const CelPixels pixels = cel.AllCelData();
    std::vector<std::string> rows(cel.Height());
    // Values above 15 are shown as G, which Rows cannot read back.
    for (size_t y = 0; y < rows.size(); ++y)
        for (size_t x = 0; x < pixels.size(); ++x)
            rows[y] += "0123456789ABCDEFG"[std::min<int>(pixels[x][y], 16)];
    return rows;
}

std::shared_ptr<AGICel> MakeCel(const std::vector<std::string> &rows, AGIColors trans) {
    auto cel = std::make_shared<AGICel>();
    // Needs at least one row, and no more than 255 rows or columns, as both sizes are narrowed to
    // a byte.
    cel->Width(static_cast<uint8_t>(rows[0].size()));
    cel->Height(static_cast<uint8_t>(rows.size()));
    cel->TransColor(trans);
    cel->AllCelData(Rows(rows));
    return cel;
}

std::shared_ptr<AGIView> ViewOf(const std::vector<uint8_t> &bytes) {
    auto view = std::make_shared<AGIView>();
    view->SetData(bytes);
    return view;
}

std::vector<uint8_t> BytesOf(AGIView &view) {
    auto bytes = view.AllData();
    bytes.resize(static_cast<size_t>(view.Size()));
    return bytes;
}

} // namespace halvex::test
