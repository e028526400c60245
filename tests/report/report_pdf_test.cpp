// SPDX-License-Identifier: GPL-2.0-or-later
// The PDF report through stand-ins for Chromium: which program is run, what of its messages
// reaches the user, which PDF is taken, and that nothing of it outlives a cancel, a signal or a
// run killed outright.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "sheet/output/report_pdf.h"

// Runs the PDF report code against shell scripts named chromium and a hand-built PDF, and checks
// the reason given, the file taken and what is left behind. The fixture points PATH and TMPDIR
// into a folder made for the test, so the script is found there and an empty tmp/ shows that the
// working folder was removed. Scripts that hang pass their process numbers back through a file
// named pids, which must exist before the test cancels or signals. The signal test starts the
// sheet program as a child, because the signal has to end that process.
extern char** environ;

namespace {

namespace fs = std::filesystem;

// A file that cannot be opened gives an empty string, not an error. Gone and PidsIn rely on this
// when a process or the pids file is not there.
std::string ReadText(const fs::path& path) {
  std::ifstream file(path, std::ios::binary);
  std::ostringstream text;
  text << file.rdbuf();
  return text.str();
}

void WriteText(const fs::path& path, const std::string& text) {
  std::ofstream file(path, std::ios::binary | std::ios::trunc);
  file << text;
}

// A small PDF with one empty page, its cross-reference table at the offsets it names.
std::string MinimalPdf() {
  // The position in this list fixes the object's number (index 0 is object 1), so the references 2
  // 0 R and 3 0 R hold only in this order.
  const std::vector<std::string> objects = {
      "<< /Type /Catalog /Pages 2 0 R >>",
      "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
      "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 595 842] >>",
  };
  std::string pdf = "%PDF-1.4\n";
  std::vector<std::size_t> offsets;
  for (std::size_t i = 0; i < objects.size(); ++i) {
    // Taken before the object is appended, so it points at the first digit of its "N 0 obj"; the
    // first is 9, the length of the header line.
    offsets.push_back(pdf.size());
    pdf += std::to_string(i + 1) + " 0 obj\n" + objects[i] + "\nendobj\n";
  }
  const std::size_t xref = pdf.size();
  pdf += "xref\n0 4\n0000000000 65535 f \n";
  for (const std::size_t offset : offsets) {
    char entry[32];
    // Each entry must be exactly 20 bytes, as readers find entry n by multiplying: 10 digits, a
    // space, 5 digits, a space, the letter, a space and a newline.
    std::snprintf(entry, sizeof entry, "%010zu 00000 n \n", offset);
    pdf += entry;
  }
  pdf += "trailer\n<< /Size 4 /Root 1 0 R >>\nstartxref\n" + std::to_string(xref) + "\n%%EOF\n";
  return pdf;
}

TEST(IsWholePdf, OnlyADocumentWhoseCrossReferenceHolds) {
  const std::string good = MinimalPdf();
  // Changes the first match in a copy; text that does not occur makes replace throw. The
  // replacements ahead of the table keep the length, so the offsets still hold and one fault is
  // tested at a time. In the startxref case the table's offset 186 becomes 1186, past the end of
  // the 329 bytes.
  auto replaced = [&good](const std::string& from, const std::string& to) {
    std::string changed = good;
    changed.replace(changed.find(from), from.size(), to);
    return changed;
  };
  const struct {
    const char* what;
    std::string pdf;
    bool whole;
  } cases[] = {
      {"a whole document", good, true},
      {"blank lines after %%EOF", good + "\r\n\n", true},
      {"nothing", "", false},
      {"a printer's garbage between the marks", "%PDF-GARBAGE\nnot a pdf\nstartxref\n0\n%%EOF\n",
       false},
      {"cut before its end", good.substr(0, good.size() - 20), false},
      {"cut in the middle", good.substr(0, good.size() / 2) + "startxref\n9\n%%EOF\n", false},
      {"startxref beside the table", replaced("startxref\n", "startxref\n1"), false},
      {"an object not where the table says", replaced("1 0 obj", "1 0 job"), false},
      {"no page tree", replaced("/Type /Pages", "/Type /Nodes"), false},
      {"no catalogue in the trailer", replaced("/Root 1 0 R", "/Rot 1 0 R"), false},
      {"a version that is no number", replaced("%PDF-1.4", "%PDF-x.4"), false},
      {"something after %%EOF", good + "junk", false},
  };
  for (const auto& c : cases) EXPECT_EQ(sheet::IsWholePdf(c.pdf), c.whole) << c.what;
}

// Whether process `pid` is gone: no such process, or a zombie nobody has reaped yet.
bool Gone(pid_t pid) {
  // Signal 0 sends nothing and only asks whether the process exists.
  if (kill(pid, 0) != 0) return true;
  const std::string stat = ReadText("/proc/" + std::to_string(pid) + "/stat");
  // The program's name stands in parentheses and may itself hold one, so the last is sought; the
  // state letter follows it after a space, as in "(sh) Z". No parenthesis at all means the process
  // vanished between the kill and the read.
  const std::size_t close = stat.rfind(')');
  return close == std::string::npos || stat.compare(close + 2, 1, "Z") == 0;
}

std::vector<pid_t> PidsIn(const fs::path& file) {
  std::vector<pid_t> pids;
  std::istringstream lines(ReadText(file));
  for (long pid = 0; lines >> pid;) pids.push_back(static_cast<pid_t>(pid));
  return pids;
}

std::vector<std::string> Names(const fs::path& folder) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder)) {
    names.push_back(entry.path().filename().string());
  }
  // A directory is listed in no fixed order, so the names are sorted to compare with a written
  // list.
  std::sort(names.begin(), names.end());
  return names;
}

