/*
 * Passes the resource collections' requests on to the property file and the DIR writer. Section
 * names are built from type and number alone, so writing under a new number leaves the old
 * number's section in place.
 */
#include "storage/collection_files.h"

#include "base/library_state.h"
#include "base/property_file.h"
#include "storage/dir_writer.h"
#include "storage/resource_pattern.h"

namespace halvex {

void DeleteResourceSection(AGIResType Type, uint8_t Number) {
    DeleteSettingSection(State().GamePropList.get(), SectionName(Type, Number));
}

void WriteResourceSection(AGIResType Type, uint8_t Number, const std::string &ID,
                          const std::string &Description) {
    const std::string section = SectionName(Type, Number);
    WriteGameSetting(section, "ID", ID, TypeNames(Type).Group);
    WriteGameSetting(section, "Description", Description);
}

void UpdateResourceDirEntry(const AGIResource &Resource, bool Remove) {
    UpdateDirFile(Resource, Remove);
}

} // namespace halvex
