// SPDX-License-Identifier: GPL-2.0-or-later
// Fuzz target for ReadProjectFile, what morvane-sheet --input and the design window read.
//
// Properties, for any byte string:
// - the result is a project or ProjectFileError; no other exception, crash, hang, stack
//   overflow or undefined behaviour, whatever numbers or nesting the JSON holds;
// - a refusal's message is one line of a readable length, however long the values it quotes;
// - a project read holds no text longer than its input may hold, is written again by
//   WriteProjectFile and read back equal;
// - the inputs it stands for are read by ReadRequest into a request or faults whose messages
//   are one line each; nothing is raised.
#include <cstddef>
#include <cstdint>
#include <exception>
#include <string>
#include <string_view>

#include "calc/fpu.h"
#include "fuzz_support.h"
#include "sheet/input/project_file.h"
#include "sheet/input/reader.h"

namespace {

using fuzz::Fail;

// A message quotes at most a few values cut to 200 characters, each up to 4 bytes and escaped
// to 16: far below this.
constexpr std::size_t kLongestMessage = 16 * 1024;

void CheckMessage(const char* what, std::string_view message, std::string_view input) {
  if (message.find('\n') != std::string_view::npos ||
      message.find('\r') != std::string_view::npos) {
    Fail(what, "a message of more than one line: " + fuzz::Quote(message) + " for " +
                   fuzz::Quote(input.substr(0, 200)));
  }
  if (message.size() > kLongestMessage) {
    Fail(what, "a message of " + std::to_string(message.size()) +
                   " bytes: " + fuzz::Quote(message.substr(0, 300)));
  }
}

std::size_t Characters(std::string_view text) {
  std::size_t count = 0;
  for (const char c : text) count += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
  return count;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  calc::fpu::InitEnvironment();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  sheet::ProjectInputs inputs;
  try {
    inputs = sheet::ReadProjectFile(input);
  } catch (const sheet::ProjectFileError& e) {
    CheckMessage("refusal", e.what(), input);
    return 0;
  } catch (const std::exception& e) {
    Fail("only ProjectFileError", std::string("raised: ") + e.what());
  }

  for (const auto& [name, text] : inputs.values) {
    if (Characters(text) > sheet::MaxProjectTextLength(name)) {
      Fail("texts within their limit", name + " holds " + std::to_string(Characters(text)));
    }
  }
  for (const std::string& heights : inputs.heights) {
    if (Characters(heights) > sheet::MaxProjectTextLength("height")) {
      Fail("texts within their limit", "a height list of " + std::to_string(Characters(heights)));
    }
  }

  std::string written;
  try {
    written = sheet::WriteProjectFile(inputs);
    if (!(sheet::ReadProjectFile(written) == inputs)) {
      Fail("read back equal", fuzz::Quote(written.substr(0, 400)));
    }
  } catch (const std::exception& e) {
    Fail("written and read again", std::string("raised: ") + e.what());
  }

  try {
    const sheet::ReadResult read = sheet::ReadRequest(sheet::NamedInputsOf(inputs, '.'));
    for (const sheet::InputFault& fault : read.faults) {
      CheckMessage("input fault", fault.message, input);
    }
  } catch (const std::exception& e) {
    Fail("faults, never an exception", std::string("raised: ") + e.what());
  }
  calc::fpu::InitEnvironment();
  return 0;
}