// Each test gets a folder with bin/ (the stand-in chromium, alone on PATH) and tmp/ (TMPDIR).
class PdfPrinter : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process number and the test's name keep runs side by side apart; a folder left under the
    // same name is cleared first.
    root_ = fs::path(::testing::TempDir()) /
            ("pdf-" + std::to_string(getpid()) + "-" +
             ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(root_);
    fs::create_directories(root_ / "bin");
    fs::create_directories(root_ / "tmp");
    for (const char* name : {"PATH", "TMPDIR"}) {
      const char* value = std::getenv(name);
      // The value is copied because setenv below may invalidate what getenv returned. A variable
      // that was not set is kept as nullopt, so that TearDown unsets it instead of leaving it
      // empty.
      saved_.emplace_back(name,
                          value != nullptr ? std::optional<std::string>(value) : std::nullopt);
    }
    setenv("PATH", (root_ / "bin").c_str(), 1);
    setenv("TMPDIR", (root_ / "tmp").c_str(), 1);
  }
  void TearDown() override {
    for (const auto& [name, value] : saved_) {
      if (value) {
        setenv(name.c_str(), value->c_str(), 1);
      } else {
        unsetenv(name.c_str());
      }
    }
    fs::remove_all(root_);
  }

  // The stand-in: `body` runs with $out the file it is to print to.
  void Printer(const std::string& body, const fs::path& folder = {}) {
    const fs::path file = (folder.empty() ? root_ / "bin" : folder) / "chromium";
    // The script sets its own PATH, since the one it inherits holds only the test's bin/ and would
    // not find cat, head or sleep. The loop then takes $out from the argument that starts with
    // --print-to-pdf=.
    WriteText(file,
              "#!/bin/sh\nPATH=/usr/bin:/bin\nfor a; do case \"$a\" in --print-to-pdf=*) "
              "out=\"${a#--print-to-pdf=}\";; "
              "esac; done\n" +
                  body + "\n");
    fs::permissions(file, fs::perms::owner_all);
  }
  // A stand-in that records its pid and that of a helper in its group, then waits.
  void HangingPrinter() {
    // $$ is the script and $! the sleep it started. The numbers are written under another name and
    // then moved, so WaitForPids, which looks only for the file's existence, cannot read half a
    // line.
    Printer("sleep 60 & echo $$ $! > '" + (root_ / "pids").string() + ".new'; mv '" +
            (root_ / "pids").string() + ".new' '" + (root_ / "pids").string() + "'; wait");
  }
  std::vector<pid_t> WaitForPids() {
    // After 20 seconds without the file the list comes back empty, which the callers catch by
    // asserting two numbers.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!fs::exists(root_ / "pids") && std::chrono::steady_clock::now() < deadline) {
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return PidsIn(root_ / "pids");
  }
  void ExpectAllGone(const std::vector<pid_t>& pids) {
    // One deadline serves the whole list: five seconds together, not for each process.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    for (const pid_t pid : pids) {
      while (!Gone(pid) && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
      }
      EXPECT_TRUE(Gone(pid)) << "process " << pid << " of the printer still runs";
    }
  }

  fs::path root_;
  std::vector<std::pair<std::string, std::optional<std::string>>> saved_;
};

