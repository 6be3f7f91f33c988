#pragma once
// The game files' side of the resource collections: a resource's section of the game's property
// file and its DIR entry. Kept out of the collection template, so that the template needs neither
// the property file nor the DIR writer.

#include <cstdint>
#include <string>

#include "halvex/types.h"

namespace halvex {

class AGIResource;

// Deletes the property-file section of resource `Number` of `Type`.
void DeleteResourceSection(AGIResType Type, uint8_t Number);

// Writes the ID (with its group) and the description into the section of resource `Number`.
void WriteResourceSection(AGIResType Type, uint8_t Number, const std::string &ID,
                          const std::string &Description);

// Writes the resource's DIR entry (`Remove` false) or empties it (`Remove` true).
void UpdateResourceDirEntry(const AGIResource &Resource, bool Remove);

} // namespace halvex
