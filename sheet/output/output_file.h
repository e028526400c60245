// SPDX-License-Identifier: GPL-2.0-or-later
// Files written by the sheet: whole or not at all.
#pragma once

#include <string>

namespace sheet {

// Writes `content` to `path` through a temporary file in the same folder that is renamed over
// `path` once it is complete, so a reader never sees half a file and a failed write leaves
// whatever was there before. A new file gets the usual permissions (0666 less the umask); a
// file that is replaced keeps its permissions, and one the user may not write is refused. A
// symbolic link is followed (the link stays, its target is written), and a device or a pipe
// such as /dev/stdout is written in place, never replaced.
// On failure returns false with the reason (the C library's text for errno) and removes the
// temporary file.
bool WriteFileAtomically(const std::string& path, const std::string& content, std::string& reason);

}  // namespace sheet
