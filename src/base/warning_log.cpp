/*
 * Appends one dated line per call to the game directory's log, opening and closing the file each
 * time.
 */
#include "base/warning_log.h"

#include <fstream>

#include "base/dates.h"
#include "base/errors.h"
#include "base/file_helpers.h"
#include "base/library_state.h"
#include "base/text_codec.h"

namespace halvex {

void RecordLogEvent(int32_t LogType, const std::string &Text) {
    const std::string dir = State().GameDir;
    if (dir.empty())
        return;
    IgnoreErrors([&] {
        const std::string line = FormatMediumDate(OleNow()) + ": " +
                                 (LogType != 0 ? "ERROR: " : "WARNING: ") + Text + "\r\n";
        // Binary mode keeps the CR LF as written on Windows. A file that cannot be opened leaves
        // the stream failed, and the write does nothing.
        std::ofstream out(FindInDir(dir, "errlog.txt"), std::ios::binary | std::ios::app);
        out << Utf8ToWin1252(line);
    });
}

} // namespace halvex