TEST_F(PdfPrinter, WhatThePrinterSaysIsEscapedAndShort) {
  // The expected reasons show the rule: the last line that is not blank is quoted, so "first" is
  // missing. Escape and the bytes of U+202E, which reverses the text after it, appear in octal
  // inside $'...'. Of a million x the first and last 100 remain around an ellipsis.
  const struct {
    const char* what;
    std::string body;
    std::string reason;
  } cases[] = {
      {"control and bidirectional characters",
       "printf 'first\\n\\033[31mred\\342\\200\\256txt\\n\\n' >&2; exit 1",
       "chromium printed no PDF (exit 1): $'\\033[31mred\\342\\200\\256txt'"},
      {"nothing said", "exit 1", "chromium printed no PDF (exit 1)"},
      {"only blank lines", "printf '\\n \\n' >&2; exit 4", "chromium printed no PDF (exit 4)"},
      {"a line of 1 MB", "head -c 1000000 /dev/zero | tr '\\0' x >&2; exit 1",
       "chromium printed no PDF (exit 1): '" + std::string(100, 'x') + "\u2026" +
           std::string(100, 'x') + "'"},
      {"a garbage PDF", "printf '%%PDF-GARBAGE\\nstartxref\\n0\\n%%%%EOF\\n' > \"$out\"",
       "chromium printed no whole PDF"},
      {"a PDF cut short", "head -c 100 '" + (root_ / "good.pdf").string() + "' > \"$out\"",
       "chromium printed no whole PDF"},
  };
  // The cases hold only this file's path; the script that cuts it short reads it when it runs, so
  // it must exist before the loop.
  WriteText(root_ / "good.pdf", MinimalPdf());
  const fs::path target = root_ / "report.pdf";
  for (const auto& c : cases) {
    Printer(c.body);
    // Written anew for each case, so that the check below shows a failed print leaves the earlier
    // report as it was.
    WriteText(target, "the report before");
    std::string reason;
    EXPECT_FALSE(sheet::WritePdfReport("<p>report</p>", target.string(), reason)) << c.what;
    EXPECT_EQ(reason, c.reason) << c.what;
    EXPECT_EQ(ReadText(target), "the report before") << c.what;
    EXPECT_EQ(Names(root_ / "tmp"), std::vector<std::string>{}) << c.what;
  }
  // A whole one is taken.
  Printer("cat '" + (root_ / "good.pdf").string() + "' > \"$out\"");
  std::string reason;
  EXPECT_TRUE(sheet::WritePdfReport("<p>report</p>", target.string(), reason)) << reason;
  EXPECT_EQ(ReadText(target), MinimalPdf());
  EXPECT_EQ(Names(root_ / "tmp"), std::vector<std::string>{});
}

