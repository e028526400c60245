// SPDX-License-Identifier: GPL-2.0-or-later
// Report files are written whole or not at all, and a failure says why.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>

#include "sheet/output/output_file.h"

namespace {

namespace fs = std::filesystem;

class WriteFileAtomically : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() / ("morvane-output-" + std::to_string(getpid()));
    fs::remove_all(dir_);
    fs::create_directories(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }
  static std::string Read(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
  }
  // The names in the folder in order, so that a left-over temporary file shows.
  std::string Listing() const {
    std::set<std::string> sorted;
    for (const auto& entry : fs::directory_iterator(dir_)) {
      sorted.insert(entry.path().filename().string());
    }
    std::string names;
    for (const std::string& name : sorted) names += (names.empty() ? "" : " ") + name;
    return names;
  }
  fs::path dir_;
};

TEST_F(WriteFileAtomically, WritesAndReplacesWithUsualPermissions) {
  const fs::path file = dir_ / "report.html";
  std::string reason;
  ASSERT_TRUE(sheet::WriteFileAtomically(file.string(), "first", reason)) << reason;
  EXPECT_EQ(Read(file), "first");
  ASSERT_TRUE(sheet::WriteFileAtomically(file.string(), std::string(100000, 'x'), reason))
      << reason;
  EXPECT_EQ(Read(file), std::string(100000, 'x'));
  EXPECT_EQ(Listing(), "report.html");

  const mode_t mask = umask(0);
  umask(mask);
  struct stat info {};
  ASSERT_EQ(stat(file.c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 0777, 0666 & ~mask);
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
  };
  for (const Case& c : cases) {
    std::string reason;
    EXPECT_FALSE(sheet::WriteFileAtomically(c.path, "text", reason)) << c.path;
    EXPECT_EQ(reason, c.reason) << c.path;
  }
  EXPECT_EQ(Read(dir_ / "plain"), "kept");
  EXPECT_TRUE(fs::is_directory(dir_ / "folder" / "inside"));
  std::string names;
  for (const auto& entry : fs::directory_iterator(dir_))
    names += entry.path().filename().string() + " ";
  EXPECT_EQ(names.find(".folder."), std::string::npos) << "a temporary file was left: " << names;
}

TEST_F(WriteFileAtomically, ReadOnlyFolderIsRefusedForOrdinaryUsers) {
  if (geteuid() == 0) GTEST_SKIP() << "root writes into any folder";
  fs::create_directories(dir_ / "locked");
  fs::permissions(dir_ / "locked", fs::perms::owner_read | fs::perms::owner_exec);
  std::string reason;
  EXPECT_FALSE(sheet::WriteFileAtomically((dir_ / "locked" / "r.html").string(), "t", reason));
  EXPECT_EQ(reason, "Permission denied");
  fs::permissions(dir_ / "locked", fs::perms::owner_all);
}

// What is already at the path decides how it is written: a link keeps pointing at its (new)
// target, a device is written in place and stays a device, a replaced file keeps its mode.
TEST_F(WriteFileAtomically, WhatStandsAtThePathIsKept) {
  std::string reason;

  std::ofstream(dir_ / "target.html") << "old";
  fs::create_symlink("target.html", dir_ / "link.html");
  ASSERT_TRUE(sheet::WriteFileAtomically((dir_ / "link.html").string(), "new", reason)) << reason;
  EXPECT_TRUE(fs::is_symlink(dir_ / "link.html"));
  EXPECT_EQ(Read(dir_ / "target.html"), "new");

  fs::create_symlink("later.html", dir_ / "dangling.html");
  ASSERT_TRUE(sheet::WriteFileAtomically((dir_ / "dangling.html").string(), "made", reason))
      << reason;
  EXPECT_TRUE(fs::is_symlink(dir_ / "dangling.html"));
  EXPECT_EQ(Read(dir_ / "later.html"), "made");

  ASSERT_TRUE(sheet::WriteFileAtomically("/dev/null", "gone", reason)) << reason;
  struct stat device {};
  ASSERT_EQ(stat("/dev/null", &device), 0);
  EXPECT_TRUE(S_ISCHR(device.st_mode)) << "/dev/null was replaced";

  std::ofstream(dir_ / "private.html") << "old";
  fs::permissions(dir_ / "private.html", fs::perms::owner_read | fs::perms::owner_write,
                  fs::perm_options::replace);
  ASSERT_TRUE(sheet::WriteFileAtomically((dir_ / "private.html").string(), "new", reason))
      << reason;
  struct stat info {};
  ASSERT_EQ(stat((dir_ / "private.html").c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 0777, 0600u);
  EXPECT_EQ(Listing(), "dangling.html later.html link.html private.html target.html")
      << "left-over temporary file";
}

TEST_F(WriteFileAtomically, ReadOnlyFileIsRefusedForOrdinaryUsers) {
  if (geteuid() == 0) GTEST_SKIP() << "root may write any file";
  std::ofstream(dir_ / "kept.html") << "kept";
  fs::permissions(dir_ / "kept.html", fs::perms::owner_read, fs::perm_options::replace);
  std::string reason;
  EXPECT_FALSE(sheet::WriteFileAtomically((dir_ / "kept.html").string(), "t", reason));
  EXPECT_EQ(reason, "Permission denied");
  EXPECT_EQ(Read(dir_ / "kept.html"), "kept");
}

}  // namespace
