// SPDX-License-Identifier: GPL-2.0-or-later
// The Word report's own pieces: the PNG resolution, the whole-document check, and a pandoc that
// hangs ended by a cancel with its group and its temporary folder.
#include "sheet/output/report_docx.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace fs = std::filesystem;

namespace {

std::string Big32(std::uint32_t v) {
  return {static_cast<char>(v >> 24), static_cast<char>((v >> 16) & 0xFF),
          static_cast<char>((v >> 8) & 0xFF), static_cast<char>(v & 0xFF)};
}

// A PNG of chunks after the signature and IHDR (CRCs are not checked here: zeros).
std::string Png(const std::vector<std::pair<std::string, std::string>>& chunks) {
  std::string png = "\x89PNG\r\n\x1a\n" + Big32(13) + "IHDR" + std::string(13, '\1') + Big32(0);
  for (const auto& [type, data] : chunks) {
    png += Big32(static_cast<std::uint32_t>(data.size())) + type + data + Big32(0);
  }
  return png;
}

// The x and y pixels per metre of every pHYs chunk of `png`.
std::vector<std::string> Resolutions(const std::string& png) {
  std::vector<std::string> found;
  for (std::size_t at = png.find("pHYs"); at != std::string::npos; at = png.find("pHYs", at + 1)) {
    found.push_back(png.substr(at + 4, 9));
  }
  return found;
}

}  // namespace

TEST(PngWithDpi, OnePhysChunkOfTheResolutionAfterTheHeader) {
  const std::string dpi300 = Big32(11811) + Big32(11811) + "\1";
  const std::string plain = Png({{"IDAT", "xyz"}, {"IEND", ""}});
  const std::string withOld =
      Png({{"pHYs", Big32(2835) + Big32(2835) + "\1"}, {"IDAT", "xyz"}, {"IEND", ""}});
  for (const std::string& png : {plain, withOld}) {
    const std::string out = sheet::PngWithDpi(png, 300);
    EXPECT_EQ(Resolutions(out), std::vector<std::string>{dpi300});
    EXPECT_EQ(out.find("pHYs"), 33u + 4u) << "the chunk follows IHDR";
    EXPECT_NE(out.find("IDAT"), std::string::npos);
    EXPECT_EQ(out.size(), plain.size() + 21);
  }
  // Not a PNG, or one cut short: left as it is.
  for (const std::string& other : {std::string("GIF89a..."), plain.substr(0, plain.size() - 3)}) {
    EXPECT_EQ(sheet::PngWithDpi(other, 300), other);
  }
}

TEST(IsWholeDocx, ACutOrEmptyArchiveIsNoDocument) {
  EXPECT_FALSE(sheet::IsWholeDocx(""));
  EXPECT_FALSE(sheet::IsWholeDocx("PK\x03\x04 not a zip at all, only its first bytes"));
  // An empty zip: a whole archive, but no word/document.xml.
  EXPECT_FALSE(sheet::IsWholeDocx(std::string("PK\x05\x06", 4) + std::string(18, '\0')));
}

// A pandoc that hangs (with a helper in its group), alone on PATH beside the real rsvg-convert.
TEST(DocxConverter, ACancelEndsPandocWithItsGroupAndItsFolder) {
  const char* rsvg = "/usr/bin/rsvg-convert";
  if (access(rsvg, X_OK) != 0) GTEST_SKIP() << "rsvg-convert is not installed";
  const fs::path root = fs::path(::testing::TempDir()) / ("docx-" + std::to_string(getpid()));
  fs::remove_all(root);
  fs::create_directories(root / "bin");
  fs::create_directories(root / "tmp");
  fs::create_symlink(rsvg, root / "bin" / "rsvg-convert");
  const fs::path pids = root / "pids";
  std::ofstream(root / "bin" / "pandoc")
      << "#!/bin/sh\nPATH=/usr/bin:/bin\nsleep 60 & echo $$ $! > '" << pids.string()
      << ".new'; mv '" << pids.string() << ".new' '" << pids.string() << "'; wait\n";
  fs::permissions(root / "bin" / "pandoc", fs::perms::owner_all);
  const std::string savedPath = std::getenv("PATH") ? std::getenv("PATH") : "";
  const char* savedTmp = std::getenv("TMPDIR");
  const std::optional<std::string> tmp =
      savedTmp ? std::optional<std::string>(savedTmp) : std::nullopt;
  setenv("PATH", (root / "bin").c_str(), 1);
  setenv("TMPDIR", (root / "tmp").c_str(), 1);

  std::atomic<bool> cancel{false};
  std::string docx, reason;
  bool made = true;
  const std::string html =
      "<h1>report</h1><svg xmlns=\"http://www.w3.org/2000/svg\" width=\"10\" height=\"10\">"
      "<rect width=\"5\" height=\"5\"/></svg>";
  std::thread convert([&] { made = sheet::RenderDocx(html, "P", docx, reason, &cancel); });
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  while (!fs::exists(pids) && std::chrono::steady_clock::now() < deadline) {
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  std::vector<pid_t> running;
  std::ifstream in(pids);
  for (long pid = 0; in >> pid;) running.push_back(static_cast<pid_t>(pid));
  cancel = true;
  convert.join();
  setenv("PATH", savedPath.c_str(), 1);
  if (tmp) {
    setenv("TMPDIR", tmp->c_str(), 1);
  } else {
    unsetenv("TMPDIR");
  }
  ASSERT_EQ(running.size(), 2u);
  EXPECT_FALSE(made);
  EXPECT_EQ(reason, "the print was cancelled");
  EXPECT_TRUE(docx.empty());
  for (const pid_t pid : running) {
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (kill(pid, 0) == 0 && std::chrono::steady_clock::now() < until) {
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    EXPECT_NE(kill(pid, 0), 0) << "process " << pid << " of pandoc still runs";
  }
  EXPECT_TRUE(fs::is_empty(root / "tmp")) << "the temporary folder is left";
  fs::remove_all(root);
}
