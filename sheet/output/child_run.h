// SPDX-License-Identifier: GPL-2.0-or-later
// Running a helper program for a report (Chromium for the PDF, pandoc and rsvg-convert for the
// Word document): found on PATH's absolute folders only, in its own process group and a
// temporary folder of its own, bounded in time, ended by a cancel flag or a caught signal.
#pragma once

#include <signal.h>

#include <atomic>
#include <chrono>
#include <optional>
#include <string>
#include <vector>

namespace sheet {

// For a program that runs a helper in its main thread (morvane-sheet): while it lives, SIGINT,
// SIGTERM and SIGHUP end a helper in progress as a cancel would, so that the helper and the
// temporary folder go with the program; when it goes out of scope, a signal that came is
// delivered as it would have been (the program ends by it). A signal the program ignores stays
// ignored.
class PrintEndedOnSignals {
 public:
  PrintEndedOnSignals();
  ~PrintEndedOnSignals();
  PrintEndedOnSignals(const PrintEndedOnSignals&) = delete;
  PrintEndedOnSignals& operator=(const PrintEndedOnSignals&) = delete;

 private:
  struct sigaction previous_[3] = {};
  bool installed_[3] = {};
};

namespace child {

// The program's full path from PATH. Only absolute folders are searched: an empty or relative
// entry ("", ".", "bin") names a folder after the one the command runs in, and a file of that
// name there is not run.
std::optional<std::string> FindOnPath(const std::string& name);

// Whether `cancel` is set or a PrintEndedOnSignals caught a signal.
bool Stopped(const std::atomic<bool>* cancel);

// TMPDIR when it is absolute, else /tmp.
std::string TemporaryBase();

// A folder of our own, "<TemporaryBase()>/<prefix>XXXXXX", removed with everything in it. It
// holds an owner file naming this process and the helper it runs, so that a later run removes
// the folder when this process was killed before it could (RemoveFoldersLeftBehind).
class TemporaryFolder {
 public:
  explicit TemporaryFolder(const char* prefix);
  ~TemporaryFolder();
  TemporaryFolder(const TemporaryFolder&) = delete;
  TemporaryFolder& operator=(const TemporaryFolder&) = delete;
  // Empty when the folder could not be made (errno says why).
  const std::string& Path() const { return path_; }

 private:
  std::string path_;
};

// Removes the folders of `prefix` that earlier runs killed outright left behind, and ends the
// helper such a folder names when it still runs with a path inside that folder.
void RemoveFoldersLeftBehind(const char* prefix);

// Runs `argv` (argv[0] an absolute path) in its own process group, with TemporaryBase() for
// TMPDIR, standard input from /dev/null, standard output to `outputFile` (/dev/null when empty),
// errors into `errorLog`; records it in `folder`'s owner file. Returns its wait status, or
// nullopt with `reason` when it could not start, outlived `timeout` or was stopped (then its
// whole group is killed).
std::optional<int> Run(const std::vector<std::string>& argv, const std::string& outputFile,
                       const std::string& errorLog, const std::string& folder,
                       const std::atomic<bool>* cancel, std::chrono::seconds timeout,
                       std::string& reason);

bool WriteWhole(const std::string& path, const std::string& content);
std::string ReadWhole(const std::string& path);
// The end of a file, at most `most` bytes: what a helper wrote last is what tells why.
std::string ReadTail(const std::string& path, std::size_t most);
// The last line of `text` that is not blank.
std::string LastLine(const std::string& text);
// The reason given when a run was stopped.
std::string Cancelled();

// Before a run: the folders of `prefix` earlier runs left are removed; false with `reason` when
// the run was stopped meanwhile.
bool ReadyToRun(const char* prefix, const std::atomic<bool>* cancel, std::string& reason);
// The reason given when a run's temporary folder could not be made (errno says why).
std::string FolderFailure();
// The reason given when WriteWhole could not write `path` (errno says why).
std::string WriteFailure(const std::string& path);

}  // namespace child
}  // namespace sheet
