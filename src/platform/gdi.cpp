// The handle table behind the device-context and bitmap stand-ins, and the host's bitmap reader.

#include "platform/gdi.h"

#include <algorithm>
#include <map>
#include <memory>
#include <mutex>

#include "halvex/bitmap.h"

namespace halvex::platform {
namespace {

// Emulates a small part of GDI in memory: contexts and bitmaps are entries in one process-wide
// table, named by integer handles. The usual path is to create a context, create a bitmap section,
// select it, write pixels through the returned pointer and read the picture back with ReadBitmap.
// Each public function holds the table's lock for its whole body. Selection is recorded on both
// sides, in the context and in the bitmap, and the two must be changed together.
struct Bitmap {
    int32_t width = 0;
    int32_t height = 0;
    bool topDown = false;
    uint16_t bitCount = 0;
    int32_t stride = 0;
    std::vector<uint32_t> palette;
    std::vector<uint8_t> ownBits; // empty for a section over memory of the caller
    uint8_t *bits = nullptr;
    HDC selectedInto = 0;
    bool stock = false;
};

struct DeviceContext {
    HGDIOBJ selected = 0;
    uint32_t bkColor = 0xFFFFFF;
};

struct Table {
    // Not recursive, so the methods below expect the caller to hold it already and must not lock
    // it themselves.
    std::mutex lock;
    int32_t lastHandle = 0;
    HBITMAP stockBitmap = 0;
    std::map<int32_t, DeviceContext> dcs;
    // Held by pointer, so a Bitmap never moves and the pixel address given to the caller stays
    // valid until the bitmap is erased.
    std::map<int32_t, std::unique_ptr<Bitmap>> bitmaps;
    std::map<GdiCall, int32_t> failNext; // calls still to succeed first

    // Contexts and bitmaps draw from one counter, so a number never names both; the first handle
    // is 1, which leaves 0 free to mean failure.
    int32_t NewHandle() { return ++lastHandle; }

    // Counts down the calls that may still pass, then fails one and forgets the request. With a
    // skip of 2, two calls pass, the third fails and the fourth passes again.
    bool TakeFailure(GdiCall call) {
        auto pending = failNext.find(call);
        if (pending == failNext.end())
            return false;
        if (pending->second > 0) {
            --pending->second;
            return false;
        }
        failNext.erase(pending);
        return true;
    }

