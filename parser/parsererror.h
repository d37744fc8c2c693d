// EVXParserError: an error in SQL text, with the token, line and column.
#pragma once

#include <string>

#include "platform/exception.h"

namespace Vexar {

// The codes an EVXParserError carries. ErrorCode() is an int: a code outside
// this list is an unknown error, reported with its number.
enum TVXErrorCode {
  ecNone = 0,                // no error reported yet
  ecInvalidToken = 1,        // a token that cannot stand where it is
  ecUnexpectedEnd = 2,       // the text ends before the statement does
  ecUnterminatedString = 3,  // quoted text that never ends
  ecInternal = 4             // a failure that is no fault of the text's tokens
};

// The message is taken from the catalogue when the error is made.
class EVXParserError : public Exception {
 public:
  EVXParserError(int ErrorCode, const std::string& Token, int LineNo, int LinePos);

  int ErrorCode() const { return FErrorCode; }
  const std::string& Token() const { return FToken; }
  int LineNo() const { return FLineNo; }
  int LinePos() const { return FLinePos; }

  // The message for a code, token, line and column.
  static std::string MessageFor(int ErrorCode, const std::string& Token, int LineNo, int LinePos);

 private:
  int FErrorCode;
  std::string FToken;
  int FLineNo;
  int FLinePos;
};

}  // namespace Vexar