TEST_F(PdfPrinter, OnlyAbsoluteFoldersOfPathAreSearched) {
  // A script stands both in here/ and in here/bin/, so whichever relative entry were followed from
  // here/ would find one and leave the file "ran".
  fs::create_directories(root_ / "here" / "bin");
  Printer("touch '" + (root_ / "ran").string() + "'; exit 1", root_ / "here");
  Printer("touch '" + (root_ / "ran").string() + "'; exit 1", root_ / "here" / "bin");
  // The working directory belongs to the whole process; it is put back before TearDown deletes the
  // folder it points into.
  const fs::path before = fs::current_path();
  fs::current_path(root_ / "here");
  // An empty entry, as on both sides of ":", traditionally means the current directory, so it is
  // tried like "." itself.
  for (const char* path : {".", "./", "bin", ":", "bin:.:./"}) {
    setenv("PATH", path, 1);
    EXPECT_TRUE(sheet::PdfPrinterMissing().has_value()) << path;
    std::string pdf, reason;
    EXPECT_FALSE(sheet::RenderPdf("<p>report</p>", pdf, reason));
    EXPECT_NE(reason.find("chromium was not found on PATH"), std::string::npos) << reason;
  }
  fs::current_path(before);
  EXPECT_FALSE(fs::exists(root_ / "ran"));
}

TEST_F(PdfPrinter, ACancelEndsThePrinterWithItsGroupAndItsFolder) {
  HangingPrinter();
  std::atomic<bool> cancel{false};
  std::string pdf, reason;
  bool printed = true;
  // The thread writes printed, pdf and reason, which are read only after the join; until then the
  // atomic flag is the one thing both sides touch. printed starts as true, so the false expected
  // below must come from RenderPdf.
  std::thread print([&] { printed = sheet::RenderPdf("<p>report</p>", pdf, reason, &cancel); });
  const std::vector<pid_t> pids = WaitForPids();
  ASSERT_EQ(pids.size(), 2u);
  const auto start = std::chrono::steady_clock::now();
  cancel = true;
  print.join();
  // The script would wait 60 seconds for its sleep, so ending within two shows that the printer
  // was stopped and not waited for.
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(2));
  EXPECT_FALSE(printed);
  EXPECT_EQ(reason, "the print was cancelled");
  ExpectAllGone(pids);
  EXPECT_EQ(Names(root_ / "tmp"), std::vector<std::string>{});
}

TEST_F(PdfPrinter, ASignalEndsThePrinterAndTheFolderThenTheProgram) {
  HangingPrinter();
  for (const int signal : {SIGINT, SIGTERM, SIGHUP}) {
    // Without this the second signal's WaitForPids would return at once with the processes of the
    // first.
    fs::remove(root_ / "pids");
    const std::string target = (root_ / "report.pdf").string();
    std::vector<std::string> args = {MORVANE_SHEET_EXECUTABLE,
                                     "-c",
                                     "B",
                                     "-w",
                                     "0.5",
                                     "-s",
                                     "windward",
                                     "-z",
                                     "10",
                                     "--pdf",
                                     target};
    std::vector<char*> argv;
    // argv points into the strings of args, which must not change until the spawn; the null
    // pointer after them ends the list.
    for (std::string& arg : args) argv.push_back(arg.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    pid_t sheet = 0;
    ASSERT_EQ(posix_spawn(&sheet, argv[0], &actions, nullptr, argv.data(), environ), 0);
    posix_spawn_file_actions_destroy(&actions);
    const std::vector<pid_t> pids = WaitForPids();
    ASSERT_EQ(pids.size(), 2u) << strsignal(signal);
    // Only the sheet process gets the signal, not its group, so the printer can end only through
    // what the sheet does.
    kill(sheet, signal);
    int status = 0;
    ASSERT_EQ(waitpid(sheet, &status, 0), sheet);
    // Holds only if the signal itself ended the process; an ordinary exit, whatever its code,
    // fails here.
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == signal) << strsignal(signal);
    ExpectAllGone(pids);
    EXPECT_EQ(Names(root_ / "tmp"), std::vector<std::string>{}) << strsignal(signal);
    EXPECT_FALSE(fs::exists(target)) << strsignal(signal);
  }
}

