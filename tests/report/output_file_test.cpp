// SPDX-License-Identifier: GPL-2.0-or-later
// Report files are written whole or not at all, and a failure says why. The rules that depend on
// who writes are checked as this user and, when that is root (as in CI), also as an unprivileged
// user in a child process, so that every refusal is a real one.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <thread>

#include "child_process.h"
#include "sheet/output/output_file.h"

namespace {

namespace fs = std::filesystem;
using report_test::RunInChild;
using report_test::TestUsers;
using report_test::User;
using sheet::TemporaryFile;

// What a write gave, as one text that a table row can hold.
std::string Outcome(bool written, const std::string& reason) {
  return written ? "written" : "refused: " + reason;
}

std::string Write(const fs::path& path, const std::string& content,
                  TemporaryFile temporary = TemporaryFile::kUnnamedWherePossible) {
  std::string reason;
  const bool written = sheet::WriteFileAtomically(path.string(), content, reason, temporary);
  return Outcome(written, reason);
}

std::string Read(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

mode_t ModeOf(const fs::path& path) {
  struct stat info {};
  return ::lstat(path.c_str(), &info) == 0 ? info.st_mode : 0;
}

// The permission and set-ID bits as ls and chmod write them: "4755".
std::string PermissionsOf(const fs::path& path) {
  std::ostringstream text;
  text << std::oct << (ModeOf(path) & 07777);
  return text.str();
}

// Whether the file system of `folder` makes unnamed temporary files (O_TMPFILE).
bool HasUnnamedFiles(const fs::path& folder) {
  const int fd = ::open(folder.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0600);
  if (fd < 0) return false;
  ::close(fd);
  return true;
}

class WriteFileAtomically : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() / ("morvane-output-" + std::to_string(getpid()));
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    // Reachable for the unprivileged user, writable only for this one.
    fs::permissions(dir_, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                              fs::perms::others_read | fs::perms::others_exec);
  }
  void TearDown() override {
    // A folder a test left read-only must not keep its contents from being removed.
    for (const auto& entry : fs::recursive_directory_iterator(dir_)) {
      if (!entry.is_symlink() && entry.is_directory()) {
        fs::permissions(entry.path(), fs::perms::owner_all, fs::perm_options::add);
      }
    }
    fs::remove_all(dir_);
  }

  // The names in `folder` in order, so that a left-over temporary file shows.
  static std::string Listing(const fs::path& folder) {
    std::set<std::string> sorted;
    for (const auto& entry : fs::directory_iterator(folder)) {
      sorted.insert(entry.path().filename().string());
    }
    std::string names;
    for (const std::string& name : sorted) names += (names.empty() ? "" : " ") + name;
    return names;
  }
  std::string Listing() const { return Listing(dir_); }

  // A new folder in the test folder that belongs to `user`, with `mode`.
  fs::path FolderOf(const User& user, const std::string& name, mode_t mode = 0755) const {
    const fs::path folder = dir_ / name;
    fs::create_directories(folder);
    Own(folder, user.uid, user.gid);
    EXPECT_EQ(::chmod(folder.c_str(), mode), 0) << folder;
    return folder;
  }
  // A file with `content` that belongs to `user`, with `mode`.
  static void MakeFile(const fs::path& path, const User& user, const std::string& content,
                       mode_t mode = 0644) {
    std::ofstream(path, std::ios::binary) << content;
    Own(path, user.uid, user.gid);
    EXPECT_EQ(::chmod(path.c_str(), mode), 0) << path;
  }
  static void Own(const fs::path& path, uid_t uid, gid_t gid) {
    if (::geteuid() == 0) {
      EXPECT_EQ(::lchown(path.c_str(), uid, gid), 0) << path;
    }
  }

  fs::path dir_;
};

TEST_F(WriteFileAtomically, WritesAndReplacesWithUsualPermissions) {
  const fs::path file = dir_ / "report.html";
  for (const TemporaryFile temporary :
       {TemporaryFile::kUnnamedWherePossible, TemporaryFile::kNamed}) {
    EXPECT_EQ(Write(file, "first", temporary), "written");
    EXPECT_EQ(Read(file), "first");
    EXPECT_EQ(Write(file, std::string(100000, 'x'), temporary), "written");
    EXPECT_EQ(Read(file), std::string(100000, 'x'));
    EXPECT_EQ(Listing(), "report.html");

    const mode_t mask = umask(0);
    umask(mask);
    EXPECT_EQ(ModeOf(file) & 07777, 0666 & ~mask);
    fs::remove(file);
  }
}

