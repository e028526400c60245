// SPDX-License-Identifier: GPL-2.0-or-later
// Error classes of the calculation core.
//
// clang-format off
// Exception             base of every error this program raises; carries the message text.
//   EConvertError       a text is not a number: "'<text>' is not a valid floating point value"
//   EExternal           a condition reported by the processor.
//     EMathError        a floating-point condition of the x87 unit.
//       EInvalidOp      invalid operation or stack fault: "Invalid floating point operation"
//       EZeroDivide     division by zero: "Floating point division by zero"
//       EOverflow       result beyond the range of its destination: "Floating point overflow"
//       EUnderflow      never raised (underflow is silent): "Floating point underflow"
// clang-format on
#pragma once

#include <exception>
#include <string>
#include <string_view>
#include <utility>

namespace calc {

class Exception : public std::exception {
 public:
  explicit Exception(std::string message) : message_(std::move(message)) {}
  const char* what() const noexcept override { return message_.c_str(); }
  const std::string& Message() const noexcept { return message_; }

 private:
  std::string message_;
};

class EConvertError : public Exception {
 public:
  using Exception::Exception;
  // The message for a text that is not a number. The text is inserted as data, byte for byte.
  static EConvertError InvalidFloat(std::string_view text);
};

class EExternal : public Exception {
 public:
  using Exception::Exception;
};

class EMathError : public EExternal {
 public:
  using EExternal::EExternal;
};

class EInvalidOp : public EMathError {
 public:
  EInvalidOp() : EMathError("Invalid floating point operation") {}
};

class EZeroDivide : public EMathError {
 public:
  EZeroDivide() : EMathError("Floating point division by zero") {}
};

class EOverflow : public EMathError {
 public:
  EOverflow() : EMathError("Floating point overflow") {}
};

class EUnderflow : public EMathError {
 public:
  EUnderflow() : EMathError("Floating point underflow") {}
};

}  // namespace calc
