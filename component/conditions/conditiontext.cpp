/*
 * String helpers of the condition editor that work on string views. An optional SQL scanner
 * decides which characters quote text and which quote names, with fixed fallbacks when there is
 * none. RenameQualifier walks the text once, copying quoted literals untouched and rewriting
 * OldAlias only where it starts a qualified name. IsEnclosedIn counts bracket depth to tell a
 * wholly bracketed list from adjacent groups.
 */
#include "component/conditions/conditiontext.h"

#include "parser/scanner.h"

namespace Vexar {

std::string NormalizeElementText(std::string_view S) {
  if (S.empty())
    return VXPlaceholder;
  // Example: a 40-character text keeps its first 30 characters and gains "...", 33 in all. Line
  // breaks are replaced only in the kept part.
  std::string R(S.substr(0, VXMaxElementText));
  if (S.size() > VXMaxElementText)
    R += "...";
  for (char& C : R)
    if (C == '\r' || C == '\n')
      C = ' ';
  return R;
}

bool IsBlankText(std::string_view S) {
  // Only the space counts as blank, so a tab or a line break makes S non-blank.
  return S.find_first_not_of(' ') == std::string_view::npos;
}

std::string TrimText(std::string_view S) {
  const std::size_t First = S.find_first_not_of(' ');
  if (First == std::string_view::npos)
    return {};
  const std::size_t Last = S.find_last_not_of(' ');
  return std::string(S.substr(First, Last - First + 1));
}

namespace {

// Whether C quotes text (a string literal) rather than a name.
bool QuotesText(char C, const TVXSQLScanner* Scanner) {
  // Without a scanner, only the single quote opens a literal.
  if (!Scanner)
    return C == '\'';
  return Scanner->IsQuote(C) && !Scanner->IsIdentQuote(C);
}

bool QuotesName(char C, const TVXSQLScanner* Scanner) {
  if (!Scanner)
    return C == '"';
  return Scanner->IsIdentQuote(C);
}

// Whether C can stand inside a name right before a qualifier: then the
// qualifier is only the end of a longer name.
bool ContinuesName(char C, const TVXSQLScanner* Scanner) {
  const auto U = static_cast<unsigned char>(C);
  // The point counts as part of a name, so in b.a.x a rename of a leaves that a alone, because it
  // is the tail of b.a. Bytes at or above 0x80 also count as name characters.
  return (U >= '0' && U <= '9') || (U >= 'A' && U <= 'Z') || (U >= 'a' && U <= 'z') || C == '_' ||
         C == '$' || C == '#' || C == '.' || U >= 0x80 || QuotesName(C, Scanner);
}

}  // namespace

std::string RenameQualifier(std::string_view S, std::string_view NewAlias,
                            std::string_view OldAlias, const TVXSQLScanner* Scanner,
                            bool* Changed) {
  if (Changed)
    *Changed = false;
  std::string R;
  // With nothing to rename, S comes back as it is and Changed stays false.
  if (OldAlias.empty() || OldAlias == NewAlias)
    return std::string(S);
  R.reserve(S.size());
  const std::size_t N = OldAlias.size();
  char TextQuote = 0;  // the quote of the text literal being read, if any
  std::size_t i = 0;
  while (i < S.size()) {
    const char C = S[i];
    if (TextQuote) {
      R += C;
      // In 'it''s' the literal closes at the first doubled quote and reopens at the second, so the
      // whole literal is still copied unchanged.
      if (C == TextQuote)
        TextQuote = 0;  // a doubled quote reopens at once on the next character
      ++i;
      continue;
    }
    if (QuotesText(C, Scanner)) {
      TextQuote = C;
      R += C;
      ++i;
      continue;
    }
    // Example: with OldAlias t and NewAlias u, t.a + xt.b becomes u.a + xt.b, because x can
    // continue a name. The check i + N < size makes sure the point lies inside S.
    if (S.compare(i, N, OldAlias) == 0 && i + N < S.size() && S[i + N] == '.' &&
        (i == 0 || !ContinuesName(S[i - 1], Scanner))) {
      R.append(NewAlias);
      R += '.';
      // This skips the alias and its point, so the inserted NewAlias is never searched again.
      i += N + 1;
      if (Changed)
        *Changed = true;
      continue;
    }
    R += C;
    ++i;
  }
  return R;
}

bool IsEnclosedIn(std::string_view S, std::string_view Prefix, std::string_view Postfix) {
  if (Prefix.empty() && Postfix.empty())
    return true;
  if (S.size() < Prefix.size() + Postfix.size() || S.substr(0, Prefix.size()) != Prefix ||
      S.substr(S.size() - Postfix.size()) != Postfix)
    return false;
  // Balance is checked only for the pair ( and ). Any other prefix and postfix match by their ends
  // alone.
  if (Prefix != "(" || Postfix != ")")
    return true;
  // The bracket that opens S must be the one that closes it: (1) + (2) is
  // not enclosed.
  int Depth = 0;
  char Quote = 0;
  for (std::size_t i = 0; i < S.size(); ++i) {
    const char C = S[i];
    if (Quote) {
      if (C == Quote)
        Quote = 0;
      continue;
    }
    // Here the quote characters are fixed at single quote, double quote and backquote, and no
    // scanner is consulted.
    if (C == '\'' || C == '"' || C == '`')
      Quote = C;
    else if (C == '(')
      ++Depth;
    else if (C == ')' && --Depth == 0)
      return i == S.size() - 1;
  }
  // The depth never returned to zero, for example in ((a).
  return false;
}

std::string QualifiedFieldName(const std::string& Alias, const std::string& Column,
                               const TVXSQLScanner* Scanner) {
  if (!Scanner)
    return Alias.empty() ? Column : Alias + "." + Column;
  const bool Quoting = Scanner->GetQuoteIdentifiers();
  const auto Part = [&](const std::string& P) {
    // Only a part that holds a point is quoted whole, so it is not read as two qualified parts.
    return Quoting && P.find('.') != std::string::npos ? Scanner->QuoteIdent(P) : P;
  };
  const std::string Joined = Alias.empty() ? Part(Column) : Part(Alias) + "." + Part(Column);
  return Scanner->ProcessName(Joined);
}

}  // namespace Vexar
