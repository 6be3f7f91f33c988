#pragma once
// Updating one resource's entry in the game's DIR file.

namespace halvex {

class AGIResource;

// Writes the resource's entry (or, with `Remove`, empties it), lengthening or shortening its
// type's section as needed. A missing or empty DIR file is left as it is. A file that has to be
// rewritten is written in full before it replaces the old one; a failed write raises.
void UpdateDirFile(const AGIResource &Resource, bool Remove);

} // namespace halvex