    // Every new context starts with the one shared 1 x 1 stock bitmap selected, as a real memory
    // context does, so that the first selection has a previous object to hand back.
    HBITMAP Stock() {
        if (stockBitmap == 0) {
            auto bitmap = std::make_unique<Bitmap>();
            bitmap->width = bitmap->height = 1;
            bitmap->bitCount = 32;
            bitmap->stride = 4;
            bitmap->ownBits.assign(4, 0);
            bitmap->bits = bitmap->ownBits.data();
            bitmap->stock = true;
            stockBitmap = NewHandle();
            bitmaps.emplace(stockBitmap, std::move(bitmap));
        }
        return stockBitmap;
    }
};

Table &TheTable() {
    static Table table;
    return table;
}

// Takes the row in memory order, so the caller resolves top-down or bottom-up first. An 8-bit
// index past the palette's end reads as 0. A 32-bit pixel drops its fourth byte: bytes 10, 20, 30
// (hex) give 0x302010.
uint32_t PixelAt(const Bitmap &bitmap, int32_t x, int32_t row) {
    const uint8_t *line = bitmap.bits + static_cast<size_t>(row) * bitmap.stride;
    if (bitmap.bitCount == 8) {
        const uint8_t index = line[x];
        return index < bitmap.palette.size() ? bitmap.palette[index] & 0xFFFFFF : 0;
    }
    const uint8_t *p = line + static_cast<size_t>(x) * 4;
    return static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 |
           static_cast<uint32_t>(p[2]) << 16;
}

} // namespace

HDC CreateCompatibleDC(HDC) {
    Table &t = TheTable();
    std::lock_guard guard(t.lock);
    if (t.TakeFailure(GdiCall::CreateCompatibleDC))
        return 0;
    const HBITMAP stock = t.Stock();
    const HDC dc = t.NewHandle();
    t.dcs[dc].selected = stock;
    return dc;
}

HBITMAP CreateDIBSection(HDC dc, const BITMAPINFO &info, uint32_t usage, void **bits,
                         void *memory) {
    Table &t = TheTable();
    std::lock_guard guard(t.lock);
    // Cleared before any check, so a failed call leaves the caller with null and not a stale
    // pointer.
    if (bits)
        *bits = nullptr;
    const BITMAPINFOHEADER &h = info.bmiHeader;
    const bool sizeOk = h.biWidth > 0 && h.biHeight != 0 && h.biWidth <= 0x4000 &&
                        h.biHeight >= -0x4000 && h.biHeight <= 0x4000;
    // The failure request is tested first, so a call with bad arguments uses it up or counts
    // towards it too.
    if (t.TakeFailure(GdiCall::CreateDIBSection) || !t.dcs.contains(dc) || !sizeOk ||
        usage != DIB_RGB_COLORS || h.biPlanes != 1 || h.biCompression != BI_RGB ||
        (h.biBitCount != 8 && h.biBitCount != 32))
        return 0;
    auto bitmap = std::make_unique<Bitmap>();
    bitmap->width = h.biWidth;
    bitmap->topDown = h.biHeight < 0;
    bitmap->height = bitmap->topDown ? -h.biHeight : h.biHeight;
    bitmap->bitCount = h.biBitCount;
    // Rounds each row up to a multiple of four bytes: 5 pixels at 8 bits take 5 bytes and become
    // 8, while 5 pixels at 32 bits are already 20.
    bitmap->stride = (h.biWidth * h.biBitCount / 8 + 3) / 4 * 4;
    if (h.biBitCount == 8) {
        // A biClrUsed of zero stands for the full 256 entries; the copy is then capped at the
        // entries bmiColors really has.
        const size_t used = h.biClrUsed ? h.biClrUsed : 256;
        bitmap->palette.assign(info.bmiColors.begin(),
                               info.bmiColors.begin() + static_cast<std::ptrdiff_t>(
                                                            std::min(used, info.bmiColors.size())));
    }
    // The caller's memory is used in place and never freed here, so it must outlive every read
    // through this bitmap.
    if (memory) {
        bitmap->bits = static_cast<uint8_t *>(memory);
    } else {
        bitmap->ownBits.assign(static_cast<size_t>(bitmap->stride) * bitmap->height, 0);
        bitmap->bits = bitmap->ownBits.data();
    }
    if (bits)
        *bits = bitmap->bits;
    const HBITMAP handle = t.NewHandle();
    t.bitmaps.emplace(handle, std::move(bitmap));
    return handle;
}

HGDIOBJ SelectObject(HDC dc, HGDIOBJ object) {
    Table &t = TheTable();
    std::lock_guard guard(t.lock);
    auto d = t.dcs.find(dc);
    auto b = t.bitmaps.find(object);
    if (t.TakeFailure(GdiCall::SelectObject) || d == t.dcs.end() || b == t.bitmaps.end())
        return 0;
    Bitmap &bitmap = *b->second;
    // A bitmap can be selected into one context at a time; the shared stock bitmap is exempt.
    if (!bitmap.stock && bitmap.selectedInto != 0 && bitmap.selectedInto != dc)
        return 0;
    const HGDIOBJ previous = d->second.selected;
    // The old bitmap is released before the new one is marked. When both are the same bitmap, the
    // reverse order would leave it marked as unselected.
    if (auto old = t.bitmaps.find(previous); old != t.bitmaps.end() && !old->second->stock)
        old->second->selectedInto = 0;
    if (!bitmap.stock)
        bitmap.selectedInto = dc;
    d->second.selected = object;
    return previous;
}

bool DeleteObject(HGDIOBJ object) {
    Table &t = TheTable();
    std::lock_guard guard(t.lock);
    auto b = t.bitmaps.find(object);
    // A selected bitmap can't be deleted; select another object or delete its context first.
    if (b == t.bitmaps.end() || b->second->selectedInto != 0)
        return false;
    // Deleting the stock bitmap reports success but keeps it, as other contexts may have it
    // selected.
    if (!b->second->stock)
        t.bitmaps.erase(b);
    return true;
}

bool DeleteDC(HDC dc) {
    Table &t = TheTable();
    std::lock_guard guard(t.lock);
    auto d = t.dcs.find(dc);
    if (d == t.dcs.end())
        return false;
    // Releases the selected bitmap without deleting it, so that DeleteObject accepts it
    // afterwards.
    if (auto b = t.bitmaps.find(d->second.selected); b != t.bitmaps.end() && !b->second->stock)
        b->second->selectedInto = 0;
    t.dcs.erase(d);
    return true;
}

uint32_t SetBkColor(HDC dc, uint32_t color) {
    Table &t = TheTable();
    std::lock_guard guard(t.lock);
    auto d = t.dcs.find(dc);
    if (d == t.dcs.end())
        return 0xFFFFFFFF;
    const uint32_t previous = d->second.bkColor;
    d->second.bkColor = color;
    return previous;
}

int32_t LiveObjectCount() {
    Table &t = TheTable();
    std::lock_guard guard(t.lock);
    // Leaves out the stock bitmap, which stays for good: after one CreateCompatibleDC the table
    // holds a context and the stock bitmap, and the result is 1.
    return static_cast<int32_t>(t.dcs.size() + t.bitmaps.size()) - (t.stockBitmap != 0 ? 1 : 0);
}

void FailNextCall(GdiCall call, int32_t skip) {
    Table &t = TheTable();
    std::lock_guard guard(t.lock);
    // Replaces any request still pending for the same call.
    t.failNext[call] = skip;
}

} // namespace halvex::platform

namespace halvex {

std::optional<BitmapImage> ReadBitmap(int32_t handle) {
    using namespace platform;
    Table &t = TheTable();
    std::lock_guard guard(t.lock);
    int32_t bitmapHandle = handle;
    // Accepts a context as well as a bitmap handle; a context stands for whatever is selected into
    // it.
    if (auto d = t.dcs.find(handle); d != t.dcs.end())
        bitmapHandle = d->second.selected;
    auto b = t.bitmaps.find(bitmapHandle);
    if (handle == 0 || b == t.bitmaps.end())
        return std::nullopt;
    const Bitmap &bitmap = *b->second;
    BitmapImage image;
    image.Width = bitmap.width;
    image.Height = bitmap.height;
    for (uint32_t entry : bitmap.palette)
        image.Palette.push_back(entry & 0xFFFFFF);
    image.Pixels.reserve(static_cast<size_t>(bitmap.width) * bitmap.height);
    for (int32_t y = 0; y < bitmap.height; ++y) {
        // The image is delivered top row first. A bottom-up bitmap of height 3 therefore reads
        // memory rows 2, 1, 0.
        const int32_t row = bitmap.topDown ? y : bitmap.height - 1 - y;
        for (int32_t x = 0; x < bitmap.width; ++x)
            image.Pixels.push_back(PixelAt(bitmap, x, row));
    }
    return image;
}

} // namespace halvex
