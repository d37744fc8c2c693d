// The whole statement around the first SELECT, which the model holds:
//
//   statement := [WITH [RECURSIVE] table {"," table}] select {compound select} [limits]
//   table     := name ["(" column {"," column} ")"] AS "(" statement ")"
//   compound  := UNION [ALL | DISTINCT] | INTERSECT | EXCEPT
//   limits    := LIMIT value [OFFSET value | "," value]
//              | [OFFSET value ROW[S]] [FETCH FIRST | NEXT value ROW[S] ONLY]
//
// The WITH clause's statements and every SELECT after the first are read by
// a parser of the same dialect and settings and kept as the text it writes:
// the component edits the first SELECT, and the rest is written back as
// read. The ORDER BY and the limits after the last compound part belong to
// that part's text, so they stay where they apply to the whole.
#include "parser/scriptwriter.h"
#include "parser/selectparser.h"
#include "platform/strutils.h"

namespace Vexar {

namespace {

// Text ending in a line break.
void EndLine(std::string& Text) {
  if (!Text.empty() && Text.back() != '\n')
    Text += "\r\n";
}

}  // namespace

bool TVXSelectParser::IsCompoundWord(const TVXParseToken& T) const {
  if (T.Quoted || T.Kind == tkEnd)
    return false;
  return IsWordText(T.Text, wdUnion) || IsWordText(T.Text, wdIntersect) ||
         IsWordText(T.Text, wdExcept);
}

bool TVXSelectParser::IsAppendixWord(const TVXParseToken& T) const {
  if (T.Quoted || T.Kind == tkEnd)
    return false;
  return IsCompoundWord(T) || IsWordText(T.Text, wdLimit) || IsWordText(T.Text, wdOffset) ||
         IsWordText(T.Text, wdFetch);
}

size_t TVXSelectParser::SourceOffset(int Index) const {
  const TVXParseToken& T = TokenAt(Index);
  const std::string_view Source = FTokenText;
  const char* Begin = Source.data();
  if (T.Text.data() >= Begin && T.Text.data() <= Begin + Source.size() && !T.Quoted)
    return static_cast<size_t>(T.Text.data() - Begin);
  // A token the scanner copied: its line and column.
  size_t At = 0;
  for (int Line = 1; Line < T.LineNo && At < Source.size(); ++Line) {
    const size_t Feed = Source.find('\n', At);
    At = Feed == std::string::npos ? Source.size() : Feed + 1;
  }
  At += static_cast<size_t>(T.Column > 1 ? T.Column - 1 : 0);
  return At < Source.size() ? At : Source.size();
}

bool TVXSelectParser::ParseWith() {
  std::string Text;
  ScriptWriter::AppendKeyword(Text, Style(), "WITH");
  NextToken();
  if (IsWord(CurToken(), wdRecursive)) {
    Text += ' ';
    ScriptWriter::AppendKeyword(Text, Style(), "RECURSIVE");
    NextToken();
  }
  for (bool First = true;; First = false) {
    Text += First ? " " : ",\r\n  ";
    const TVXParseToken& Name = CurToken();
    if (!IsNameToken(Name) || IsWord(Name, wdAs)) {
      Fail();
      return false;
    }
    bool Quoted = false;
    ScriptWriter::AppendIdent(Text, Style(), BareName(Name, Quoted), Quoted);
    NextToken();
    if (IsSymbol(CurToken(), "(")) {
      // The names of the table's columns.
      Text += " (";
      do {
        NextToken();
        const TVXParseToken& C = CurToken();
        if (!IsQualifiedPart(FTokenIndex) || (C.Quoted && C.Text.empty())) {
          Fail();
          return false;
        }
        if (Text.back() != '(')
          Text += ", ";
        ScriptWriter::AppendIdent(Text, Style(), BareName(C, Quoted), Quoted);
        NextToken();
      } while (IsSymbol(CurToken(), ","));
      if (!IsSymbol(CurToken(), ")")) {
        Fail();
        return false;
      }
      Text += ')';
      NextToken();
    }
    if (!IsWord(CurToken(), wdAs)) {
      Fail();
      return false;
    }
    Text += ' ';
    ScriptWriter::AppendKeyword(Text, Style(), "AS");
    NextToken();
    // [NOT] MATERIALIZED, where an engine takes it.
    if (IsWord(CurToken(), wdNot) && IsWord(PeekToken(), wdMaterialized)) {
      Text += ' ';
      ScriptWriter::AppendKeyword(Text, Style(), "NOT");
      NextToken();
    }
    if (IsWord(CurToken(), wdMaterialized)) {
      Text += ' ';
      ScriptWriter::AppendKeyword(Text, Style(), "MATERIALIZED");
      NextToken();
    }
    if (!OpensQuery(FTokenIndex)) {
      Fail();
      return false;
    }
    auto Query = ParseQuery();
    if (!Query)
      return false;
    Text += " (";
    Text += Query->Text;
    Text += ')';
    if (!IsSymbol(CurToken(), ","))
      break;
    NextToken();
  }
  EndLine(Text);
  FWithText = std::move(Text);
  return true;
}

void TVXSelectParser::DoParseValues() {
  std::string Text;
  ScriptWriter::AppendKeyword(Text, Style(), WordText(wdValues));
  NextToken();
  for (bool First = true;; First = false) {
    Text += First ? "\r\n  (" : ",\r\n  (";
    if (!IsSymbol(CurToken(), "(")) {
      Fail();
      return;
    }
    NextToken();
    for (;;) {
      auto V = ParseValue();
      if (!V)
        return;
      AppendExpression(Text, *V);
      if (IsSymbol(CurToken(), ")"))
        break;
      if (!IsSymbol(CurToken(), ",")) {
        Fail();
        return;
      }
      Text += ", ";
      NextToken();
    }
    Text += ')';
    NextToken();
    if (!IsSymbol(CurToken(), ","))
      break;
    NextToken();
  }
  EndLine(Text);
  FValuesText = std::move(Text);
  if (IsCompoundWord(CurToken()) && FFirstClose < 0) {
    DoParseCompound();
    return;
  }
  // In parentheses the statement ends at their close, and what follows
  // them is read as after any first query in parentheses.
  if (FFirstClose < 0) {
    std::string Tail;
    if (!TakeStatementTail(Tail))
      return;
    FCompoundText = std::move(Tail);
  }
  if (CurToken().Kind != tkEnd) {
    Fail();
    return;
  }
  FState = ssEnd;
}

void TVXSelectParser::DoParseAfterFirstQuery() {
  const int Close = FFirstClose;
  FFirstClose = -1;
  FTokens[Close].Kind = FFirstCloseKind;
  // The first query ended where its parenthesis closes, not before.
  if (FTokenIndex != Close) {
    FState = ssError;
    return;
  }
  SetTokenIndex(Close + 1);
  if (IsCompoundWord(CurToken())) {
    DoParseCompound();
    return;
  }
  std::string Tail;
  if (!TakeStatementTail(Tail))
    return;
  FCompoundText = std::move(Tail);
  FState = ssEnd;
}

bool TVXSelectParser::TakeStatementTail(std::string& Text) {
  int End = FTokenIndex;
  if (TokenAt(End).Kind == tkEnd)
    return true;
  if (!IsWord(TokenAt(End), wdOrder) && !IsWord(TokenAt(End), wdLimit)) {
    Fail();
    return false;
  }
  while (TokenAt(End).Kind != tkEnd) {
    if (IsCompoundWord(TokenAt(End))) {
      FailAt(End);
      return false;
    }
    ++End;
  }
  const TVXParseToken& Last = TokenAt(End);
  const size_t From = SourceOffset(FTokenIndex);
  size_t To = FTokenText.size();
  if (Last.Text == ";" && !Last.Quoted)
    To = SourceOffset(End);
  if (FUnterminated >= 0 && End >= FUnterminated) {
    FailAt(FUnterminated);
    return false;
  }
  std::string_view Kept = FTokenText.substr(From, To > From ? To - From : 0);
  while (!Kept.empty() &&
         (Kept.back() == ' ' || Kept.back() == '\t' || Kept.back() == '\r' || Kept.back() == '\n'))
    Kept.remove_suffix(1);
  Text += Kept;
  EndLine(Text);
  SetTokenIndex(End);
  return true;
}

void TVXSelectParser::DoParseCompound() {
  std::string Text;
  // One parser reads every part in turn; the parts stand side by side, not
  // inside each other.
  std::unique_ptr<TVXSelectParser> P;
  // A compound inside a first query in parentheses would end there; it is
  // not read.
  if (FFirstClose >= 0) {
    Fail();
    return;
  }
  while (IsCompoundWord(CurToken())) {
    std::string Words = UpperCase(CurToken().Text);
    NextToken();
    if (IsWord(CurToken(), wdAll) || IsWord(CurToken(), wdDistinct)) {
      Words += ' ';
      Words += UpperCase(CurToken().Text);
      NextToken();
    }
    // A part in parentheses reaches to its closing parenthesis; the ORDER
    // BY and limits of the whole statement may follow the last one.
    if (OpensQuery(FTokenIndex)) {
      const int Open = FTokenIndex, Close = MatchingParen(Open);
      if (Close < 0) {
        FailAt(static_cast<int>(FTokens.size()) - 1);
        return;
      }
      if (!P) {
        P = CreateNested();
        P->FBaseDepth = FDepth;
      }
      // The part's text starts after its parenthesis; it is read from its
      // tokens.
      const TVXParseToken& O = FTokens[Open];
      std::string Written;
      try {
        P->SetNestedExpression(*this, Open + 1, Close, SourceOffset(Open) + 1, O.LineNo, O.Column);
        Written = P->GetExpression();
      } catch (const EVXParserError& E) {
        FailAt(NestedErrorIndex(E, Open + 1, Close, O.LineNo, O.Column, Close));
        return;
      }
      while (!Written.empty() && (Written.back() == '\n' || Written.back() == '\r'))
        Written.pop_back();
      ScriptWriter::AppendKeyword(Text, Style(), Words);
      Text += "\r\n(";
      Text += Written;
      Text += ')';
      EndLine(Text);
      SetTokenIndex(Close + 1);
      if (!IsCompoundWord(CurToken()) && !TakeStatementTail(Text))
        return;
      continue;
    }
    // The part reaches to the next compound word outside parentheses, or
    // to the end of the statement.
    const int Start = FTokenIndex;
    if (!IsWord(CurToken(), wdSelect) &&
        !(IsWord(CurToken(), wdValues) && ReadsValuesStatements())) {
      Fail();
      return;
    }
    int End = Start;
    while (TokenAt(End).Kind != tkEnd && !IsCompoundWord(TokenAt(End))) {
      if (IsSymbol(TokenAt(End), "(") && MatchingParen(End) > End)
        End = MatchingParen(End);
      ++End;
    }
    const TVXParseToken& Last = TokenAt(End);
    const size_t From = SourceOffset(Start);
    size_t To = FTokenText.size();
    if (Last.Kind != tkEnd || (Last.Text == ";" && !Last.Quoted))
      To = SourceOffset(End);
    if (FUnterminated >= 0 && End >= FUnterminated)
      To = FTokenText.size();
    if (!P) {
      P = CreateNested();
      P->FBaseDepth = FDepth;
    }
    std::string Written;
    try {
      // A part that runs into quoted text that never ends is read from its
      // text, which reports that; any other is read from its tokens.
      if (FUnterminated >= 0 && End >= FUnterminated)
        P->SetExpression(std::string(FTokenText.substr(From, To > From ? To - From : 0)));
      else
        P->SetNestedExpression(*this, Start, End, From, FTokens[Start].LineNo,
                               FTokens[Start].Column - 1);
      Written = P->GetExpression();
    } catch (const EVXParserError& E) {
      FailAt(
          NestedErrorIndex(E, Start, End, FTokens[Start].LineNo, FTokens[Start].Column - 1, End));
      return;
    }
    if (Written.empty()) {
      FailAt(Start);
      return;
    }
    ScriptWriter::AppendKeyword(Text, Style(), Words);
    Text += "\r\n";
    Text += Written;
    EndLine(Text);
    SetTokenIndex(End);
  }
  if (CurToken().Kind != tkEnd) {
    Fail();
    return;
  }
  FCompoundText = std::move(Text);
  FState = ssEnd;
}

// The generic limits: LIMIT n [OFFSET m], LIMIT m, n, and the standard
// OFFSET n ROWS and FETCH FIRST n ROWS ONLY; the statement ends with them.
// The values are expressions, as the engines take them.
void TVXSelectParser::DoParseAppendix() {
  std::string Text;
  auto Value = [&]() {
    NextToken();
    auto N = ParseArithmetic(false);
    if (!N)
      return false;
    Text += ' ';
    Text += RenderExpression(*N);
    return true;
  };
  auto Word = [&](TVXWord W) {
    if (!Text.empty())
      Text += ' ';
    ScriptWriter::AppendKeyword(Text, Style(), WordText(W));
  };
  // ROW or ROWS after a value.
  auto Rows = [&]() {
    if (!IsWord(CurToken(), wdRow) && !IsWord(CurToken(), wdRows)) {
      Fail();
      return false;
    }
    Word(wdRows);
    NextToken();
    return true;
  };
  if (IsWord(CurToken(), wdLimit)) {
    Word(wdLimit);
    if (!Value())
      return;
    if (IsSymbol(CurToken(), ",")) {
      Text += ',';
      if (!Value())
        return;
    } else if (IsWord(CurToken(), wdOffset)) {
      Word(wdOffset);
      if (!Value())
        return;
    }
  } else if (IsWord(CurToken(), wdOffset) || IsWord(CurToken(), wdFetch)) {
    if (IsWord(CurToken(), wdOffset)) {
      Word(wdOffset);
      if (!Value() || !Rows())
        return;
    }
    if (IsWord(CurToken(), wdFetch)) {
      Word(wdFetch);
      NextToken();
      if (!IsWord(CurToken(), wdFirst) && !IsWord(CurToken(), wdNext)) {
        Fail();
        return;
      }
      Word(wdFirst);
      if (!Value() || !Rows())
        return;
      if (!IsWord(CurToken(), wdOnly)) {
        Fail();
        return;
      }
      Word(wdOnly);
      NextToken();
    }
  } else {
    Fail();
    return;
  }
  if (CurToken().Kind != tkEnd) {
    Fail();
    return;
  }
  EndLine(Text);
  FLimitText = std::move(Text);
  FState = ssEnd;
}

std::string TVXSelectParser::WholeStatement(std::string Select) const {
  if (Select.empty())
    return Select;
  if (FWithText.empty() && FLimitText.empty() && FCompoundText.empty() && !FFirstParenthesised)
    return Select;
  // A WITH clause read inside the parentheses stands inside them.
  std::string R = FFirstParenthesised ? "(" : "";
  R += FWithText;
  R += Select;
  if (!FLimitText.empty()) {
    EndLine(R);
    R += FLimitText;
  }
  if (FFirstParenthesised) {
    while (!R.empty() && (R.back() == '\n' || R.back() == '\r'))
      R.pop_back();
    R += ")\r\n";
  }
  if (!FCompoundText.empty()) {
    EndLine(R);
    R += FCompoundText;
  }
  return R;
}

}  // namespace Vexar
