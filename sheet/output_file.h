// SPDX-License-Identifier: GPL-2.0-or-later
// Files written by the sheet: whole or not at all.
#pragma once

#include <string>

namespace sheet {

// Writes `content` to `path` through a temporary file in the same folder that is renamed over
// `path` once it is complete, so a reader never sees half a file and a failed write leaves
// whatever was there before. The new file gets the usual permissions (0666 less the umask).
// On failure returns false with the reason (the C library's text for errno) and removes the
// temporary file.
bool WriteFileAtomically(const std::string& path, const std::string& content, std::string& reason);

}  // namespace sheet
