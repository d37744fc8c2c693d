#include "parser/parsererror.h"

#include "parser/resource.h"
#include "platform/format.h"

namespace Vexar {

namespace {

// What a message of the catalogue is filled in with.
enum TMessageArgs {
  maNone,      // the text as it stands
  maPosition,  // the token, its column and its line
  maCode       // the error's code
};

struct TMessage {
  TVXResString Text;
  TMessageArgs Args;
};

// The catalogue's message of each code.
constexpr struct {
  TVXErrorCode Code;
  TMessage Message;
} ErrorMessages[] = {
    {ecInvalidToken, {rsParserInvalidToken, maPosition}},
    {ecUnexpectedEnd, {rsParserUnexpectedEnd, maNone}},
    {ecUnterminatedString, {rsParserUnterminatedString, maNone}},
};
// The message of any other code, ecInternal included.
constexpr TMessage UnknownError{rsParserUnknownError, maCode};

}  // namespace

std::string EVXParserError::MessageFor(int ErrorCode, const std::string& Token, int LineNo,
                                       int LinePos) {
  const TMessage* Message = &UnknownError;
  for (const auto& E : ErrorMessages)
    if (E.Code == ErrorCode)
      Message = &E.Message;
  switch (Message->Args) {
    case maPosition:
      return Format(LoadResString(Message->Text), Token, LinePos, LineNo);
    case maCode:
      return Format(LoadResString(Message->Text), ErrorCode);
    case maNone:
      break;
  }
  return LoadResString(Message->Text);
}

EVXParserError::EVXParserError(int ErrorCode, const std::string& Token, int LineNo, int LinePos)
    : Exception(MessageFor(ErrorCode, Token, LineNo, LinePos)),
      FErrorCode(ErrorCode),
      FToken(Token),
      FLineNo(LineNo),
      FLinePos(LinePos) {}

}  // namespace Vexar
