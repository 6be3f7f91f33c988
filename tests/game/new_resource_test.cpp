// The state a resource object is born with: its default bytes, the cursor after them and the
// dirty flag that writing them raised.

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "halvex/sound.h"
#include "halvex/view.h"

namespace halvex {
namespace {

using Bytes = std::vector<uint8_t>;

// A new object of one class: its resource and whether it counts as changed.
struct Born {
    std::shared_ptr<void> Item; // keeps the resource's owner alive
    std::shared_ptr<AGIResource> Resource;
    bool IsDirty;
};

struct NewResourceCase {
    const char *Name;
    Born (*Make)();
    Bytes Default;
};

template <class T> Born Make() {
    const auto item = std::make_shared<T>();
    return {item, item->Resource(), item->IsDirty()};
}

TEST(NewResourceTest, StartsLoadedWithItsDefaultBytesAndTheCursorAfterThem) {
    const NewResourceCase cases[] = {
        {"view",
         Make<AGIView>,
         {0x01, 0x01, 0x01, 0x00, 0x00, 0x07, 0x00, 0x01, 0x03, 0x00, 0x01, 0x01, 0x00, 0x00}},
        {"sound", Make<AGISound>, {0x08, 0x00, 0x08, 0x00, 0x08, 0x00, 0x08, 0x00, 0xFF, 0xFF}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Name);
        const Born born = c.Make();
        const auto &res = born.Resource;
        EXPECT_TRUE(res->Loaded());
        EXPECT_FALSE(res->InGame());
        EXPECT_TRUE(born.IsDirty);
        EXPECT_EQ(res->AllData(), c.Default);
        EXPECT_EQ(res->Size(), static_cast<int32_t>(c.Default.size()));
        EXPECT_EQ(res->GetPos(), static_cast<int32_t>(c.Default.size()));
        EXPECT_TRUE(res->EORes());
    }
}

} // namespace
} // namespace halvex
