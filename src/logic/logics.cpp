// The game's logic collection.

#include <filesystem>
#include <system_error>

#include "base/file_helpers.h"
#include "base/library_state.h"
#include "base/numbers.h"
#include "base/property_file.h"
#include "base/text_codec.h"
#include "halvex/logic.h"
#include "logic/logic_impl.h"
#include "logic/logic_internal.h"
#include "logic/logics_impl.h"

namespace halvex {

// Presents the game's logics by number, handing storage and lookup to one resource collection that
// the traits below adapt to logics. The traits say how one logic is copied into another and which
// settings are written again under the section of a new number. Renumbering adds work of its own
// around the collection's: it loads the logic for the duration and moves a source file that still
// bears the default name. Marking all as dirty resets the compiled CRCs in memory and in the
// game's property list.
template <> struct ResourceTraits<AGILogic> {
    static constexpr AGIResType Type = rtLogic;
    static constexpr int16_t EmptyMax = -1;
    static constexpr bool ClearUnloadsLoadedOnly = true;
    static void Copy(AGILogic &Target, AGILogic &Source) { Target.SetLogic(Source); }
    // The CRCs and the room flag follow the logic to its new section; logic 0 is never a room.
    static void WriteRenumberedKeys(AGILogic &Logic) {
        const std::string section = SectionName(rtLogic, Logic.Number());
        WriteGameSetting(section, "CRC32", CRCText(Logic.CRC()));
        WriteGameSetting(section, "CompCRC32", CRCText(ImplOf(Logic).StoredCompiledCRC()));
        WriteGameSetting(section, "IsRoom", BoolText(Logic.IsRoom()));
    }
};

namespace {

// Moves the source file of a logic that kept its default ID to the name of its new ID.
void MoveDefaultSourceFile(uint8_t OldNumber, const std::string &NewID) {
    const LibraryState &state = State();
    const std::string old =
        FindInDir(state.ResDir, SectionName(rtLogic, OldNumber) + state.SourceExt);
    // A logic without a source file under its default name has nothing to move, which is no error.
    if (!FileExists(old))
        return;
    // With an error code, rename reports failure without throwing. The file then keeps its old
    // name and the renumbering stands.
    std::error_code ignored;
    std::filesystem::rename(old, FindInDir(state.ResDir, NewID + state.SourceExt), ignored);
}

} // namespace

AGILogics::AGILogics() : impl_(std::make_unique<Impl>()) {}
AGILogics::~AGILogics() = default;

int16_t AGILogics::Max() const {
    return impl_->items_.Max();
}
bool AGILogics::Exists(uint8_t ResNum) const {
    return impl_->items_.Exists(ResNum);
}
std::shared_ptr<AGILogic> AGILogics::Add(uint8_t ResNum,
                                         const std::shared_ptr<AGILogic> &NewLogic) {
    return impl_->items_.Add(ResNum, NewLogic);
}
std::shared_ptr<AGILogic> AGILogics::Item(uint8_t Index) const {
    return impl_->items_.Item_(Index);
}
int32_t AGILogics::Count() const {
    return impl_->items_.Count();
}
void AGILogics::Remove(uint8_t Index) {
    impl_->items_.Remove(Index);
}
std::vector<std::shared_ptr<AGILogic>> AGILogics::NewEnum() const {
    return impl_->items_.NewEnum();
}

// Leaves the logic as loaded or unloaded as it was found, also when the collection refuses the
// change.
void AGILogics::Renumber(uint8_t OldLogic, uint8_t NewLogic) {
    if (OldLogic == NewLogic)
        return;
    std::shared_ptr<AGILogic> logic;
    bool loadedHere = false;
    try {
        if (Exists(OldLogic) && !Exists(NewLogic)) {
            logic = Item(OldLogic);
            loadedHere = !logic->Loaded();
            if (loadedHere)
                logic->Load();
        }
    } catch (const AGIError &e) {
        RaiseWrapped(err::RenumberError, e);
    }
    // Compared before the renumbering, while the ID still belongs to the old number. The logic is
    // null when the old number is unused or the new one is taken; the flag is then false, and the
    // collection's own Renumber decides the outcome.
    const bool defaultID = logic && logic->ID() == SectionName(rtLogic, OldLogic);
    try {
        impl_->items_.Renumber(OldLogic, NewLogic);
    } catch (...) {
        if (loadedHere)
            logic->Unload();
        throw;
    }
    if (defaultID)
        MoveDefaultSourceFile(OldLogic, logic->ID());
    if (loadedHere)
        logic->Unload();
}

// Each logic has its own error guard, so a failure with one does not stop the rest.
void AGILogics::MarkAllAsDirty() {
    for (const auto &logic : impl_->items_.NewEnum()) {
        IgnoreErrors([&] {
            ImplOf(*logic).SetCompiledCRC(0);
            WriteGameSetting(SectionName(rtLogic, logic->Number()), "CompCRC32", CRCText(0),
                             TypeNames(rtLogic).Group);
            if (auto *props = State().GamePropList.get())
                SaveSettingList(props);
        });
    }
}

void AGILogics::Impl::LoadLogic(uint8_t ResNum, uint8_t VOL, int32_t Loc) {
    items_.Load(ResNum, VOL, Loc);
}
void AGILogics::Impl::Clear() {
    items_.Clear();
}

} // namespace halvex
