// SPDX-License-Identifier: GPL-2.0-or-later
// The exports of the design window against morvane-sheet run with the same arguments: the same
// bytes for every kind, the PDF through the same printer, and nothing left by a failed export.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "calc/calculation.h"
#include "calc/fpu.h"
#include "calc/number_text.h"
#include "sheet/cli/options.h"
#include "sheet/output/report_docx.h"
#include "sheet/output/report_pdf.h"
#include "ui/design/results/exports.h"

namespace {

namespace fs = std::filesystem;
using Args = std::vector<std::string>;

std::string ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

std::string ShellQuoted(const std::string& text) {
  std::string quoted = "'";
  for (char ch : text) quoted += ch == '\'' ? std::string("'\\''") : std::string(1, ch);
  return quoted + "'";
}

// The built morvane-sheet with `args`, standard output to `out`; its exit status.
int RunSheet(const Args& args, const fs::path& out) {
  std::string command = std::string("LC_ALL=C.UTF-8 LANGUAGE= ") + MORVANE_SHEET_EXECUTABLE;
  for (const std::string& arg : args) command += " " + ShellQuoted(arg);
  command += " >" + ShellQuoted(out.string()) + " 2>/dev/null";
  const int raw = std::system(command.c_str());
  return raw != -1 && WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
}

Args With(Args args, const Args& more) {
  args.insert(args.end(), more.begin(), more.end());
  return args;
}

std::vector<std::string> FilesIn(const fs::path& folder) {
  std::vector<std::string> names;
  for (const fs::directory_entry& entry : fs::directory_iterator(folder)) {
    names.push_back(entry.path().filename().string());
  }
  return names;
}

// A folder of its own for each test, removed after it.
class ExportsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    calc::fpu::InitEnvironment();
    calc::SetDecimalSeparator('.');
    folder_ = fs::path(::testing::TempDir()) /
              ("design-exports-" + std::to_string(getpid()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(folder_);
    fs::create_directories(folder_ / "theirs");
    fs::create_directories(folder_ / "ours");
  }
  void TearDown() override {
    fs::remove_all(folder_);
    calc::ResetCalculationState();
  }
  fs::path folder_;
};

struct Case {
  const char* name;
  Args args;
  Args reportArgs;  // what morvane-sheet takes with a report only
};

// A zone summary with members and a report whose worked row is not the first (2001), both with
// the project named and a fixed date.
const std::vector<Case>& Cases() {
  static const std::vector<Case> cases = {
      {"zones",
       {"-c", "C", "-w", "0.45", "--zones", "--building-height", "60", "--width", "40", "--depth",
        "30", "--member-area", "6", "-z", "10;60", "--project", "Harbour Tower", "--report-date",
        "2026-03-04"},
       {}},
      {"2001 with --detail",
       {"--code", "2001", "-c", "B", "-w", "0.5", "-s", "wall", "-z", "10;20;30", "--project",
        "Harbour Tower", "--designer", "Li Ming", "--report-date", "2026-03-04"},
       {"--detail", "20"}},
  };
  return cases;
}

TEST_F(ExportsTest, EveryKindWritesWhatMorvaneSheetWrites) {
  struct Kind {
    design::ExportKind kind;
    const char* name;
    Args option;  // what asks morvane-sheet for it; "{file}" is the file to write
  };
  const std::vector<Kind> kinds = {
      {design::ExportKind::kCsv, "csv", {"--csv"}},
      {design::ExportKind::kExcelCsv, "excel", {"--excel"}},
      {design::ExportKind::kJson, "json", {"--json"}},
      {design::ExportKind::kHtmlReport, "html", {"--html", "{file}"}},
      {design::ExportKind::kXlsx, "xlsx", {"--xlsx", "{file}"}},
  };
  for (const Case& c : Cases()) {
    for (const Kind& k : kinds) {
      const fs::path theirs = folder_ / "theirs" / k.name;
      const fs::path ours = folder_ / "ours" / k.name;
      // The same arguments for both, the report's own with a report.
      Args args = c.args;
      if (k.kind == design::ExportKind::kHtmlReport) args = With(args, c.reportArgs);
      for (std::string arg : k.option) args.push_back(arg == "{file}" ? theirs.string() : arg);
      const bool toStandardOutput = k.option.size() == 1;
      ASSERT_EQ(RunSheet(args, toStandardOutput ? theirs : folder_ / "stdout"), 0)
          << c.name << ", " << k.name;
      std::string reason;
      ASSERT_TRUE(design::Export(sheet::ParseArguments(args), k.kind, ours.string(), reason))
          << c.name << ", " << k.name << ": " << reason;
      EXPECT_TRUE(reason.empty()) << reason;
      const std::string expected = ReadFile(theirs);
      EXPECT_GT(expected.size(), 100u) << c.name << ", " << k.name;
      EXPECT_TRUE(ReadFile(ours) == expected)
          << c.name << ", " << k.name << ": the export differs from morvane-sheet's output";
    }
  }
}

TEST_F(ExportsTest, PdfIsTheReportPrinted) {
  if (const auto unavailable = design::PdfUnavailableReason()) {
    GTEST_SKIP() << *unavailable;
  }
  const fs::path pdf = folder_ / "ours" / "report.pdf";
  std::string reason;
  ASSERT_TRUE(design::Export(sheet::ParseArguments(Cases()[0].args), design::ExportKind::kPdfReport,
                             pdf.string(), reason))
      << reason;
  const std::string bytes = ReadFile(pdf);
  ASSERT_EQ(bytes.rfind("%PDF", 0), 0u) << "not a PDF";
  const fs::path text = folder_ / "report.txt";
  const std::string command =
      "pdftotext " + ShellQuoted(pdf.string()) + " " + ShellQuoted(text.string()) + " 2>/dev/null";
  if (std::system(command.c_str()) != 0) GTEST_SKIP() << "pdftotext could not read the PDF";
  EXPECT_NE(ReadFile(text).find("Harbour Tower"), std::string::npos)
      << "the project's name is not on the pages";
}

// Without Chromium on PATH: the printer's own message, and no file.
TEST_F(ExportsTest, PdfWithoutAPrinterSaysWhatToInstallAndWritesNothing) {
  const char* saved = std::getenv("PATH");
  const std::string path = saved ? saved : "";
  const fs::path empty = folder_ / "empty-bin";
  fs::create_directories(empty);
  setenv("PATH", empty.c_str(), 1);
  const std::optional<std::string> unavailable = design::PdfUnavailableReason();
  std::string printerReason, pdf;
  const bool printed = sheet::RenderPdf("<html></html>", pdf, printerReason);
  std::string reason;
  const bool exported =
      design::Export(sheet::ParseArguments(Cases()[0].args), design::ExportKind::kPdfReport,
                     (folder_ / "ours" / "report.pdf").string(), reason);
  setenv("PATH", path.c_str(), 1);
  ASSERT_TRUE(unavailable.has_value());
  EXPECT_FALSE(printed);
  EXPECT_EQ(*unavailable, printerReason);
  EXPECT_NE(unavailable->find("install the package \"chromium\""), std::string::npos)
      << *unavailable;
  EXPECT_FALSE(exported);
  EXPECT_EQ(reason, *unavailable);
  EXPECT_TRUE(FilesIn(folder_ / "ours").empty());
}

// The Word report: a whole document with the project's name in its page header (stored as it
// is), from the zone report with its drawings as pictures.
TEST_F(ExportsTest, DocxIsTheReportConverted) {
  if (const auto unavailable = design::DocxUnavailableReason()) {
    GTEST_SKIP() << *unavailable;
  }
  const fs::path docx = folder_ / "ours" / "report.docx";
  std::string reason;
  ASSERT_TRUE(design::Export(sheet::ParseArguments(Cases()[0].args),
                             design::ExportKind::kDocxReport, docx.string(), reason))
      << reason;
  const std::string bytes = ReadFile(docx);
  EXPECT_TRUE(sheet::IsWholeDocx(bytes));
  EXPECT_NE(bytes.find("Harbour Tower"), std::string::npos) << "no project in the header";
  EXPECT_NE(bytes.find("word/media/"), std::string::npos) << "no pictures";
  EXPECT_EQ(FilesIn(folder_ / "ours").size(), 1u);
}

// Without pandoc on PATH: the converter's own message naming the package, and no file.
TEST_F(ExportsTest, DocxWithoutPandocSaysWhatToInstallAndWritesNothing) {
  const char* saved = std::getenv("PATH");
  const std::string path = saved ? saved : "";
  const fs::path empty = folder_ / "empty-bin";
  fs::create_directories(empty);
  setenv("PATH", empty.c_str(), 1);
  const std::optional<std::string> unavailable = design::DocxUnavailableReason();
  std::string reason;
  const bool exported =
      design::Export(sheet::ParseArguments(Cases()[0].args), design::ExportKind::kDocxReport,
                     (folder_ / "ours" / "report.docx").string(), reason);
  setenv("PATH", path.c_str(), 1);
  ASSERT_TRUE(unavailable.has_value());
  EXPECT_NE(unavailable->find("install the package \"pandoc\""), std::string::npos) << *unavailable;
  EXPECT_FALSE(exported);
  EXPECT_EQ(reason, *unavailable);
  EXPECT_TRUE(FilesIn(folder_ / "ours").empty());
}

// A path that cannot be written: false with the reason, nothing made, what stood there kept.
TEST_F(ExportsTest, FailedExportLeavesNothing) {
  const fs::path blocker = folder_ / "ours" / "plain-file";
  std::ofstream(blocker) << "kept";
  const std::vector<design::ExportKind> kinds = {
      design::ExportKind::kCsv, design::ExportKind::kExcelCsv, design::ExportKind::kJson,
      design::ExportKind::kHtmlReport, design::ExportKind::kXlsx};
  const std::vector<fs::path> unwritable = {folder_ / "ours" / "no-such-folder" / "out",
                                            blocker / "out"};
  for (design::ExportKind kind : kinds) {
    for (const fs::path& path : unwritable) {
      std::string reason;
      EXPECT_FALSE(
          design::Export(sheet::ParseArguments(Cases()[0].args), kind, path.string(), reason))
          << path;
      EXPECT_FALSE(reason.empty()) << path;
    }
  }
  EXPECT_EQ(FilesIn(folder_ / "ours"), std::vector<std::string>{"plain-file"});
  EXPECT_EQ(ReadFile(blocker), "kept");

  // A file that is there already stays whole when the new one cannot be made: a read-only
  // folder (unless root, whom no mode stops).
  if (geteuid() != 0) {
    const fs::path locked = folder_ / "locked";
    fs::create_directories(locked);
    std::ofstream(locked / "sheet.csv") << "old";
    fs::permissions(locked, fs::perms::owner_read | fs::perms::owner_exec);
    std::string reason;
    EXPECT_FALSE(design::Export(sheet::ParseArguments(Cases()[0].args), design::ExportKind::kCsv,
                                (locked / "sheet.csv").string(), reason));
    fs::permissions(locked, fs::perms::owner_all);
    EXPECT_EQ(ReadFile(locked / "sheet.csv"), "old");
    EXPECT_EQ(FilesIn(locked), std::vector<std::string>{"sheet.csv"});
  }
}

}  // namespace