// A process that has ended, by the number it had.
pid_t EndedProcess() {
  const pid_t child = fork();
  // _exit leaves out the exit handlers and buffered output copied from the test process. The
  // parent then reaps the child, so its number names no process, not even a zombie.
  if (child == 0) _exit(0);
  waitpid(child, nullptr, 0);
  return child;
}

TEST_F(PdfPrinter, FoldersOfARunKilledOutrightAreRemovedByTheNext) {
  const fs::path tmp = root_ / "tmp";
  auto folder = [&tmp](const char* name, const std::string& owner) {
    fs::create_directory(tmp / name);
    WriteText(tmp / name / "report.html", "<p>left</p>");
    // The owner file holds two numbers, the run's process and its printer's, with 0 for no
    // printer; an empty owner writes no file.
    if (!owner.empty()) WriteText(tmp / name / "owner", owner);
    return tmp / name;
  };
  // The printer an earlier run left, still running with that folder's profile, in its group.
  const fs::path killed = folder("morvane-pdf-Killed", "");
  // A shell may replace itself with its last command; the exit after the sleep keeps the shell,
  // and with it the profile argument on its command line. The shell takes that argument as $0 and
  // does nothing with it.
  std::string script = "/bin/sleep 60; exit 0";
  std::string profile = "--user-data-dir=" + (killed / "profile").string();
  char* printerArgv[] = {const_cast<char*>("/bin/sh"), const_cast<char*>("-c"), script.data(),
                         profile.data(), nullptr};
  posix_spawnattr_t attributes;
  posix_spawnattr_init(&attributes);
  // Group 0 gives the child a new group with its own number, so that ending the group does not
  // reach the test.
  posix_spawnattr_setpgroup(&attributes, 0);
  posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETPGROUP);
  pid_t printer = 0;
  ASSERT_EQ(posix_spawn(&printer, "/bin/sh", nullptr, &attributes, printerArgv, environ), 0);
  posix_spawnattr_destroy(&attributes);
  // Written only now because the printer's number is known after the spawn.
  WriteText(killed / "owner", std::to_string(EndedProcess()) + " " + std::to_string(printer));
  // A run killed before it started its printer.
  folder("morvane-pdf-Before", std::to_string(EndedProcess()) + " 0\n");
  // Left alone: a run that still goes on, a folder without an owner file, one of another
  // name, and a link to a folder elsewhere.
  folder("morvane-pdf-Living", std::to_string(getppid()) + " 0\n");
  folder("morvane-pdf-NoOwnr", "");
  // Its owner has ended too, so only the name can save it: the others have six characters after
  // "morvane-pdf-", this one more.
  folder("morvane-pdf-longer-name", std::to_string(EndedProcess()) + " 0\n");
  fs::create_directory(root_ / "elsewhere");
  WriteText(root_ / "elsewhere" / "owner", std::to_string(EndedProcess()) + " 0\n");
  // The link's target names an ended owner, so following the link would make it look like a folder
  // to remove.
  fs::create_directory_symlink(root_ / "elsewhere", tmp / "morvane-pdf-Linked");

  Printer("cat '" + (root_ / "good.pdf").string() + "' > \"$out\"");
  WriteText(root_ / "good.pdf", MinimalPdf());
  std::string pdf, reason;
  EXPECT_TRUE(sheet::RenderPdf("<p>report</p>", pdf, reason)) << reason;
  EXPECT_EQ(Names(tmp),
            (std::vector<std::string>{"morvane-pdf-Linked", "morvane-pdf-Living",
                                      "morvane-pdf-NoOwnr", "morvane-pdf-longer-name"}));
  EXPECT_EQ(Names(root_ / "elsewhere"), std::vector<std::string>{"owner"});
  int status = 0;
  // The printer is a child of the test, so it stays a zombie until reaped here. Had it run out its
  // 60 seconds it would have exited with 0 and not by SIGKILL.
  EXPECT_EQ(waitpid(printer, &status, 0), printer);
  EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);
}

}  // namespace
