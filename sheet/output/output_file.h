// SPDX-License-Identifier: GPL-2.0-or-later
// Files written by the sheet: whole or not at all.
#pragma once

#include <string>

namespace sheet {

// How the temporary file of a replacement is made. An unnamed one (O_TMPFILE), linked in just
// before the rename, leaves nothing behind even when the process is killed; a file system
// without unnamed files gets a named one, which a signal handler removes on SIGINT, SIGTERM and
// SIGHUP. kNamed takes the named one everywhere, so that the tests reach that way too.
enum class TemporaryFile { kUnnamedWherePossible, kNamed };

// Writes `content` to `path` through a temporary file in the same folder that is renamed over
// `path` once it is complete, so a reader never sees half a file and a failed write leaves
// whatever was there before. The temporary file's name is short, so every name the file system
// takes is taken.
//
// What stands at `path` decides the rest:
// - An open output stream of this process, by a name of its descriptor (/dev/stdout,
//   /dev/stderr, /dev/stdin, /dev/fd/N, /proc/self/fd/N) or because it is the same file as
//   standard output or error: written through the descriptor, at its position and in its
//   append mode, never replaced (what the stream writes later would go to a file without a
//   name). A descriptor that is not open, or open only for reading, is "Bad file descriptor".
// - A symbolic link: followed (the link stays, its target is written), but as the kernel's
//   protected-symlinks rule would, never a link in a sticky world-writable folder whose owner
//   is neither the user nor the folder's owner; the same holds for a folder of the path that
//   is a link. A loop is "Too many levels of symbolic links".
// - A device: written in place. A named pipe: written when it has a reader (one that comes
//   within half a second counts), else refused.
// - A file: replaced, keeping its permission bits 0777 (not the set-ID and sticky bits) and, as
//   root, its owner; one the user may not write is refused. A new file gets 0666 less the umask.
// On failure returns false with the reason: the C library's text for errno, with the folder
// named when no file can be made in it, or why a link or pipe is refused. Nothing is left
// behind.
bool WriteFileAtomically(const std::string& path, const std::string& content, std::string& reason,
                         TemporaryFile temporary = TemporaryFile::kUnnamedWherePossible);

}  // namespace sheet