TEST_F(WriteFileAtomically, FailuresNameTheReasonAndLeaveNothing) {
  struct Case {
    std::string path;
    const char* reason;
  };
  fs::create_directories(dir_ / "folder" / "inside");
  std::ofstream(dir_ / "plain") << "kept";
  const Case cases[] = {
      {(dir_ / "missing" / "report.html").string(), "No such file or directory"},
      {(dir_ / "folder").string(), "Is a directory"},
      {(dir_ / "plain" / "report.html").string(), "Not a directory"},
      {dir_.string() + "/", "Is a directory"},
      {"", "No such file or directory"},
      {(dir_ / std::string(256, 'n')).string(), "File name too long"},
      // A descriptor that is not open.
      {"/dev/fd/987", "Bad file descriptor"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Write(c.path, "text"), std::string("refused: ") + c.reason) << c.path;
  }
  EXPECT_EQ(Read(dir_ / "plain"), "kept");
  EXPECT_TRUE(fs::is_directory(dir_ / "folder" / "inside"));
  EXPECT_EQ(Listing(), "folder plain") << "a temporary file was left";
}

// A loop of links is an error that changes nothing: the links stay links.
TEST_F(WriteFileAtomically, LinkLoopsAreReportedAndKept) {
  fs::create_symlink("self.html", dir_ / "self.html");
  fs::create_symlink("b.html", dir_ / "a.html");
  fs::create_symlink("a.html", dir_ / "b.html");
  fs::create_symlink("a.html", dir_ / "into-loop.html");
  for (const char* name : {"self.html", "a.html", "into-loop.html"}) {
    EXPECT_EQ(Write(dir_ / name, "text"), "refused: Too many levels of symbolic links") << name;
  }
  for (const char* name : {"self.html", "a.html", "b.html", "into-loop.html"}) {
    EXPECT_TRUE(fs::is_symlink(dir_ / name)) << name << " was replaced";
  }
  EXPECT_EQ(Listing(), "a.html b.html into-loop.html self.html");
}

// Every name the file system takes is taken: the temporary file adds nothing to the name's length.
TEST_F(WriteFileAtomically, NamesUpToTheFileSystemsLimit) {
  for (const TemporaryFile temporary :
       {TemporaryFile::kUnnamedWherePossible, TemporaryFile::kNamed}) {
    for (const std::size_t length : {std::size_t{248}, std::size_t{250}, std::size_t{255}}) {
      const fs::path file = dir_ / std::string(length, 'r');
      EXPECT_EQ(Write(file, "new", temporary), "written") << length << " bytes, new";
      EXPECT_EQ(Write(file, "replaced", temporary), "written") << length << " bytes, replaced";
      EXPECT_EQ(Read(file), "replaced") << length;
      EXPECT_EQ(Listing(), file.filename().string()) << "left-over temporary file";
      fs::remove(file);
    }
  }
}

// Who may replace what: an ordinary user is refused a file or a folder they may not write, and
// the message names the one that is in the way; root writes either.
TEST_F(WriteFileAtomically, RefusalsNameWhatIsInTheWay) {
  struct Case {
    const char* what;
    mode_t folderMode;
    mode_t fileMode;     // 0: no file there yet
    const char* reason;  // for an ordinary user; "{folder}" stands for the quoted folder
  };
  const Case cases[] = {
      {"new file, read-only folder", 0555, 0,
       "cannot create a file in folder {folder}: Permission denied"},
      {"writable file, read-only folder", 0555, 0644,
       "cannot create a file in folder {folder}: Permission denied"},
      {"read-only file, writable folder", 0755, 0444, "Permission denied"},
      {"read-only file, read-only folder", 0555, 0444, "Permission denied"},
  };
  for (const User& user : TestUsers()) {
    int row = 0;
    for (const Case& c : cases) {
      const fs::path folder = FolderOf(user, user.name + std::string("-") + std::to_string(row++));
      const fs::path file = folder / "report.html";
      if (c.fileMode != 0) MakeFile(file, user, "kept", c.fileMode);
      ::chmod(folder.c_str(), c.folderMode);
      std::string expected = "written";
      if (user.uid != 0) {
        expected = std::string("refused: ") + c.reason;
        const std::size_t at = expected.find("{folder}");
        if (at != std::string::npos) expected.replace(at, 8, "'" + folder.string() + "'");
      }
      EXPECT_EQ(RunInChild(user, [&] { return Write(file, "new"); }), expected)
          << c.what << " as " << user.name;
      ::chmod(folder.c_str(), 0755);
      const bool written = expected == "written";
      if (c.fileMode != 0 || written) {
        EXPECT_EQ(Read(file), written ? "new" : "kept") << c.what << " as " << user.name;
      }
      EXPECT_EQ(Listing(folder), c.fileMode != 0 || written ? "report.html" : "")
          << c.what << " as " << user.name;
    }
  }
}

