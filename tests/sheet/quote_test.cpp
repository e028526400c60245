// SPDX-License-Identifier: GPL-2.0-or-later
// Arguments in messages are quoted so that they cannot drive the user's terminal.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "sheet/text/quote.h"
#include "sheet_test_support.h"

namespace {

using sheet_test::SheetTest;

// Checks the quoting of user text in messages at two levels: sheet::Quoted by itself against a
// table of inputs and exact results, then the built command, run with arguments that hold control
// bytes, whose error output is compared whole and scanned byte by byte. The second test expects
// the same forms the first one pins down, so a change to the quoting shows up in both. Repeat
// serves texts whose character takes several bytes, such as 风, which std::string's count
// constructor cannot repeat.
std::string Repeat(const std::string& text, int times) {
  std::string repeated;
  for (int i = 0; i < times; ++i) repeated += text;
  return repeated;
}

// Two forms are possible: plain '...' when nothing shown needs an escape, and $'...' otherwise. In
// the plain form a single quote closes the quoting, adds \' and opens it again; inside $'...' it
// is written \' directly.
TEST_F(SheetTest, QuotingInTheShellEscapeStyle) {
  struct Case {
    const char* what;
    std::string text;
    std::string quoted;
  };
  // Bytes without a named escape become three octal digits: 0xc2 0x9b gives \302\233. That literal
  // is split because the 31 would otherwise be read as more hex digits. Beyond 200 characters, 100
  // remain at either end, an invalid byte counting as one: newline, 300 y and 0xff keep 99 y on
  // both sides. The form depends on what remains, so a control byte in the dropped middle still
  // gives plain quotes.
  const Case cases[] = {
      {"plain word", "facade", "'facade'"},
      {"empty", "", "''"},
      {"blanks stay", " 0.4x ", "' 0.4x '"},
      {"single quote", "it's", "'it'\\''s'"},
      {"backslash and dollar are printable", "a\\b$c", "'a\\b$c'"},
      {"UTF-8 text", "μs²", "'μs²'"},
      {"escape sequence", "\x1b[31mX", "$'\\033[31mX'"},
      {"newline", "a\nb", "$'a\\nb'"},
      {"named control escapes", "\a\b\t\v\f\r", "$'\\a\\b\\t\\v\\f\\r'"},
      {"delete", "x\x7f", "$'x\\177'"},
      {"C1 control in UTF-8 (CSI)",
       "\xc2\x9b"
       "31m",
       "$'\\302\\23331m'"},
      {"invalid byte", "\xff\xfe", "$'\\377\\376'"},
      {"truncated sequence", "\xce", "$'\\316'"},
      {"overlong slash", "\xc0\xaf", "$'\\300\\257'"},
      {"surrogate", "\xed\xa0\x80", "$'\\355\\240\\200'"},
      {"beyond U+10FFFF", "\xf4\x90\x80\x80", "$'\\364\\220\\200\\200'"},
      {"quote and backslash inside $'...'", "'\\\n", "$'\\'\\\\\\n'"},
      {"valid UTF-8 kept inside $'...'", "μ\t", "$'μ\\t'"},
      // The bidirectional format characters reorder what follows them on the terminal: each
      // is escaped like a control character, the characters around them are shown as they are.
      {"right-to-left override (U+202E)", "/x/\u202eLMTH.exe", "$'/x/\\342\\200\\256LMTH.exe'"},
      {"left-to-right mark (U+200E)", "a\u200e", "$'a\\342\\200\\216'"},
      {"right-to-left mark (U+200F)", "\u200f", "$'\\342\\200\\217'"},
      {"left-to-right embedding (U+202A)", "\u202a", "$'\\342\\200\\252'"},
      {"pop directional formatting (U+202C)", "\u202c", "$'\\342\\200\\254'"},
      {"left-to-right isolate (U+2066)", "\u2066", "$'\\342\\201\\246'"},
      {"pop directional isolate (U+2069)", "\u2069", "$'\\342\\201\\251'"},
      {"their neighbours stay as they are", "\u200d\u2010\u202f\u2070",
       "'\u200d\u2010\u202f\u2070'"},
      {"quote beside a bidirectional character", "'\u202e",
       "$'\\'\\342\\200\\256'"},  // A long text is shown by its ends, cut at whole characters,
                                  // escaped as before.
      {"200 characters stay whole", std::string(200, 'a'), "'" + std::string(200, 'a') + "'"},
      {"201 lose their middle", std::string(100, 'a') + "b" + std::string(100, 'c'),
       "'" + std::string(100, 'a') + "\u2026" + std::string(100, 'c') + "'"},
      {"900 KB", std::string(900000, 'x'),
       "'" + std::string(100, 'x') + "\u2026" + std::string(100, 'x') + "'"},
      {"whole characters", Repeat("风", 300),
       "'" + Repeat("风", 100) + "\u2026" + Repeat("风", 100) + "'"},
      {"escapes in the ends", "\n" + std::string(300, 'y') + "\xff",
       "$'\\n" + std::string(99, 'y') + "\u2026" + std::string(99, 'y') + "\\377'"},
      {"a control only in the middle", std::string(150, 'z') + "\x1b" + std::string(150, 'z'),
       "'" + std::string(100, 'z') + "\u2026" + std::string(100, 'z') + "'"},
  };
  for (const Case& c : cases) EXPECT_EQ(sheet::Quoted(c.text), c.quoted) << c.what;
}

TEST_F(SheetTest, TheExecutableWritesNoControlBytesToTheTerminal) {
  struct Case {
    std::vector<std::string> args;
    // Standard error up to its first newline; the hint line after it is common to the cases and is
    // added in the comparison.
    std::string firstLine;
  };
  const std::string good[] = {"--code", "2001", "-c", "C", "-w", "0.4", "-s", "wall", "-z", "50"};
  // Extends a complete command line, so that the refusal comes from the appended argument. Where
  // this repeats an option, the expected message is about the later value.
  auto with = [&](std::vector<std::string> extra) {
    std::vector<std::string> args(std::begin(good), std::end(good));
    args.insert(args.end(), extra.begin(), extra.end());
    return args;
  };
  const Case cases[] = {
      {{"-c", "\x1b[31mX"},
       "morvane-sheet: --category: unknown ground roughness category $'\\033[31mX'; expected A, "
       "B, C or D"},
      {with({"-w", "0.4\n\x1b[2J"}),
       "morvane-sheet: --w0: $'0.4\\n\\033[2J' is not a valid floating point value; expected the "
       "basic wind pressure w0 in kN/m², a number such as 0.4"},
      {with({"-s", "wall\r"}),
       "morvane-sheet: --shape: unknown shape preset $'wall\\r'; expected wall, corner, roof, "
       "projecting or a number such as 1.2"},
      {with({"-z", "10:\x07:1"}),
       "morvane-sheet: --height: STOP of the range $'10:\\a:1': $'\\a' is not a valid floating "
       "point value; expected a range START:STOP:STEP with START <= STOP and STEP > 0, such as "
       "10:100:10"},
      {with({"--\x1b]0;title\x07"}),
       "morvane-sheet: unknown or ambiguous option $'--\\033]0;title\\a'"},
      {with({"-\x1b"}), "morvane-sheet: unknown option $'-\\033'"},
      {with({"\xff"}),
       "morvane-sheet: unexpected argument $'\\377'; heights are given with --height"},
  };
  for (const Case& c : cases) {
    const sheet_test::Result r = sheet_test::RunExecutable(c.args);
    EXPECT_EQ(r.status, 2) << c.firstLine;
    EXPECT_EQ(r.out, "") << c.firstLine;
    EXPECT_EQ(r.err, c.firstLine + "\nTry 'morvane-sheet --help' for more information.\n");
    for (char ch : r.err) {
      // Where char is signed, the bytes of the ² in the --w0 message would be negative and fail
      // the lower bound below.
      const auto byte = static_cast<unsigned char>(ch);
      EXPECT_TRUE(byte == '\n' || (byte >= 0x20 && byte != 0x7f)) << c.firstLine;
    }
  }
}

}  // namespace
