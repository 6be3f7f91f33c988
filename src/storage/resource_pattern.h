#pragma once
// What the four resource classes and their collections share: the names per resource type, the
// rules of the ID and Description setters, reading a game resource's properties, and the steps
// of Save, Export and InitInGame the resource classes have in common.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "base/text_codec.h"
#include "halvex/resource.h"

namespace halvex {

// Names used for one resource type.
struct ResourceTypeNames {
    const char *Section;          // property section: name and number ("View12")
    const char *Group;            // group block of the "ID" key ("Views")
    const char *ClassName;        // "%1" of error 686 ("View")
    const char *ItemSource;       // error source of the resource class
    const char *CollectionSource; // error source of the collection
    int AddError;                 // 645, 647, 651, 649
    int LoadError;                // 646, 648, 652, 650
};
const ResourceTypeNames &TypeNames(AGIResType Type);

// "View12" for view 12.
std::string SectionName(AGIResType Type, uint8_t Number);

inline constexpr int32_t MaxIDLength = 64;
inline constexpr int32_t MaxDescriptionLength = 1024;

// True when a resource of `Collection` other than number `Number` has the ID `ID`, as `Same`
// compares IDs (exact case unless given).
template <class Collection, class Compare = std::equal_to<>>
bool OtherHasID(const Collection *Items, const std::string &ID, uint8_t Number, Compare Same = {}) {
    if (!Items)
        return false;
    for (const auto &item : Items->NewEnum())
        if (item->Number() != Number && Same(item->ID(), ID))
            return true;
    return false;
}

// The ID setter's rule: 667 for an empty value; cut to 64 characters; nothing when unchanged;
// in a game 623 when `IDTaken` finds another resource of the type with it; then stores it, marks
// the compiler's ID tables stale and, in a game, writes it to the property file. Other failures
// raise 686.
void AssignID(AGIResource &Resource, std::string &ID, const std::string &NewID,
              const std::function<bool(const std::string &)> &IDTaken);

// The Description setter's rule: cut to 1024 characters; when changed it is stored and, in a
// game, written to the property file.
void AssignDescription(AGIResource &Resource, std::string &Description,
                       const std::string &NewDescription);

// Gives a new resource, which no listener watches yet, its default bytes in one write with one
// change notice; it is left as writing the bytes one by one would leave it (position and end flag
// after the last byte).
void SetDefaultBytes(AGIResource &Resource, const std::vector<uint8_t> &Bytes);

// Reads ID, Description and Size of a game resource (InitInGame after the resource is bound).
// Without an ID the section name becomes the ID, the resource is loaded once and "ID" and "Size"
// are written. Returns whether an ID was found.
bool ReadGameResourceProperties(AGIResource &Resource, std::string &ID, std::string &Description);

// Writes "ID" and "Description" of a game resource (Save with dirty properties).
void WriteResourceProperties(const AGIResource &Resource, const std::string &ID,
                             const std::string &Description);

// 563 (from the resource class's source) when the resource is not loaded.
void RequireLoaded(const AGIResource &Resource);

// Binds the resource to its place in the game and reads its properties; returns whether an ID
// was found (as ReadGameResourceProperties).
bool InitGameResource(AGIResource &Resource, uint8_t ResNum, uint8_t VOL, int32_t Loc,
                      std::string &ID, std::string &Description);

// The Save rule: in a game, changed properties are written first; 563 when not loaded; bytes
// are written only when changed (to `SaveFile` when given), and then, in a game, "Size" is
// recorded. `Dirty` and `PropsDirty` are cleared as they are written.
void SaveResource(AGIResource &Resource, const std::string &ID, const std::string &Description,
                  bool &Dirty, bool &PropsDirty, const std::string &SaveFile = {});

// Writes the bytes to `ExportFile`; a resource outside a game is then named after that file and,
// with `ResetDirty`, counts as unchanged.
void ExportResourceFile(AGIResource &Resource, std::string &ID, bool &Dirty,
                        const std::string &ExportFile, bool ResetDirty);

} // namespace halvex
