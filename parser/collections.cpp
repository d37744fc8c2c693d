#include "parser/collections.h"

#include <algorithm>

#include "parser/scanner.h"
#include "parser/scriptwriter.h"
#include "parser/selectparser.h"

namespace Vexar {

void TVXCollectionItem::SetParser(TVXSelectParser* Value) {
  FParser = Value;
}

void TVXCollectionItem::Assign(const TPersistent* Source) {
  if (const auto* Item = dynamic_cast<const TVXCollectionItem*>(Source)) {
    FParser = Item->FParser;
    return;
  }
  TCollectionItem::Assign(Source);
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
void ScriptWriter::AppendItemName(std::string& Out, const TVXSelectParser* Parser,
                                  std::string_view S) {
  if (!Parser) {
    Out.append(S);
    return;
  }
  const TVXSQLScanner* Scanner = Parser->Scanner();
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
    AppendScannerName(Out, *Scanner, S);
}

void ScriptWriter::AppendIdent(std::string& Out, const TVXSelectParser* Parser, std::string_view S,
                               bool Quoted) {
  if (!Quoted || !Parser) {
    AppendItemName(Out, Parser, S);
    return;
  }
  const TVXSQLScanner* Scanner = Parser->Scanner();
  const char Q = Scanner->GetIdentQuote();
  // A dialect without quoted names writes the name its own way.
  if (!Scanner->IsIdentQuote(Q)) {
    AppendItemName(Out, Parser, S);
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
           : Parser->NeedsQuotesToRead(S) || (Scanner->FoldsUnquotedNames() && HasSmallLetters()));
  if (Quote)
    Out += Scanner->QuoteIdent(S);
  else
    Out.append(S);
}

void ScriptWriter::AppendQualifier(std::string& Out, const TVXSelectParser* Parser,
                                   std::string_view Q, bool Quoted) {
  if (Quoted || !Parser || Q.find('.') == std::string_view::npos) {
    AppendIdent(Out, Parser, Q, Quoted);
    return;
  }
  // A file-based table qualifies its columns by its whole name, written as
  // the FROM clause writes it.
  if (NamesTableFile(Q)) {
    AppendItemName(Out, Parser, Q);
    return;
  }
  const char IQ = Parser->Scanner()->GetIdentQuote();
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
      AppendItemName(Out, Parser, Q.substr(I, End - I));
    }
    if (End >= Q.size())
      break;
    Out += '.';
    I = End + 1;
  }
}

std::string TVXCollectionItem::ProcessName(std::string_view S) const {
  std::string R;
  ScriptWriter::AppendItemName(R, FParser, S);
  return R;
}

std::string TVXCollectionItem::ProcessKeyword(std::string_view S) const {
  return FParser ? FParser->ProcessKeyword(S) : std::string(S);
}

std::string TVXCollectionItem::ProcessFunction(std::string_view S) const {
  return FParser ? FParser->ProcessFunction(S) : std::string(S);
}

void TVXCollection::SetParser(TVXSelectParser* Value) {
  if (FParser == Value)
    return;
  FParser = Value;
  for (int i = 0; i < Count(); ++i)
    Items(i)->SetParser(Value);
}

TVXCollectionItem* TVXCollection::Add() {
  auto* Item = static_cast<TVXCollectionItem*>(TCollection::Add());
  Item->SetParser(FParser);
  return Item;
}

TVXCollectionItem* TVXCollection::Insert(int Index) {
  auto* Item = static_cast<TVXCollectionItem*>(TCollection::Insert(Index));
  Item->SetParser(FParser);
  return Item;
}

std::string TVXStringList::ProcessName(std::string_view S) const {
  return FParser ? FParser->Scanner()->ProcessName(S) : std::string(S);
}

}  // namespace Vexar