// Links are followed as the kernel's protected-symlinks rule allows: in a sticky world-writable
// folder only a link of the user or of the folder's owner, so that a link planted by another
// user cannot turn a report into an overwrite of a file the writer may write and they may not.
TEST_F(WriteFileAtomically, LinksInStickyFoldersAreFollowedOnlyAsTheKernelWould) {
  if (::geteuid() != 0) GTEST_SKIP() << "links of other users are made as root";
  enum Owner { kTheUser, kFolderOwner, kAnotherUser };
  struct Case {
    const char* what;
    mode_t folderMode;
    Owner linkOwner;
    bool folderIsTheUsers;
    bool followed;
  };
  const Case cases[] = {
      {"sticky world-writable folder, another user's link", 01777, kAnotherUser, false, false},
      {"the user's own sticky world-writable folder, another user's link", 01777, kAnotherUser,
       true, false},
      {"sticky world-writable folder, the user's link", 01777, kTheUser, false, true},
      {"sticky world-writable folder, the folder owner's link", 01777, kFolderOwner, false, true},
      {"world-writable folder without the sticky bit", 0777, kAnotherUser, false, true},
      {"sticky folder that is not world-writable", 01755, kAnotherUser, false, true},
  };
  const uid_t folderOwner = report_test::OtherUid() + 1;
  for (const User& user : TestUsers()) {
    const fs::path victims = FolderOf(user, user.name + std::string("-victims"));
    int row = 0;
    for (const Case& c : cases) {
      const std::string id = std::to_string(row++);
      const fs::path victim = victims / ("victim" + id);
      MakeFile(victim, user, "victim");
      const fs::path shared = dir_ / (user.name + std::string("-shared") + id);
      fs::create_directories(shared);
      const uid_t sharedOwner = c.folderIsTheUsers ? user.uid : folderOwner;
      Own(shared, sharedOwner, sharedOwner);
      ::chmod(shared.c_str(), c.folderMode);
      const fs::path link = shared / "report.html";
      fs::create_symlink(victim, link);
      const uid_t linkOwner = c.linkOwner == kTheUser       ? user.uid
                              : c.linkOwner == kFolderOwner ? sharedOwner
                                                            : report_test::OtherUid();
      Own(link, linkOwner, linkOwner);

      const std::string expected =
          c.followed ? "written"
                     : "refused: '" + link.string() +
                           "' is another user's link in a sticky world-writable folder; it is "
                           "not followed";
      EXPECT_EQ(RunInChild(user, [&] { return Write(link, "report"); }), expected)
          << c.what << " as " << user.name;
      EXPECT_EQ(Read(victim), c.followed ? "report" : "victim") << c.what << " as " << user.name;
      EXPECT_TRUE(fs::is_symlink(link)) << c.what << " as " << user.name;
      EXPECT_EQ(Listing(shared), "report.html") << c.what << " as " << user.name;
    }
    EXPECT_EQ(Listing(victims), "victim0 victim1 victim2 victim3 victim4 victim5") << user.name;
  }
}

