// SPDX-License-Identifier: GPL-2.0-or-later
#include "sheet_test_support.h"

#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "calc/calculation.h"
#include "calc/fpu.h"
#include "calc/number_text.h"
#include "sheet/cli/run.h"

namespace sheet_test {

namespace {

std::string ShellQuoted(const std::string& text) {
  std::string quoted = "'";
  for (char ch : text) {
    if (ch == '\'') {
      quoted += "'\\''";
    } else {
      quoted += ch;
    }
  }
  return quoted + "'";
}

}  // namespace

Result RunInProcess(const std::vector<std::string>& args) {
  std::ostringstream out;
  std::ostringstream err;
  Result result;
  result.status = sheet::Run(args, out, err);
  result.out = out.str();
  result.err = err.str();
  return result;
}

Result RunExecutable(const std::vector<std::string>& args) {
  const std::string base = ::testing::TempDir() + "sheet-run-" + std::to_string(getpid());
  std::string command = std::string("LC_ALL=C ") + MORVANE_SHEET_EXECUTABLE;
  for (const std::string& arg : args) command += " " + ShellQuoted(arg);
  command += " >" + base + ".out 2>" + base + ".err";
  const int raw = std::system(command.c_str());
  Result result;
  result.status = (raw != -1 && WIFEXITED(raw)) ? WEXITSTATUS(raw) : -1;
  result.out = ReadFile(base + ".out");
  result.err = ReadFile(base + ".err");
  std::remove((base + ".out").c_str());
  std::remove((base + ".err").c_str());
  return result;
}

std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

void WriteFile(const std::string& path, const std::string& text) {
  std::ofstream out(path, std::ios::binary);
  out << text;
}

std::vector<std::vector<std::string>> ParseCsv(const std::string& text) {
  std::vector<std::vector<std::string>> records;
  std::vector<std::string> record;
  std::string field;
  std::size_t i = 0;
  while (i < text.size()) {
    if (text[i] == '"') {
      for (++i;; ++i) {
        if (i >= text.size()) {
          ADD_FAILURE() << "unterminated quoted field in CSV";
          return records;
        }
        if (text[i] == '"') {
          if (i + 1 < text.size() && text[i + 1] == '"') {
            field += '"';
            ++i;
          } else {
            ++i;
            break;
          }
        } else {
          field += text[i];
        }
      }
    }
    while (i < text.size() && text[i] != ',' && text[i] != '\r') {
      if (text[i] == '"' || text[i] == '\n') {
        ADD_FAILURE() << "stray quote or bare LF in CSV at byte " << i;
        return records;
      }
      field += text[i++];
    }
    if (i >= text.size()) {
      ADD_FAILURE() << "CSV does not end with CRLF";
      return records;
    }
    record.push_back(field);
    field.clear();
    if (text[i] == ',') {
      ++i;
      continue;
    }
    if (i + 1 >= text.size() || text[i + 1] != '\n') {
      ADD_FAILURE() << "bare CR in CSV at byte " << i;
      return records;
    }
    i += 2;
    records.push_back(record);
    record.clear();
  }
  return records;
}

void SheetTest::SetUp() {
  calc::fpu::InitEnvironment();
  calc::SetDecimalSeparator('.');
}

void SheetTest::TearDown() {
  calc::SetDecimalSeparator('.');
  calc::ResetCalculationState();
}

}  // namespace sheet_test
