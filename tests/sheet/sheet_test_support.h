// SPDX-License-Identifier: GPL-2.0-or-later
// Helpers shared by the sheet tests: running the command, reading files, reading CSV.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace sheet_test {

struct Result {
  int status = -1;
  std::string out;
  std::string err;
};

// The command in this process, with the current decimal separator.
Result RunInProcess(const std::vector<std::string>& args);
// The built executable under the C locale (decimal separator ".").
Result RunExecutable(const std::vector<std::string>& args);

std::string ReadFile(const std::string& path);
void WriteFile(const std::string& path, const std::string& text);

// RFC 4180 records with CRLF line ends; fails the test on a malformed text.
std::vector<std::vector<std::string>> ParseCsv(const std::string& text);

// Every sheet test starts from the "." separator and a clean x87 unit, and leaves it so.
class SheetTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;
};

}  // namespace sheet_test