// The same rule for a folder of the path that is a link: the kernel follows it on the way to
// the file, and another user's one in a sticky world-writable folder would lead the report
// anywhere.
TEST_F(WriteFileAtomically, FolderLinksInStickyFoldersAreFollowedOnlyAsTheKernelWould) {
  if (::geteuid() != 0) GTEST_SKIP() << "links of other users are made as root";
  const struct {
    const char* what;
    bool anotherUsers;
    bool followed;
  } cases[] = {
      {"another user's folder link", true, false},
      {"the user's own folder link", false, true},
  };
  const uid_t folderOwner = report_test::OtherUid() + 1;
  for (const User& user : TestUsers()) {
    int row = 0;
    for (const auto& c : cases) {
      const std::string id = std::to_string(row++);
      const fs::path victims = FolderOf(user, user.name + std::string("-folder-victims") + id);
      MakeFile(victims / "report.html", user, "victim");
      const fs::path shared = dir_ / (user.name + std::string("-folder-shared") + id);
      fs::create_directories(shared);
      Own(shared, folderOwner, folderOwner);
      ::chmod(shared.c_str(), 01777);
      const fs::path link = shared / "reports";
      fs::create_directory_symlink(victims, link);
      const uid_t linkOwner = c.anotherUsers ? report_test::OtherUid() : user.uid;
      Own(link, linkOwner, linkOwner);
      // Reached through a link of the user's own, and through a relative path, alike.
      const fs::path mine = FolderOf(user, user.name + std::string("-mine") + id);
      fs::create_directory_symlink(shared, mine / "to-shared");
      for (const fs::path& target :
           {link / "report.html", mine / "to-shared" / "reports" / "report.html"}) {
        MakeFile(victims / "report.html", user, "victim");
        const std::string expected =
            c.followed ? "written"
                       : "refused: '" + link.string() +
                             "' is another user's link in a sticky world-writable folder; it is "
                             "not followed";
        EXPECT_EQ(RunInChild(user, [&] { return Write(target, "report"); }), expected)
            << c.what << " as " << user.name << " to " << target;
        EXPECT_EQ(Read(victims / "report.html"), c.followed ? "report" : "victim")
            << c.what << " as " << user.name;
      }
    }
  }
}

// A file that is one of our open output streams (by a name of the stream or by its own) is
// written through that stream, at its position and in its append mode: a rename would leave
// the stream writing into a file that no longer has a name, and what it wrote would be lost.
TEST_F(WriteFileAtomically, OpenStreamsAreWrittenThroughTheirDescriptor) {
  struct Case {
    const char* name;  // "{log}" stands for the log file's own path, "{link}" for a link to it
    int descriptor;
    bool append;
    const char* outcome;
    const char* log;  // what the log holds afterwards: before the run "LOG\n"
  };
  const Case cases[] = {
      {"/dev/stdout", 1, true, "written", "LOG\nREPORT\nTABLE\n"},
      {"/dev/stdout", 1, false, "written", "REPORT\nTABLE\n"},
      {"/dev/stderr", 2, true, "written", "LOG\nREPORT\nTABLE\n"},
      {"/dev/stderr", 2, false, "written", "REPORT\nTABLE\n"},
      {"/dev/fd/1", 1, true, "written", "LOG\nREPORT\nTABLE\n"},
      {"/proc/self/fd/2", 2, false, "written", "REPORT\nTABLE\n"},
      {"/dev/fd/7", 7, true, "written", "LOG\nREPORT\nTABLE\n"},
      {"{log}", 1, true, "written", "LOG\nREPORT\nTABLE\n"},
      {"{log}", 2, false, "written", "REPORT\nTABLE\n"},
      {"{link}", 1, true, "written", "LOG\nREPORT\nTABLE\n"},
      // Standard input is read-only: it takes no report.
      {"/dev/stdin", 0, false, "refused: Bad file descriptor", "LOG\n"},
  };
  for (const User& user : TestUsers()) {
    const fs::path folder = FolderOf(user, user.name);
    const fs::path log = folder / "log.txt";
    const fs::path link = folder / "link.html";
    fs::create_symlink("log.txt", link);
    Own(link, user.uid, user.gid);
    for (const Case& c : cases) {
      MakeFile(log, user, "LOG\n");
      std::string name = c.name;
      if (name == "{log}") name = log.string();
      if (name == "{link}") name = link.string();
      const std::string outcome = RunInChild(user, [&]() -> std::string {
        const int flags = c.descriptor == 0 ? O_RDONLY : O_WRONLY | (c.append ? O_APPEND : O_TRUNC);
        const int fd = ::open(log.c_str(), flags | O_CLOEXEC);
        if (fd < 0 || ::dup2(fd, c.descriptor) != c.descriptor) return "cannot open the log";
        const std::string written = Write(name, "REPORT\n");
        // What the run writes to the stream after the report.
        if (c.descriptor != 0 && ::write(c.descriptor, "TABLE\n", 6) != 6) return "lost table";
        return written;
      });
      EXPECT_EQ(outcome, c.outcome) << c.name << " on " << c.descriptor << " as " << user.name;
      EXPECT_EQ(Read(log), c.log) << c.name << (c.append ? " appended" : " truncated") << " on "
                                  << c.descriptor << " as " << user.name;
      EXPECT_EQ(Listing(folder), "link.html log.txt") << c.name << " as " << user.name;
      EXPECT_TRUE(fs::is_symlink(link));
    }
  }
}

