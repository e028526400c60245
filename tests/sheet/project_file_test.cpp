// SPDX-License-Identifier: GPL-2.0-or-later
// Project files: written, read back, refused with a reason; --input computes what the same
// options on the command line compute; one value checked on its own.
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <thread>

#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "calc/number_text.h"
#include "sheet/cli/options.h"
#include "sheet/input/project_file.h"
#include "sheet_test_support.h"

namespace {

using sheet_test::SheetTest;
using Args = std::vector<std::string>;

std::string TempPath(const std::string& name) {
  return ::testing::TempDir() + "project-" + std::to_string(getpid()) + "-" + name;
}

// A file for the length of one test.
class TempFile {
 public:
  TempFile(const std::string& name, const std::string& text) : path_(TempPath(name)) {
    sheet_test::WriteFile(path_, text);
  }
  ~TempFile() { std::remove(path_.c_str()); }
  const std::string& path() const { return path_; }

 private:
  std::string path_;
};

std::string ReadError(const std::string& text) {
  try {
    sheet::ReadProjectFile(text);
  } catch (const sheet::ProjectFileError& e) {
    return e.what();
  }
  return "(read)";
}

std::string LoadError(const std::string& path) {
  try {
    sheet::LoadProjectFile(path);
  } catch (const sheet::ProjectFileError& e) {
    return e.what();
  }
  return "(read)";
}

// `open` `depth` times, then `close` as many times with the arrays closed.
std::string Nested(const std::string& open, std::size_t depth, const std::string& close) {
  std::string text;
  for (std::size_t i = 0; i < depth; ++i) text += open;
  if (close.empty()) {
    for (std::size_t i = 0; i < depth; ++i) text += ']';
    return text;
  }
  text += "\"morvane-project\"";
  for (std::size_t i = 0; i < depth; ++i) text += close;
  return text;
}

std::string Repeated(const std::string& text, std::size_t times) {
  std::string repeated;
  for (std::size_t i = 0; i < times; ++i) repeated += text;
  return repeated;
}

std::string Project(const std::string& inputs, const std::string& heights = "[\"10\"]") {
  return "{\"format\": \"morvane-project\", \"schema_version\": 1, \"inputs\": " + inputs +
         ", \"heights\": " + heights + "}";
}

TEST_F(SheetTest, AProjectFileIsWrittenInTheOptionTablesOrder) {
  sheet::ProjectInputs inputs;
  inputs.Set("project", "风压 \"A\"");
  inputs.Set("w0", "0.45");
  inputs.Set("zones", "true");
  inputs.Set("category", "C");
  inputs.heights = {"10;20", "30:60:10"};
  EXPECT_EQ(sheet::WriteProjectFile(inputs),
            "{\n"
            "  \"format\": \"morvane-project\",\n"
            "  \"schema_version\": 2,\n"
            "  \"inputs\": {\n"
            "    \"category\": \"C\",\n"
            "    \"w0\": \"0.45\",\n"
            "    \"zones\": \"true\",\n"
            "    \"project\": \"风压 \\\"A\\\"\"\n"
            "  },\n"
            "  \"heights\": [\n"
            "    \"10;20\",\n"
            "    \"30:60:10\"\n"
            "  ]\n"
            "}\n");
}

TEST_F(SheetTest, EveryInputOfAProjectIsReadBackAsWritten) {
  // Every option a project may hold, with texts a loose reader would spoil.
  const std::vector<std::pair<std::string, std::string>> values = {
      {"category", "b"},
      {"w0", "-0.5E-1"},
      {"shape", "roof-ra"},
      {"code", "2012"},
      {"hd", "0.75"},
      {"area", "10"},
      {"surface", "roof"},
      {"internal", "none"},
      {"terrain", "1.2"},
      {"curtain-wall", "true"},
      {"roof", "gable"},
      {"slope", "15"},
      {"sign", "pressure"},
      {"opening", "0.2"},
      {"opening-at", "side-edge"},
      {"hill", "peak"},
      {"hill-height", "50"},
      {"hill-slope", "0.25"},
      {"gamma", "1.4"},
      {"zones", "true"},
      {"building-height", "60"},
      {"width", "40"},
      {"depth", "30"},
      {"member-area", "6"},
      {"project", "--help"},
      {"location", "北京 \\ \"东\"\n二"},
      {"designer", " Ann "},
      {"checker", "\xF0\x9F\x8C\xAC"},
      {"approver", "a\tb"},
      {"report-date", "2024-03-01"},
  };
  sheet::ProjectInputs inputs;
  for (const auto& [name, text] : values) inputs.Set(name, text);
  inputs.heights = {"10", "0:1:0.1", "5;6"};
  const sheet::ProjectInputs back = sheet::ReadProjectFile(sheet::WriteProjectFile(inputs));
  for (const auto& [name, text] : values) EXPECT_EQ(back.Get(name), text) << name;
  EXPECT_EQ(back.heights, inputs.heights);
  EXPECT_TRUE(back == inputs);

  // And through a file on disk.
  const TempFile file("all.morvane", sheet::WriteProjectFile(inputs));
  EXPECT_TRUE(sheet::LoadProjectFile(file.path()) == inputs);
}

TEST_F(SheetTest, OptionsThatAreNoInputOfABuildingAreNeverWritten) {
  for (const char* name : {"csv", "json", "html", "pdf", "detail", "help", "version", "input"}) {
    sheet::ProjectInputs inputs;
    inputs.Set(name, "true");
    EXPECT_THROW(sheet::WriteProjectFile(inputs), std::logic_error) << name;
    EXPECT_EQ(ReadError(Project(std::string("{\"") + name + "\": \"x\"}")),
              std::string("unknown input '") + name + "'");
  }
}

// A text a project holds is never put into the notation of numbers (under a decimal comma
// "A.1" would come back as "A,1"), and every text of the report is held with the names' limit.
TEST_F(SheetTest, EveryTextOfAProjectIsHeldAsTyped) {
  using sheet::Held;
  const std::pair<const char*, Held> texts[] = {
      {"facade-names", Held::kAsTyped}, {"opening-at", Held::kAsTyped},
      {"wind-on", Held::kAsTyped},      {"project", Held::kName},
      {"location", Held::kName},        {"designer", Held::kName},
      {"checker", Held::kName},         {"approver", Held::kName},
      {"report-date", Held::kName},     {"w0-source", Held::kName},
      {"category-reason", Held::kName},
  };
  for (const auto& [name, held] : texts) {
    ASSERT_NE(sheet::RowNamed(name), nullptr) << name;
    EXPECT_EQ(sheet::RowNamed(name)->held, held) << name;
  }
  for (const sheet::OptionRow& row : sheet::OptionTable()) {
    const bool anyText = row.expected != nullptr && row.expected(sheet::Code::k2012) == "any text";
    // A text of the title block, or any other text, is held as typed.
    if (row.titleHeading != nullptr || anyText) {
      EXPECT_EQ(row.held, Held::kName) << row.name;
    }
  }
}

TEST_F(SheetTest, ProjectFilesThatCannotBeReadAreRefusedWithTheReason) {
  const std::string newer = "{\"format\": \"morvane-project\", \"schema_version\": 3}";
  const struct {
    std::string text;
    std::string message;
  } rows[] = {
      {"", "not a Morvane project: not JSON (error at line 1, column 1)"},
      {"{\n  \"format\": \"morvane-project\",\n  oops\n}",
       "not a Morvane project: not JSON (error at line 3, column 3)"},
      {"[1, 2]", "not a Morvane project: not a JSON object"},
      {"{\"inputs\": {}}", "not a Morvane project: it has no \"format\""},
      {"{\"schema_version\": 1, \"program\": {\"name\": \"morvane-sheet\", \"version\": \"1.1\"}}",
       "a morvane-sheet output (--json), not a Morvane project"},
      {"{\"format\": \"morvane-sheet\", \"schema_version\": 1}",
       "not a Morvane project: its format is '\"morvane-sheet\"', not morvane-project"},
      {"{\"format\": 7}", "not a Morvane project: its format is '7', not morvane-project"},
      {newer,
       "made by a newer version of Morvane (schema_version 3; this version reads 2); open it "
       "with that version"},
      {"{\"format\": \"morvane-project\"}",
       "not a Morvane project: \"schema_version\" is missing or not a whole number from 1"},
      {"{\"format\": \"morvane-project\", \"schema_version\": \"1\"}",
       "not a Morvane project: \"schema_version\" is missing or not a whole number from 1"},
      {"{\"format\": \"morvane-project\", \"schema_version\": 1.5}",
       "not a Morvane project: \"schema_version\" is missing or not a whole number from 1"},
      {"{\"format\": \"morvane-project\", \"schema_version\": 0}",
       "not a Morvane project: \"schema_version\" is missing or not a whole number from 1"},
      {Project("[]"), "\"inputs\" is not a JSON object"},
      {Project("{\"w0\": 0.4}"), "the input 'w0' is not a text"},
      {Project("{\"w0\": null}"), "the input 'w0' is not a text"},
      {Project("{\"wind\": \"0.4\"}"), "unknown input 'wind'"},
      {Project("{\"--w0\": \"0.4\"}"), "unknown input '--w0'"},
      {Project("{\"zones\": \"false\"}"),
       "the input 'zones' is a switch; its text is \"true\" or it is left out"},
      {Project("{}", "\"10\""), "\"heights\" is not a list of texts"},
      {Project("{}", "[10]"), "\"heights\" is not a list of texts"},
      {Project("{\"project\": \"a\xFF\"}"), "not valid UTF-8 at line 1, column 76"},
      {"{\n\"format\": \"\xC0\xAF\"}", "not valid UTF-8 at line 2, column 12"},
      {std::string(1024 * 1024 + 1, ' '), "larger than 1 MiB; a project file is smaller"},
      {Project("{\"w0\": \"0.4\", \"w0\": \"4\"}"), "the key 'w0' is given twice"},
      {"{\"format\": \"morvane-project\", \"format\": \"morvane-project\"}",
       "the key 'format' is given twice"},
      {Project("{\"w0\": \"0.4\\u0000junk\"}"),
       "the text $'0.4\\000junk' holds a zero byte (\\u0000)"},
      {Project("{}", "[\"10\\u0000\"]"), "the text $'10\\000' holds a zero byte (\\u0000)"},
      // Numbers beyond the doubles, anywhere, and other values the JSON library cannot hold.
      {"[1e400]", "not a Morvane project: it holds a number beyond the range of numbers"},
      {"{\"format\": \"morvane-project\", \"schema_version\": -1e400}",
       "not a Morvane project: it holds a number beyond the range of numbers"},
      {Project("{\"w0\": \"0.4\"}").insert(1, "\"x\": [1E+999], "),
       "not a Morvane project: it holds a number beyond the range of numbers"},
      // Nesting: a project nests three levels; deeper than the limit is refused while parsing.
      {Nested("{\"format\": ", 65, "}"), "not a Morvane project: nested deeper than 64 levels"},
      {Nested("[", 200000, ""), "not a Morvane project: nested deeper than 64 levels"},
      {Project("{\"project\": \"x\"}").insert(1, "\"x\": " + Nested("[", 63, "") + ", "), "(read)"},
      // A value is quoted by its ends in a message, however long it is.
      {"{\"format\": \"" + std::string(900000, 'a') + "\"}",
       "not a Morvane project: its format is '\"" + std::string(99, 'a') + "\u2026" +
           std::string(99, 'a') + "\"', not morvane-project"},
      {"{\"format\": " + Nested("[", 63, "") + "}",
       "not a Morvane project: its format is '" + Nested("[", 63, "") + "', not morvane-project"},
      // A text longer than its field holds is refused, never cut.
      {Project("{\"project\": \"" + std::string(40000, 'p') + "\"}"),
       "the input 'project' is 40000 characters long; it may be at most 1000"},
      {Project("{\"designer\": \"" + Repeated("风", 1001) + "\"}"),
       "the input 'designer' is 1001 characters long; it may be at most 1000"},
      {Project("{\"w0\": \"" + std::string(10001, '4') + "\"}"),
       "the input 'w0' is 10001 characters long; it may be at most 10000"},
      {Project("{}", "[\"" + std::string(10001, '1') + "\"]"),
       "the input 'height' is 10001 characters long; it may be at most 10000"},
      {Project("{\"checker\": \"" + Repeated("风", 1000) + "\"}"), "(read)"},
  };
  for (const auto& row : rows) {
    EXPECT_EQ(ReadError(row.text), row.message) << row.text.substr(0, 200);
  }
  // The same name in two objects is no key given twice.
  EXPECT_EQ(sheet::ReadProjectFile("{\"format\": \"morvane-project\", \"schema_version\": 1, "
                                   "\"inputs\": {\"w0\": \"0.4\", \"project\": \"{}\"}, "
                                   "\"w0\": {\"w0\": 1}}")
                .Get("w0"),
            "0.4");
  // Blank space to the limit is still read.
  EXPECT_EQ(ReadError(Project("{}") + std::string(1024 * 1024 - Project("{}").size(), ' ')),
            "(read)");
}

TEST_F(SheetTest, AFileThatCannotBeLoadedIsNamedWithTheReason) {
  const std::string missing = TempPath("missing.morvane");
  EXPECT_EQ(LoadError(missing), "cannot read '" + missing + "': No such file or directory");
  EXPECT_EQ(LoadError(::testing::TempDir()),
            "cannot read '" + ::testing::TempDir() + "': Is a directory");
  const TempFile foreign("it's.json", "{\"format\": \"other\", \"schema_version\": 1}");
  EXPECT_EQ(LoadError(foreign.path()), "'" + TempPath("it") +
                                           "'\\''s.json': not a Morvane project: its format is "
                                           "'\"other\"', not morvane-project");
  // A huge file is refused by its size, before it is read.
  const TempFile huge("huge.morvane", "");
  ASSERT_EQ(truncate(huge.path().c_str(), 64LL * 1024 * 1024 * 1024), 0);
  EXPECT_EQ(LoadError(huge.path()),
            "'" + huge.path() + "': larger than 1 MiB; a project file is smaller");
  // A device that tells no size is read no further than the limit.
  EXPECT_EQ(LoadError("/dev/zero"), "'/dev/zero': larger than 1 MiB; a project file is smaller");
}

TEST_F(SheetTest, APipeOrSocketNeverHoldsTheReaderUp) {
  const std::string fifo = TempPath("fifo.morvane");
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  // No writer: refused after a moment, not waited for.
  const auto start = std::chrono::steady_clock::now();
  EXPECT_EQ(LoadError(fifo), "'" + fifo + "': nothing came to read within half a second");
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(3));
  // A writer that comes and writes a project: read.
  const std::string project = Project("{\"w0\": \"0.4\"}");
  std::thread writer([&fifo, &project] {
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    std::FILE* file = std::fopen(fifo.c_str(), "w");
    ASSERT_NE(file, nullptr);
    std::fputs(project.substr(0, 20).c_str(), file);
    std::fflush(file);
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    std::fputs(project.substr(20).c_str(), file);
    std::fclose(file);
  });
  EXPECT_EQ(sheet::LoadProjectFile(fifo).Get("w0"), "0.4");
  writer.join();
  std::remove(fifo.c_str());
  // A socket cannot be opened as a file.
  const std::string socketPath = TempPath("socket.morvane");
  const int fd = socket(AF_UNIX, SOCK_STREAM, 0);
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  ASSERT_LT(socketPath.size(), sizeof address.sun_path);
  std::strcpy(address.sun_path, socketPath.c_str());
  ASSERT_EQ(bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
  EXPECT_EQ(LoadError(socketPath), "'" + socketPath + "': a socket, not a file");
  close(fd);
  std::remove(socketPath.c_str());
}

TEST_F(SheetTest, AFileTheJsonLibraryCannotHoldIsRefusedOnOneLine) {
  const TempFile huge("huge-number.morvane", "[1e400]");
  const TempFile deep("deep.morvane", "{\"format\": " + std::string(100000, '[') + "}");
  for (const TempFile* file : {&huge, &deep}) {
    const sheet_test::Result result = sheet_test::RunExecutable({"--input", file->path()});
    EXPECT_EQ(result.status, 2) << result.err;
    EXPECT_EQ(result.out, "");
    EXPECT_EQ(std::count(result.err.begin(), result.err.end(), '\n'), 2) << result.err;
    EXPECT_EQ(result.err.rfind("morvane-sheet: '" + file->path() + "': not a Morvane project: ", 0),
              0u)
        << result.err;
  }
}

TEST_F(SheetTest, TextsAreCanonicalWithAPointAndSemicolons) {
  const struct {
    char separator;
    std::string typed;
    std::string canonical;
  } rows[] = {
      {'.', "0.45", "0.45"},
      {'.', "10,20;30", "10;20;30"},
      {'.', "0:1:0.1", "0:1:0.1"},
      {'.', "-1.5E-3", "-1.5E-3"},
      {'.', "windward", "windward"},
      {',', "0,45", "0.45"},
      {',', "10;20,5;30", "10;20.5;30"},
      {',', "0:1:0,1", "0:1:0.1"},
      {',', "1,5E3", "1.5E3"},
      {',', "flat", "flat"},
  };
  for (const auto& row : rows) {
    EXPECT_EQ(sheet::CanonicalText(row.typed, row.separator), row.canonical)
        << row.typed << " under '" << row.separator << "'";
    EXPECT_EQ(sheet::LocalText(row.canonical, row.separator),
              row.separator == ',' ? row.typed : row.canonical)
        << row.canonical << " under '" << row.separator << "'";
  }
  // A "," in a canonical text separates items under either separator; it is never a decimal.
  EXPECT_EQ(sheet::LocalText("10,5", ','), "10;5");
  EXPECT_EQ(sheet::LocalText("10,5", '.'), "10,5");
  // The default is the current separator.
  calc::SetDecimalSeparator(',');
  EXPECT_EQ(sheet::CanonicalText("2,5;3"), "2.5;3");
  EXPECT_EQ(sheet::LocalText("2.5;3"), "2,5;3");
}

TEST_F(SheetTest, NamedInputsOfAProjectHoldNumbersLocallyAndTextsAsTheyAre) {
  using sheet::OptionId;
  using Named = std::vector<std::pair<OptionId, std::string>>;
  sheet::ProjectInputs inputs;
  inputs.Set("project", "-1.5 Tower, east");
  inputs.Set("w0", "0.45");
  inputs.Set("curtain-wall", "true");
  inputs.Set("category", "B");
  inputs.Set("designer", "--zones");
  inputs.Set("facade-names", "A.1,B,C,D");
  inputs.Set("w0-source", "Table E.5, 50 years");
  inputs.heights = {"10;20.5", "30:60:7.5"};
  EXPECT_EQ(sheet::NamedInputsOf(inputs, ',').given,
            (Named{{OptionId::kCategory, "B"},
                   {OptionId::kW0, "0,45"},
                   {OptionId::kCurtainWall, ""},
                   {OptionId::kFacadeNames, "A.1,B,C,D"},
                   {OptionId::kProject, "-1.5 Tower, east"},
                   {OptionId::kDesigner, "--zones"},
                   {OptionId::kW0Source, "Table E.5, 50 years"},
                   {OptionId::kHeight, "10;20,5"},
                   {OptionId::kHeight, "30:60:7,5"}}));
  EXPECT_EQ(sheet::NamedInputsOf(inputs, '.').given,
            (Named{{OptionId::kCategory, "B"},
                   {OptionId::kW0, "0.45"},
                   {OptionId::kCurtainWall, ""},
                   {OptionId::kFacadeNames, "A.1,B,C,D"},
                   {OptionId::kProject, "-1.5 Tower, east"},
                   {OptionId::kDesigner, "--zones"},
                   {OptionId::kW0Source, "Table E.5, 50 years"},
                   {OptionId::kHeight, "10;20.5"},
                   {OptionId::kHeight, "30:60:7.5"}}));
}

// --input FILE against the same options on the command line, under both separators.
TEST_F(SheetTest, InputPrintsWhatTheSameCommandLinePrints) {
  const std::vector<std::pair<std::string, Args>> cases = {
      {Project("{\"category\": \"B\", \"w0\": \"0.45\", \"shape\": \"roof-ra\", \"hd\": \"0.75\", "
               "\"gamma\": \"1.4\", \"project\": \"-x\"}",
               "[\"10;12.5\", \"20:50:7.5\"]"),
       {"--category", "B", "--w0", "0{sep}45", "--shape", "roof-ra", "--hd", "0{sep}75", "--gamma",
        "1{sep}4", "--project", "-x", "--height", "10;12{sep}5", "--height", "20:50:7{sep}5"}},
      {Project("{\"code\": \"2001\", \"category\": \"c\", \"w0\": \"0.4\", \"shape\": \"wall\"}",
               "[\"50\"]"),
       {"--code", "2001", "-c", "c", "-w", "0{sep}4", "-s", "wall", "-z", "50"}},
      {Project("{\"category\": \"C\", \"w0\": \"0.45\", \"zones\": \"true\", \"building-height\": "
               "\"60\", \"width\": \"40\", \"depth\": \"30.5\", \"member-area\": \"6\", "
               "\"curtain-wall\": \"true\"}",
               "[]"),
       {"-c", "C", "-w", "0{sep}45", "--zones", "--building-height", "60", "--width", "40",
        "--depth", "30{sep}5", "--member-area", "6", "--curtain-wall"}},
  };
  for (char separator : {'.', ','}) {
    calc::SetDecimalSeparator(separator);
    for (const auto& [text, typed] : cases) {
      const TempFile file("same.morvane", text);
      Args args;
      for (std::string arg : typed) {
        const auto at = arg.find("{sep}");
        if (at != std::string::npos) arg.replace(at, 5, std::string(1, separator));
        args.push_back(arg);
      }
      for (const Args& format : {Args{}, Args{"--json"}, Args{"--csv"}}) {
        Args fromFile = {"--input", file.path()};
        fromFile.insert(fromFile.end(), format.begin(), format.end());
        Args direct = args;
        direct.insert(direct.end(), format.begin(), format.end());
        const sheet_test::Result a = sheet_test::RunInProcess(fromFile);
        const sheet_test::Result b = sheet_test::RunInProcess(direct);
        EXPECT_EQ(a.status, 0) << a.err;
        EXPECT_EQ(a.out, b.out) << text << " under '" << separator << "'";
        EXPECT_EQ(a.err, b.err);
      }
    }
  }
}

TEST_F(SheetTest, TheCommandLineOverridesTheFile) {
  const TempFile file("base.morvane",
                      Project("{\"category\": \"B\", \"w0\": \"0.45\", \"shape\": \"windward\", "
                              "\"roof\": \"gable\", \"slope\": \"15\"}",
                              "[\"10\", \"20;30\"]"));
  const struct {
    Args extra;
    Args same;
  } rows[] = {
      // Single values: the command line wins wherever it stands.
      {{"--w0", "0.6"},
       {"-c", "B", "-w", "0.6", "-s", "windward", "--roof", "gable", "--slope", "15", "-z", "10",
        "-z", "20;30"}},
      {{"-z", "5"},
       {"-c", "B", "-w", "0.45", "-s", "windward", "--roof", "gable", "--slope", "15", "-z", "5"}},
      {{"-z", "7", "-c", "D", "-z", "8"},
       {"-c", "D", "-w", "0.45", "-s", "windward", "--roof", "gable", "--slope", "15", "-z", "7",
        "-z", "8"}},
      {{"--roof", "flat", "--slope", "0"},
       {"-c", "B", "-w", "0.45", "-s", "windward", "--roof", "flat", "--slope", "0", "-z", "10",
        "-z", "20;30"}},
  };
  for (const auto& row : rows) {
    Args args = {"--input", file.path()};
    args.insert(args.end(), row.extra.begin(), row.extra.end());
    const sheet_test::Result a = sheet_test::RunInProcess(args);
    const sheet_test::Result b = sheet_test::RunInProcess(row.same);
    EXPECT_EQ(a.status, b.status) << row.extra[0];
    EXPECT_EQ(a.out, b.out) << row.extra[0];
    EXPECT_EQ(a.err, b.err) << row.extra[0];
  }
  // A value of the file the command line overrides is not read at all.
  const TempFile bad("bad-w0.morvane",
                     Project("{\"category\": \"B\", \"w0\": \"windy\", \"shape\": \"windward\"}"));
  EXPECT_EQ(sheet_test::RunInProcess({"--input", bad.path(), "-w", "0.5"}).status, 0);
}

TEST_F(SheetTest, ABadFileOrABadValueOfTheFileSaysSo) {
  const TempFile badValue(
      "bad-value.morvane",
      Project("{\"category\": \"B\", \"w0\": \"0.45\", \"shape\": \"windward\", \"hd\": \"-1\"}"));
  const TempFile badNumber("bad-number.morvane",
                           Project("{\"category\": \"B\", \"w0\": \"0,45\", \"shape\": \"wall\"}"));
  const TempFile badHeight(
      "bad-height.morvane",
      Project("{\"category\": \"B\", \"w0\": \"0.45\", \"shape\": \"wall\"}", "[\"10;;20\"]"));
  const TempFile notJson("not-json.morvane", "category = B\n");
  const std::string tryHelp = "Try 'morvane-sheet --help' for more information.\n";
  const struct {
    Args args;
    std::string message;
  } rows[] = {
      {{"--input", badValue.path()},
       "'" + badValue.path() +
           "': --hd: '-1' is not greater than 0; expected the building's height-to-depth ratio "
           "H/D, a number such as 0,75"},
      {{"--input", badNumber.path()},
       "'" + badNumber.path() +
           "': --w0: '0;45' is not a valid floating point value; expected the basic wind "
           "pressure w0 in kN/m², a number such as 0,4"},
      {{"--input", badHeight.path()},
       "'" + badHeight.path() +
           "': --height: the list '10;;20' has an empty item; expected a height in m such as 50, "
           "a list such as 10;20;30 or a range START:STOP:STEP such as 10:100:10"},
      {{"--input", notJson.path()},
       "'" + notJson.path() + "': not a Morvane project: not JSON (error at line 1, column 1)"},
      // What the command line gives wrong is its own error, without the file's name.
      {{"--input", badValue.path(), "--hd", "x"},
       "--hd: 'x' is not a valid floating point value; expected the building's height-to-depth "
       "ratio H/D, a number such as 0,75"},
      {{"--input", badValue.path(), "--code", "2001", "--hd", "1"},
       "--hd applies to --code 2012 only; this sheet is by --code 2001"},
      {{"--input"}, "--input needs a value; expected a project file (.morvane)"},
  };
  calc::SetDecimalSeparator(',');
  for (const auto& row : rows) {
    const sheet_test::Result result = sheet_test::RunInProcess(row.args);
    EXPECT_EQ(result.status, 2) << row.message;
    EXPECT_EQ(result.out, "");
    EXPECT_EQ(result.err, "morvane-sheet: " + row.message + "\n" + tryHelp);
  }
}

TEST_F(SheetTest, AReportIsNeverWrittenOverTheProjectFileOfInput) {
  const std::string text =
      Project("{\"category\": \"B\", \"w0\": \"0.45\", \"shape\": \"windward\"}");
  const TempFile project("over.morvane", text);
  const std::string link = TempPath("link-to-over.morvane");
  const std::string hard = TempPath("hard-link-to-over.morvane");
  ASSERT_EQ(symlink(project.path().c_str(), link.c_str()), 0);
  ASSERT_EQ(::link(project.path().c_str(), hard.c_str()), 0);
  const struct {
    Args args;
    std::string message;
  } rows[] = {
      {{"--input", project.path(), "--html", project.path()},
       "--html: '" + project.path() +
           "' is the project file of --input; the report would replace it"},
      {{"--input", project.path(), "--pdf", project.path()},
       "--pdf: '" + project.path() +
           "' is the project file of --input; the report would replace it"},
      {{"--input", link, "--html", hard},
       "--html: '" + hard + "' is the project file of --input; the report would replace it"},
      {{"--input", hard, "--html", "-", "--pdf", link},
       "--pdf: '" + link + "' is the project file of --input; the report would replace it"},
  };
  for (const auto& row : rows) {
    const sheet_test::Result result = sheet_test::RunInProcess(row.args);
    EXPECT_EQ(result.status, 2) << row.message;
    EXPECT_EQ(result.out, "");
    EXPECT_EQ(result.err, "morvane-sheet: " + row.message +
                              "\nTry 'morvane-sheet --help' for more information.\n");
    EXPECT_EQ(sheet_test::ReadFile(project.path()), text);
  }
  std::remove(link.c_str());
  std::remove(hard.c_str());
}

TEST_F(SheetTest, AnErrorNamesTheOptionAtFaultAndItsReason) {
  const struct {
    Args args;
    std::string option;
    std::string reason;
  } rows[] = {
      {{"-c", "B", "-w", "x", "-s", "wall", "-z", "10"},
       "--w0",
       "'x' is not a valid floating point value; expected the basic wind pressure w0 in kN/m², "
       "a number such as 0.4"},
      {{"-c", "B", "-w", "0.4", "-s", "wall", "-z", "1:x:2"},
       "--height",
       "STOP of the range '1:x:2': 'x' is not a valid floating point value; expected a range "
       "START:STOP:STEP with START <= STOP and STEP > 0, such as 10:100:10"},
      {{"-c", "B", "-w", "0.4", "-z", "10"},
       "--shape",
       "missing --shape; expected windward, side-edge, side, leeward, projection, "
       "roof-ra, roof-rb, roof-rc, roof-rd, roof-re or a number such as -1.4"},
      {{"-c", "B", "-w", "0.4", "-s", "wall", "-z", "10", "--csv", "--json"},
       "",
       "--csv and --json cannot be used together"},
      {{"-c", "B", "-w", "0.4", "-s", "wall", "-z", "10", "--roof", "gable"},
       "--slope",
       "--roof gable needs --slope; expected --slope with the roof slope α in degrees from 0 to "
       "90, a number such as 15"},
  };
  for (const auto& row : rows) {
    try {
      sheet::ParseArguments(row.args);
      ADD_FAILURE() << "no error for " << row.reason;
    } catch (const sheet::ArgumentError& e) {
      EXPECT_EQ(e.option(), row.option) << e.what();
      EXPECT_EQ(e.reason(), row.reason);
      const std::string prefix = row.option.empty() ? "" : row.option + ": ";
      // what() is the message as it always was: the reason after its option, or whole.
      EXPECT_TRUE(e.what() == e.reason() || e.what() == prefix + e.reason()) << e.what();
    }
  }
}

TEST_F(SheetTest, CheckValueSaysWhatIsWrongWithOneValue) {
  using sheet::Code;
  using sheet::OptionId;
  const struct {
    OptionId id;
    std::string text;
    Code code;
    std::optional<std::string> reason;
  } rows[] = {
      {OptionId::kCategory, "d", Code::k2012, std::nullopt},
      {OptionId::kCategory, "E", Code::k2012,
       "unknown ground roughness category 'E'; expected A, B, C or D"},
      {OptionId::kCategory, "", Code::k2012, "--category is empty; expected A, B, C or D"},
      {OptionId::kW0, "0.4", Code::k2012, std::nullopt},
      {OptionId::kW0, "0", Code::k2001, std::nullopt},
      {OptionId::kW0, "0", Code::k2012,
       "'0' is not greater than 0; expected the basic wind pressure w0 in kN/m², a number such "
       "as 0.4"},
      {OptionId::kW0, "0,4", Code::k2012,
       "'0,4' is not a valid floating point value; expected the basic wind pressure w0 in kN/m², "
       "a number such as 0.4"},
      {OptionId::kW0, "1E999", Code::k2012,
       "'1E999' is beyond the range of a double (Floating point overflow); expected the basic "
       "wind pressure w0 in kN/m², a number such as 0.4"},
      {OptionId::kShape, "WALL", Code::k2001, std::nullopt},
      {OptionId::kShape, "-1.4", Code::k2012, std::nullopt},
      {OptionId::kShape, "roof-ra", Code::k2012, std::nullopt},
      {OptionId::kShape, "roof-ra", Code::k2001,
       "'roof-ra' is a preset of --code 2012; expected wall, corner, roof, projecting or a number "
       "such as 1.2"},
      {OptionId::kShape, "wall", Code::k2012,
       "'wall' is a preset of --code 2001; expected windward, side-edge, side, leeward, "
       "projection, roof-ra, roof-rb, roof-rc, roof-rd, roof-re or a number such as -1.4"},
      {OptionId::kShape, "1.2.3", Code::k2012,
       "'1.2.3' is not a valid floating point value; expected windward, side-edge, side, "
       "leeward, projection, roof-ra, roof-rb, roof-rc, roof-rd, roof-re or a number such as -1.4"},
      {OptionId::kHeight, "10,20:40:10", Code::k2012, std::nullopt},
      {OptionId::kHeight, "40:10:10", Code::k2012,
       "the range '40:10:10' is reversed: START 40 lies above STOP 10; expected START <= STOP"},
      {OptionId::kHeight, "0:20000:1", Code::k2012,
       "the range '0:20000:1' gives 20001 rows; a sheet has at most 10000"},
      {OptionId::kCode, "2001", Code::k2012, std::nullopt},
      {OptionId::kCode, "2018", Code::k2012, "unknown code '2018'; expected 2001 or 2012"},
      {OptionId::kHeightToDepth, "-0.5", Code::k2012,
       "'-0.5' is not greater than 0; expected the building's height-to-depth ratio H/D, a "
       "number such as 0.75"},
      {OptionId::kArea, "0", Code::k2012,
       "'0' is not greater than 0; expected the tributary area A in m², a number such as 10"},
      {OptionId::kSurface, "Roof", Code::k2012, std::nullopt},
      {OptionId::kSurface, "floor", Code::k2012, "unknown surface 'floor'; expected wall or roof"},
      {OptionId::kInternal, "-0.3", Code::k2012, std::nullopt},
      {OptionId::kInternal, "open", Code::k2012,
       "unknown internal pressure 'open'; expected closed, none or a number such as -0.2"},
      {OptionId::kRoof, "hip", Code::k2012, "unknown value 'hip'; expected flat, gable or mono"},
      {OptionId::kSlope, "90", Code::k2012, std::nullopt},
      {OptionId::kSlope, "90.5", Code::k2012,
       "'90.5' is out of range; expected the roof slope α in degrees from 0 to 90, a number "
       "such as 15"},
      {OptionId::kSign, "suction", Code::k2012, std::nullopt},
      {OptionId::kSign, "up", Code::k2012, "unknown value 'up'; expected suction or pressure"},
      {OptionId::kOpening, "1", Code::k2012, std::nullopt},
      {OptionId::kOpening, "1.01", Code::k2012,
       "'1.01' must be greater than 0 and at most 1; expected the dominant opening's "
       "area over the area of its wall, greater than 0 and at most 1, such as 0.2"},
      {OptionId::kOpeningAt, "side", Code::k2012,
       "'side' is a wall's part in one wind direction, not a place; name the façade: B1, D1, B2, "
       "D2"},
      // A façade may bear a name given beside it.
      {OptionId::kOpeningAt, "北立面", Code::k2012, std::nullopt},
      {OptionId::kFacadeNames, "A,B,A,C", Code::k2012,
       "'A' is given twice; expected four different names of 1 to 40 characters, separated by "
       "commas, for B1, D1, B2 and D2 clockwise in plan, such as A,1,F,8"},
      {OptionId::kOpeningFrom, "-1", Code::k2012,
       "'-1' is less than 0; expected the distance in m of the opening's centre from the "
       "façade's left end seen from outside, 0 up to the façade's length, a number such as 4.5"},
      {OptionId::kHill, "valley", Code::k2012, "unknown value 'valley'; expected peak or slope"},
      {OptionId::kHillHeight, "", Code::k2012,
       "--hill-height is empty; expected the full height H of the hill or slope in m, a number "
       "such as 50"},
      {OptionId::kHillSlope, "-0.1", Code::k2012,
       "'-0.1' is out of range; expected the windward slope tan α of the hill, a number such as "
       "0.25"},
      {OptionId::kGamma, "1.35", Code::k2012, std::nullopt},
      {OptionId::kGamma, "1.355", Code::k2012,
       "'1.355' is not a number with at most two decimals; expected the partial factor γw, a "
       "number from 1.0 to 2.0 with at most two decimals such as 1.5"},
      {OptionId::kGamma, "2.5", Code::k2012,
       "'2.5' is out of range; expected the partial factor γw, a number from 1.0 to 2.0 with at "
       "most two decimals such as 1.5"},
      {OptionId::kBuildingHeight, "x", Code::k2012,
       "'x' is not a valid floating point value; expected the building's height H in m, up to "
       "the roof's highest point, a number such as 60"},
      {OptionId::kWidth, "-40", Code::k2012,
       "'-40' is not greater than 0; expected the plan side B of the building in m, a number "
       "such as 40"},
      {OptionId::kDepth, "30", Code::k2012, std::nullopt},
      {OptionId::kMemberArea, "0", Code::k2012,
       "'0' is not greater than 0; expected the tributary areas A of the members in m², up to 8 "
       "different numbers greater than 0 such as 2,6,15"},
      {OptionId::kMemberArea, "2,6,15", Code::k2012, std::nullopt},
      {OptionId::kReportDate, "2023-02-29", Code::k2012,
       "'2023-02-29' is not a date; expected a date YYYY-MM-DD such as 2024-03-01"},
      {OptionId::kReportDate, "2024-02-29", Code::k2012, std::nullopt},
      {OptionId::kProject, "", Code::k2012, std::nullopt},
      {sheet::OptionOf(sheet::Output::kHtmlReport), "", Code::k2012,
       "--html is empty; expected a file name, or - for standard output"},
  };
  for (const auto& row : rows) {
    EXPECT_EQ(sheet::CheckValue(row.id, row.text, row.code), row.reason)
        << "--" << sheet::RowOf(row.id).name << " " << row.text;
  }
  // The separator of the locale decides, as on the command line.
  calc::SetDecimalSeparator(',');
  EXPECT_EQ(sheet::CheckValue(OptionId::kW0, "0,4", Code::k2012), std::nullopt);
  EXPECT_EQ(sheet::CheckValue(OptionId::kHeight, "10;20,5", Code::k2012), std::nullopt);
}

// A project of the first layout named the opening's wall by its part in one wind direction: that
// word is refused as on the command line, naming the file, and the rest of the file reads as
// before.
TEST_F(SheetTest, AFirstLayoutProjectsWallWordIsRefused) {
  const TempFile v1("v1.morvane",
                    "{\"format\": \"morvane-project\", \"schema_version\": 1, \"inputs\": "
                    "{\"category\": \"B\", \"w0\": \"0.45\", \"opening\": \"0.2\", \"opening-at\": "
                    "\"windward\", \"zones\": \"true\", \"building-height\": \"24\", \"width\": "
                    "\"36\", \"depth\": \"18\"}, \"heights\": []}");
  const sheet_test::Result r = sheet_test::RunExecutable({"--input", v1.path()});
  EXPECT_EQ(r.status, 2);
  EXPECT_EQ(r.out, "");
  EXPECT_EQ(r.err,
            "morvane-sheet: '" + v1.path() +
                "': --opening-at: 'windward' is a wall's part in one wind direction, not a "
                "place; name the façade: B1, D1, B2, D2\nTry 'morvane-sheet --help' for more "
                "information.\n");
  // Named anew, the same file reads.
  EXPECT_EQ(sheet_test::RunExecutable({"--input", v1.path(), "--opening-at", "D1"}).status, 0);
}

}  // namespace
