// The writer's names and strings: how the scanner quotes a name
// (TVXSQLScanner::ProcessName), and the style's rules for the names and
// string literals of a statement (TVXSQLStyle), which every other writer
// goes through.
#include "parser/scriptwriter.h"

#include <algorithm>
#include <string>
#include <string_view>

#include "parser/scanner.h"
#include "parser/sqlstyle.h"

namespace Vexar {

namespace {

// Whether Scanner is of the library's own class TVXSQLScanner. The writers
// then follow its rules for names and strings here, without its virtual
// calls and the strings they return; a scanner of any other class (a
// dialect's) is asked through its virtual methods, which it may override.
bool IsOwnScanner(const TVXSQLScanner& Scanner) {
  return ScriptWriter::IsExactly<TVXSQLScanner>(Scanner);
}

// Length of the well-formed quoted part at the start of T: T starts with Q,
// every Q inside is doubled, and the closing Q is followed by a point or by the
// end of T. 0 when T does not start with such a part.
size_t QuotedPartLength(std::string_view T, char Q) {
  if (T.empty() || T[0] != Q)
    return 0;
  for (size_t I = 1; I < T.size(); ++I) {
    if (T[I] != Q)
      continue;
    if (I + 1 < T.size() && T[I + 1] == Q) {
      ++I;  // a doubled quote stands for one quote of the name
      continue;
    }
    return (I + 1 == T.size() || T[I + 1] == '.') ? I + 1 : 0;
  }
  return 0;  // never closed
}

// Appends one part of a name: as it stands when NeedQuotes lets it, else as
// QuoteIdent writes it. Exact tells that the scanner is of class
// TVXSQLScanner itself, whose QuoteIdent encloses the part in its
// identifier quote.
void AppendNamePart(std::string& Out, const TVXSQLScanner& Scanner, std::string_view Part,
                    bool Exact) {
  if (!Scanner.NeedQuotes(Part))
    Out.append(Part);
  else if (Exact)
    ScriptWriter::AppendEnclosed(Out, Part, Scanner.GetIdentQuote());
  else
    Out += Scanner.QuoteIdent(Part);
}

// Quotes a possibly dotted name (table, alias, field) for the generated SQL,
// appending it to Out; with QuoteIdentifiers off the name is written as given.
//
// The name is split at points; a part that is already a well-formed quoted
// identifier (QuoteIdent's form, followed by a point or the end) is kept as it
// is. When no part is quoted, everything before the last point is quoted as
// one identifier and the last part as another («s.t.f» gives "s.t"."f"). Once
// a quoted part has been met, every unquoted part is quoted on its own, and
// unquoted text before it is quoted as one, so no part is ever left
// unquoted. Quoting doubles the quotes inside (QuoteIdent), so a name cannot
// close its quotes early.
void WriteProcessedName(std::string& Out, const TVXSQLScanner& Scanner, std::string_view S,
                        bool Exact) {
  if (!Scanner.GetQuoteIdentifiers()) {
    Out.append(S);
    return;
  }
  const char Q = Scanner.GetIdentQuote();
  const size_t Start = Out.size();  // the name written so far starts there
  bool NoQuotedPart = true;         // the name written so far is still unquoted text
  auto AppendPoint = [&] {
    if (Out.size() > Start && Out.back() != '.')
      Out += '.';
  };
  auto QuoteWritten = [&] {  // what was written becomes one quoted part
    const std::string Written = Out.substr(Start);
    Out.resize(Start);
    AppendNamePart(Out, Scanner, Written, Exact);
  };
  std::string_view T = S;  // the text still to write
  for (;;) {
    size_t Point = 0;  // a plain loop: names are too short for a search call
    while (Point < T.size() && T[Point] != '.')
      ++Point;
    if (Point == T.size() || Point == 0)
      break;
    if (const size_t Length = QuotedPartLength(T, Q)) {
      if (NoQuotedPart && Out.size() > Start)
        QuoteWritten();
      AppendPoint();
      Out.append(T.substr(0, Length));
      NoQuotedPart = false;
      T.remove_prefix(Length < T.size() ? Length + 1 : Length);  // the part and its point
    } else {
      AppendPoint();
      const std::string_view Part = T.substr(0, Point);
      if (NoQuotedPart)
        Out.append(Part);
      else
        AppendNamePart(Out, Scanner, Part, Exact);
      T.remove_prefix(Point + 1);
    }
  }
  if (Out.size() > Start && NoQuotedPart)
    QuoteWritten();
  if (!T.empty()) {
    AppendPoint();
    AppendNamePart(Out, Scanner, T, Exact);
  }
}

// Whether S is a name whose quoting needs none of the cases above: no quote
// character, no empty part (no point at either end, no two in a row).
bool IsPlainDottedName(std::string_view S, char Q) {
  if (S.empty() || S.front() == '.' || S.back() == '.')
    return false;
  for (size_t I = 0; I < S.size(); ++I) {
    if (S[I] == Q || (S[I] == '.' && S[I + 1] == '.'))
      return false;
  }
  return true;
}

// AppendProcessedName for such a name, in the generic dialect: everything
// before the last point is one quoted identifier, the last part another.
// No part holds Q, so the text grows once, filled with Q, and the parts are
// copied in between the quotes.
void AppendPlainDottedName(std::string& Out, std::string_view S, char Q) {
  const size_t Point = S.rfind('.');
  const size_t Start = Out.size();
  if (Point == std::string_view::npos) {
    Out.append(S.size() + 2, Q);
    S.copy(Out.data() + Start + 1, S.size());
    return;
  }
  Out.append(S.size() + 4, Q);  // Q before Q.Q last Q
  char* D = Out.data() + Start + 1;
  S.copy(D, Point);
  D[Point + 1] = '.';
  S.copy(D + Point + 3, S.size() - Point - 1, Point + 1);
}

// Whether S is made only of well-formed quoted identifiers joined by single
// points, as AppendProcessedName writes a name: it then writes S as it
// stands. Written names come back this way when they are written again.
bool IsQuotedDottedName(std::string_view S, char Q) {
  for (;;) {
    const size_t Length = QuotedPartLength(S, Q);
    if (Length == 0)
      return false;
    if (Length == S.size())
      return true;
    S.remove_prefix(Length + 1);  // the part and its point; a point at the end is no part
  }
}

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

// ---------------------------------------------------------------------------
// The scanner's quoting of names

// The body of TVXSQLScanner::ProcessName.
void ScriptWriter::AppendProcessedName(std::string& Out, const TVXSQLScanner& Scanner,
                                       std::string_view S) {
  WriteProcessedName(Out, Scanner, S, IsOwnScanner(Scanner));
}

// The writers call ProcessName for every name they write: a scanner of the
// library's own class is served without its virtual call and its temporary
// string, any other through ProcessName, which a dialect may override.
void ScriptWriter::AppendScannerName(std::string& Out, const TVXSQLScanner& Scanner,
                                     std::string_view S) {
  if (!IsOwnScanner(Scanner))
    Out += Scanner.ProcessName(S);
  else if (!Scanner.QuoteIdentifiers())  // what GetQuoteIdentifiers returns in this class
    Out.append(S);
  else if (IsPlainDottedName(S, '"'))
    AppendPlainDottedName(Out, S, '"');
  else if (IsQuotedDottedName(S, '"'))
    Out.append(S);
  else
    WriteProcessedName(Out, Scanner, S, true);
}

// ---------------------------------------------------------------------------
// The style's names and strings

// A file-based table name (customer.db) is one identifier, not a qualified
// name: it is quoted whole, its own quote characters escaped, unless it
// already stands between identifier quotes (as it does when read back).
void TVXSQLStyle::AppendName(std::string& Out, std::string_view S) const {
  const TVXSQLScanner* Scanner = FScanner;
  // GetQuoteIdentifiers, without its virtual call for a scanner of the
  // library's own class.
  const bool Exact = IsOwnScanner(*Scanner);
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
  // A dialect without quoted names writes the name its own way.
  if (!Scanner->IsIdentQuote(Scanner->GetIdentQuote())) {
    AppendName(Out, S);
    return;
  }
  if (QuotesName(S, Scanner->GetQuoteIdentifiers()))
    Out += Scanner->QuoteIdent(S);
  else
    Out.append(S);
}

void TVXSQLStyle::AppendReadableName(std::string& Out, std::string_view S, bool Quoted) const {
  const TVXSQLScanner* Scanner = FScanner;
  if (Quoted && Scanner->IsIdentQuote(Scanner->GetIdentQuote()) && QuotesName(S, false))
    Out += Scanner->QuoteIdent(S);
  else
    Out.append(S);
}

bool TVXSQLStyle::QuotesName(std::string_view S, bool ByRule) const {
  const TVXSQLScanner* Scanner = FScanner;
  const char Q = Scanner->GetIdentQuote();
  // A name holding the quote character is never a plain word; otherwise,
  // by rule the dialect's rule decides, and without it the name is quoted
  // when it would not read back as itself.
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
  return S.find(Q) != std::string_view::npos || EndsAWord() ||
         (ByRule ? Scanner->NeedQuotes(S)
                 : NeedsQuotesToRead(S) || (Scanner->FoldsUnquotedNames() && HasSmallLetters()));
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
  if (IsOwnScanner(*FScanner))
    ScriptWriter::AppendEnclosed(Out, Value, FScanner->GetStringQuote());
  else
    Out += FScanner->QuoteString(Value);
}

void TVXSQLStyle::AppendListName(std::string& Out, std::string_view S) const {
  ScriptWriter::AppendScannerName(Out, *FScanner, S);
}

}  // namespace Vexar