// A replaced file keeps its permission bits, never the set-user-ID, set-group-ID or sticky bit:
// a report is no program, and root's report must not become one that runs as someone else.
TEST_F(WriteFileAtomically, ReplacedFilesKeepOnlyThePermissionBits) {
  struct Case {
    mode_t before;
    const char* after;
  };
  const Case cases[] = {
      {04755, "755"}, {02755, "755"}, {06750, "750"}, {01644, "644"}, {0640, "640"}, {0604, "604"},
  };
  for (const User& user : TestUsers()) {
    const fs::path folder = FolderOf(user, user.name);
    for (const TemporaryFile temporary :
         {TemporaryFile::kUnnamedWherePossible, TemporaryFile::kNamed}) {
      for (const Case& c : cases) {
        const fs::path file = folder / "report.html";
        MakeFile(file, user, "old", c.before);
        ASSERT_EQ(ModeOf(file) & 07777, c.before) << "setting up as " << user.name;
        EXPECT_EQ(RunInChild(user, [&] { return Write(file, "new", temporary); }), "written");
        EXPECT_EQ(PermissionsOf(file), c.after)
            << std::oct << c.before << " replaced as " << user.name;
        EXPECT_EQ(Read(file), "new");
        struct stat info {};
        ASSERT_EQ(::stat(file.c_str(), &info), 0);
        EXPECT_EQ(info.st_uid, user.uid);
        EXPECT_EQ(Listing(folder), "report.html");
      }
    }
  }
}

