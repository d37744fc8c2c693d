#include "parser/sqlstyle.h"

#include <algorithm>

#include "parser/scanner.h"
#include "parser/scriptformat.h"
#include "parser/scriptwriter.h"

namespace Vexar {

using ScriptWriter::IsExactly;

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

namespace {

// Whether S ends in the extension ".db" or ".dbf", in any case: the name of
// a file-based table. A ".db" inside a name («sales.dbt», «archive.dbo.t»)
// separates a schema from a table and must not join them into one name.
bool NamesTableFile(std::string_view S) {
  auto Lower = [](char C) { return C >= 'A' && C <= 'Z' ? static_cast<char>(C + 32) : C; };
  size_t N = S.size();
  if (N > 0 && Lower(S[N - 1]) == 'f')
    --N;
  return N >= 4 && S[N - 3] == '.' && Lower(S[N - 2]) == 'd' && Lower(S[N - 1]) == 'b';
}

}  // namespace

// A file-based table name (customer.db) is one identifier, not a qualified
// name: it is quoted whole, its own quote characters escaped, unless it
// already stands between identifier quotes (as it does when read back).
void TVXSQLStyle::AppendName(std::string& Out, std::string_view S) const {
  const TVXSQLScanner* Scanner = FScanner;
  // GetQuoteIdentifiers, without its virtual call for a scanner of the
  // library's own class.
  const bool Exact = IsExactly<TVXSQLScanner>(*Scanner);
  const bool Quoting = Exact ? Scanner->QuoteIdentifiers() : Scanner->GetQuoteIdentifiers();
  if (Exact && !Quoting) {
    Out.append(S);  // names are written as given
    return;
  }
  if (Exact) {
    // A name without a point or a quote, most names, is one identifier in
    // the class's double quotes, whichever way the steps below go.
    bool Plain = !S.empty();
    for (size_t I = 0; I < S.size() && Plain; ++I)
      Plain = S[I] != '.' && S[I] != '"';
    if (Plain) {
      const size_t Start = Out.size();
      Out.append(S.size() + 2, '"');
      S.copy(Out.data() + Start + 1, S.size());
      return;
    }
  }
  // A name with a quoted part next to a point is a qualified name whose
  // parts are quoted already, no file name.
  const char Q = Scanner->GetIdentQuote();
  // A plain loop: names are too short for a search call.
  bool Parts = !S.empty() && S.front() == Q;
  for (size_t I = 1; I < S.size() && !Parts; ++I)
    Parts = (S[I - 1] == Q && S[I] == '.') || (S[I - 1] == '.' && S[I] == Q);
  if (Quoting && NamesTableFile(S) && !Parts && Scanner->NeedQuotes(S))
    Out += Scanner->QuoteIdent(S);
  else
    ScriptWriter::AppendScannerName(Out, *Scanner, S);
}

void TVXSQLStyle::AppendIdent(std::string& Out, std::string_view S, bool Quoted) const {
  if (!Quoted) {
    AppendName(Out, S);
    return;
  }
  const TVXSQLScanner* Scanner = FScanner;
  const char Q = Scanner->GetIdentQuote();
  // A dialect without quoted names writes the name its own way.
  if (!Scanner->IsIdentQuote(Q)) {
    AppendName(Out, S);
    return;
  }
  // A name holding the quote character is never a plain word; otherwise,
  // with quoting on the dialect's rule decides, and with it off the name is
  // quoted when it would not read back as itself.
  auto HasSmallLetters = [&] {
    for (char C : S)
      if (C >= 'a' && C <= 'z')
        return true;
    return false;
  };
  // A character that ends a word (a delimiter such as "-", a blank, a
  // quote, a line break) splits the name when it is read back bare.
  auto EndsAWord = [&] {
    for (char C : S)
      if (Scanner->IsDelim(C) || Scanner->IsSpace(C) || Scanner->IsQuote(C) ||
          Scanner->IsIdentQuote(C) || C == '\n' || C == '\r')
        return true;
    return false;
  };
  const bool Quote =
      S.find(Q) != std::string_view::npos || EndsAWord() ||
      (Scanner->GetQuoteIdentifiers()
           ? Scanner->NeedQuotes(S)
           : NeedsQuotesToRead(S) || (Scanner->FoldsUnquotedNames() && HasSmallLetters()));
  if (Quote)
    Out += Scanner->QuoteIdent(S);
  else
    Out.append(S);
}

void TVXSQLStyle::AppendQualifier(std::string& Out, std::string_view Q, bool Quoted) const {
  if (Quoted || Q.find('.') == std::string_view::npos) {
    AppendIdent(Out, Q, Quoted);
    return;
  }
  // A file-based table qualifies its columns by its whole name, written as
  // the FROM clause writes it.
  if (NamesTableFile(Q)) {
    AppendName(Out, Q);
    return;
  }
  const char IQ = FScanner->GetIdentQuote();
  size_t I = 0;
  while (I <= Q.size()) {
    size_t End = I;
    if (End < Q.size() && Q[End] == IQ) {
      // A quoted part, up to its closing quote (doubled quotes inside).
      ++End;
      while (End < Q.size() && !(Q[End] == IQ && (End + 1 == Q.size() || Q[End + 1] != IQ)))
        End += Q[End] == IQ ? 2 : 1;
      End = std::min(End + 1, Q.size());
      while (End < Q.size() && Q[End] != '.')
        ++End;
      Out.append(Q.substr(I, End - I));
    } else {
      while (End < Q.size() && Q[End] != '.')
        ++End;
      AppendName(Out, Q.substr(I, End - I));
    }
    if (End >= Q.size())
      break;
    Out += '.';
    I = End + 1;
  }
}

void TVXSQLStyle::AppendString(std::string& Out, std::string_view Value) const {
  // The scanner's QuoteString, without its virtual call and its temporary
  // string for a scanner of the library's own class.
  if (IsExactly<TVXSQLScanner>(*FScanner))
    ScriptWriter::AppendEnclosed(Out, Value, FScanner->GetStringQuote());
  else
    Out += FScanner->QuoteString(Value);
}

void TVXSQLStyle::AppendListName(std::string& Out, std::string_view S) const {
  ScriptWriter::AppendScannerName(Out, *FScanner, S);
}

bool TVXSQLStyle::ReadsAsPlainName(std::string_view Text) const {
  const TVXSQLScanner* S = FScanner;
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
