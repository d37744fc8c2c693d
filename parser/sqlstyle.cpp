/*
 * Re-cases keywords and function names by the attached script format, or leaves them as they stand
 * (qfmAsIs) when no format is attached. It also decides whether a name would read back bare: it
 * must start with a letter, hold only letters, digits and "_", and be no keyword or function,
 * while a value word needs quotes too.
 */
#include "parser/sqlstyle.h"

#include "parser/scanner.h"
#include "parser/scriptformat.h"

namespace Vexar {

void TVXSQLStyle::AppendKeyword(std::string& Out, std::string_view S) const {
  AppendFormatted(Out, S, FFormat ? FFormat->KeywordsFormat() : qfmAsIs);
}

void TVXSQLStyle::AppendFunction(std::string& Out, std::string_view S) const {
  AppendFormatted(Out, S, FFormat ? FFormat->FunctionsFormat() : qfmAsIs);
}

std::string TVXSQLStyle::Keyword(std::string_view S) const {
  return FormatText(S, FFormat ? FFormat->KeywordsFormat() : qfmAsIs);
}

std::string TVXSQLStyle::Function(std::string_view S) const {
  return FormatText(S, FFormat ? FFormat->FunctionsFormat() : qfmAsIs);
}

bool TVXSQLStyle::ReadsAsPlainName(std::string_view Text) const {
  const TVXSQLScanner* S = FScanner;
  // Empty text is never plain, and a scanner must be attached because it is dereferenced here.
  bool Plain = !Text.empty() && S->IsAlpha(Text[0]);
  for (char C : Text)
    if (!(S->IsAlpha(C) || S->IsDigit(C) || C == '_'))
      Plain = false;
  return Plain && !S->IsKeyword(Text) && !S->IsFunction(Text);
}

bool TVXSQLStyle::NeedsQuotesToRead(std::string_view S) const {
  return !ReadsAsPlainName(S) || FScanner->IsValueWord(S);
}

}  // namespace Vexar