// A named pipe is written when something reads it; without a reader the write is refused at
// once instead of waiting for ever.
TEST_F(WriteFileAtomically, NamedPipesNeedAReader) {
  const fs::path pipe = dir_ / "pipe";
  ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
  const auto timed = [&] {
    const auto start = std::chrono::steady_clock::now();
    const std::string outcome = Write(pipe, "report");
    const auto took = std::chrono::steady_clock::now() - start;
    return outcome + (took < std::chrono::seconds(1) ? "" : " (after a second or more)");
  };
  const User self = TestUsers().front();
  EXPECT_EQ(RunInChild(self, timed, 5), "refused: the named pipe has no reader");

  const int reader = ::open(pipe.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  ASSERT_GE(reader, 0);
  EXPECT_EQ(RunInChild(self, timed, 5), "written");
  char text[16] = {};
  EXPECT_EQ(::read(reader, text, sizeof text), 6);
  EXPECT_STREQ(text, "report");
  ::close(reader);
  EXPECT_TRUE(S_ISFIFO(ModeOf(pipe)));
  EXPECT_EQ(Listing(), "pipe");
}

// A write that fails once the temporary file exists (here: beyond the file-size limit) leaves
// the old file whole and no temporary file, and says why.
TEST_F(WriteFileAtomically, AFailedWriteReplacesNothing) {
  for (const User& user : TestUsers()) {
    const fs::path folder = FolderOf(user, user.name);
    const fs::path file = folder / "report.html";
    for (const TemporaryFile temporary :
         {TemporaryFile::kUnnamedWherePossible, TemporaryFile::kNamed}) {
      MakeFile(file, user, "old report");
      const std::string outcome = RunInChild(user, [&]() -> std::string {
        std::signal(SIGXFSZ, SIG_IGN);
        const rlimit limit{4096, 4096};
        if (::setrlimit(RLIMIT_FSIZE, &limit) != 0) return "cannot set the file-size limit";
        return Write(file, std::string(65536, 'n'), temporary);
      });
      EXPECT_EQ(outcome, "refused: File too large") << user.name;
      const std::string now = Read(file);
      EXPECT_TRUE(now == "old report")
          << user.name << ": the old file became " << now.size() << " bytes";
      EXPECT_EQ(Listing(folder), "report.html") << user.name;
    }
  }
}

// Interrupted by a signal, a write leaves the old file or the new one, and no temporary file:
// SIGINT, SIGTERM and SIGHUP remove it; after SIGKILL nothing was left where the file system
// makes unnamed temporary files.
TEST_F(WriteFileAtomically, ASignalDuringTheWriteLeavesNoTemporaryFile) {
  struct Case {
    int signal;
    TemporaryFile temporary;
  };
  const Case cases[] = {
      {SIGINT, TemporaryFile::kUnnamedWherePossible},
      {SIGTERM, TemporaryFile::kUnnamedWherePossible},
      {SIGHUP, TemporaryFile::kUnnamedWherePossible},
      {SIGKILL, TemporaryFile::kUnnamedWherePossible},
      {SIGINT, TemporaryFile::kNamed},
      {SIGTERM, TemporaryFile::kNamed},
      {SIGHUP, TemporaryFile::kNamed},
  };
  const fs::path file = dir_ / "report.html";
  const std::string content(16 << 20, 'n');
  const bool unnamed = HasUnnamedFiles(dir_);
  for (const Case& c : cases) {
    if (c.signal == SIGKILL && !unnamed) continue;
    // Later each time, so that the signal meets the write at different points.
    for (const int delayMs : {1, 4, 15}) {
      const std::string what = std::string(strsignal(c.signal)) + " after " +
                               std::to_string(delayMs) + " ms" +
                               (c.temporary == TemporaryFile::kNamed ? ", named" : "");
      std::ofstream(file) << "old";
      int ready[2];
      ASSERT_EQ(::pipe(ready), 0);
      const pid_t child = ::fork();
      ASSERT_GE(child, 0);
      if (child == 0) {
        ::close(ready[0]);
        if (::write(ready[1], "r", 1) != 1) ::_exit(3);
        std::string reason;
        ::_exit(sheet::WriteFileAtomically(file.string(), content, reason, c.temporary) ? 0 : 1);
      }
      ::close(ready[1]);
      char byte = 0;
      EXPECT_EQ(::read(ready[0], &byte, 1), 1);
      ::close(ready[0]);
      std::this_thread::sleep_for(std::chrono::milliseconds(delayMs));
      ::kill(child, c.signal);
      int status = 0;
      ASSERT_EQ(::waitpid(child, &status, 0), child);
      EXPECT_TRUE((WIFSIGNALED(status) && WTERMSIG(status) == c.signal) ||
                  (WIFEXITED(status) && WEXITSTATUS(status) == 0))
          << what << ": status " << status;
      EXPECT_EQ(Listing(), "report.html") << what;
      const std::string now = Read(file);
      EXPECT_TRUE(now == "old" || now == content)
          << what << ": a file of " << now.size() << " bytes";
    }
  }
}

// What is already at the path decides how it is written: a link keeps pointing at its (new)
// target, a device is written in place and stays a device, a replaced file keeps its mode.
TEST_F(WriteFileAtomically, WhatStandsAtThePathIsKept) {
  std::ofstream(dir_ / "target.html") << "old";
  fs::create_symlink("target.html", dir_ / "link.html");
  EXPECT_EQ(Write(dir_ / "link.html", "new"), "written");
  EXPECT_TRUE(fs::is_symlink(dir_ / "link.html"));
  EXPECT_EQ(Read(dir_ / "target.html"), "new");

  fs::create_symlink("later.html", dir_ / "dangling.html");
  EXPECT_EQ(Write(dir_ / "dangling.html", "made"), "written");
  EXPECT_TRUE(fs::is_symlink(dir_ / "dangling.html"));
  EXPECT_EQ(Read(dir_ / "later.html"), "made");

  EXPECT_EQ(Write("/dev/null", "gone"), "written");
  EXPECT_TRUE(S_ISCHR(ModeOf("/dev/null"))) << "/dev/null was replaced";

  std::ofstream(dir_ / "private.html") << "old";
  fs::permissions(dir_ / "private.html", fs::perms::owner_read | fs::perms::owner_write,
                  fs::perm_options::replace);
  EXPECT_EQ(Write(dir_ / "private.html", "new"), "written");
  EXPECT_EQ(ModeOf(dir_ / "private.html") & 0777, 0600u);
  EXPECT_EQ(Listing(), "dangling.html later.html link.html private.html target.html")
      << "left-over temporary file";
}

}  // namespace
