// The select list and the expression reader every clause uses.
//
// An expression is read into a small tree first:
//
//   expression := operand { operation operand }
//   operand    := ("-" | "+") operand | "(" expression ")" | number | string
//               | name ["." name]... ["." "*"] | function "(" [arguments] ")"
//   arguments  := "*" | expression { "," expression }
//
// and then stored as the model's nodes: a column, a literal or a call (with
// argument nodes) keeps its shape; anything with operations becomes one
// expression text with a blank between tokens, names quoted as the dialect
// quotes them and literals written as the dialect writes them.
#include <algorithm>
#include <functional>
#include <utility>

#include "parser/limits.h"
#include "parser/parsetree.h"
#include "parser/scriptwriter.h"
#include "parser/selectparser.h"
#include "platform/strutils.h"

namespace Vexar {

namespace {

// Whether the comma-separated list Words holds Word (ignoring case).
bool ListHas(const std::string& Words, std::string_view Word) {
  if (Words.size() == Word.size())  // one word, as the select list gives it
    return SameText(Words, Word);
  size_t Start = 0;
  while (Start <= Words.size()) {
    size_t End = Words.find(',', Start);
    if (End == std::string::npos)
      End = Words.size();
    std::string_view Item = std::string_view(Words).substr(Start, End - Start);
    while (!Item.empty() && static_cast<unsigned char>(Item.front()) <= ' ')
      Item.remove_prefix(1);
    while (!Item.empty() && static_cast<unsigned char>(Item.back()) <= ' ')
      Item.remove_suffix(1);
    if (SameText(Item, Word))
      return true;
    Start = End + 1;
  }
  return false;
}

// Whether the word W may start a form of its own where an operand stands:
// CASE, EXISTS, ANY, SOME, ALL, or the word of a typed literal (X, B, N,
// DATE, TIME, TIMESTAMP, INTERVAL). Told by length and first letters, so
// that the names of a statement, most operands, pass without a comparison.
bool MayStartForm(std::string_view W) {
  if (W.empty())
    return true;
  const char C = static_cast<char>(W[0] & ~0x20);  // a letter in upper case
  if (W.size() == 1)
    return C == 'X' || C == 'B' || C == 'N';
  const char D = static_cast<char>(W[1] & ~0x20);  // the second, likewise
  switch (W.size()) {
    case 3:  // ANY, ALL
      return C == 'A' && (D == 'N' || D == 'L');
    case 4:  // CASE, SOME, DATE, TIME
      return (C == 'C' && D == 'A') || (C == 'S' && D == 'O') || (C == 'D' && D == 'A') ||
             (C == 'T' && D == 'I');
    case 6:  // EXISTS
      return C == 'E' && D == 'X';
    case 8:  // INTERVAL
      return C == 'I' && D == 'N';
    case 9:  // TIMESTAMP
      return C == 'T' && D == 'I';
    default:
      return false;
  }
}

// Whether T may be the first word of a word operation: IS, NOT, GLOB, or a
// dialect's REGEXP, RLIKE, CONTAINING, STARTING or SIMILAR, told by length
// and first letter.
bool MayStartWordOperation(const TVXSQLScanner::TVXToken& T) {
  if (T.Quoted || T.Kind == tkEnd || T.Text.size() < 2 || T.Text.size() > 10)
    return false;
  const char C = UpperChar(T.Text[0]);
  return C == 'G' || C == 'N' || C == 'I' || C == 'R' || C == 'C' || C == 'S';
}

// Calls Visit for every qualified column or star of the tree, in reading
// order.
template <class F>
void ForEachQualified(const TVXExprNode& N, F&& Visit) {
  if ((N.Kind == TVXExprNode::ekIdent || N.Kind == TVXExprNode::ekStar) && !N.Quals.empty())
    Visit(N);
  for (const auto& K : N.Kids)
    ForEachQualified(*K, Visit);
  if (N.Cond)
    ForEachCondExpr(*N.Cond, [&](const TVXExprNode& E) { ForEachQualified(E, Visit); });
}

// Calls Visit for every column that stays a column node in the model (the
// expression itself, or arguments of calls, at any depth).
template <class F>
void ForEachColumn(const TVXExprNode& N, F&& Visit) {
  if (N.Kind == TVXExprNode::ekIdent) {
    Visit(N);
  } else if (N.Kind == TVXExprNode::ekCall && N.Ops.empty()) {
    for (const auto& K : N.Kids)
      ForEachColumn(*K, Visit);
  }
}

// The qualifier of a node: its one part, or the parts joined by points
// (TVXSelectParser::QualifierText).
std::string_view QualifierOf(const TVXSelectParser& P, const TVXExprNode& N, std::string& Buffer) {
  if (N.Quals.size() == 1)
    return N.Quals[0];
  Buffer = P.QualifierText(N);
  return Buffer;
}

}  // namespace

// ---------------------------------------------------------------------------
// Reading the tree

// COLLATE binds tighter than any operation: «a || b COLLATE NOCASE»
// collates b. The collation is a name, or a string where the dialect's
// engines take one.
TVXExprPtr TVXSelectParser::ParseCollations(TVXExprPtr N) {
  // Each collation is a level of the tree: a chain of them counts as deep
  // as it nests.
  int Levels = 0;
  struct TLevels {
    TVXSelectParser* Parser;
    int& Count;
    ~TLevels() {
      for (; Count > 0; --Count)
        Parser->LeaveLevel();
    }
  } Guard{this, Levels};
  while (N && IsWord(CurToken(), wdCollate) && N->Kind != TVXExprNode::ekStar) {
    if (!EnterLevel())
      return nullptr;
    ++Levels;
    const TVXParseToken& Name = PeekToken();
    // A keyword is no collation, but for MySQL's «binary».
    const bool Word = Name.Kind == tkIdent || Name.Kind == tkIdentString ||
                      Name.Kind == tkFunction || IsWord(Name, wdBinary) ||
                      (Name.Kind == tkString && Name.Quoted);
    if (!Word || (Name.Quoted && Name.Text.empty())) {
      FailAt(FTokenIndex + 1);
      return nullptr;
    }
    auto C = FNodes.NewExpr();
    C->Kind = TVXExprNode::ekCollate;
    C->TokenIndex = N->TokenIndex;
    if (!Name.Quoted)
      C->Text = Name.Text;
    else
      C->Text = Name.Kind == tkString ? Scanner()->QuoteString(Name.Text) : NameOf(Name);
    C->Kids.push_back(std::move(N));
    NextToken();
    NextToken();
    N = std::move(C);
  }
  return N;
}

TVXExprPtr TVXSelectParser::ParsePrimary(bool AllowStar) {
  if (!EnterLevel())
    return nullptr;
  TLevelGuard Guard{this};

  const int Start = FTokenIndex;
  const TVXParseToken& T = CurToken();
  // The node is made on the paths that fill it: a subquery, CASE, a typed
  // literal or a call makes its own.
  TVXExprPtr N;
  auto New = [&] {
    N = FNodes.NewExpr();
    N->TokenIndex = Start;
  };

  if (IsSymbol(T, "-") || IsSymbol(T, "+") || (IsSymbol(T, "~") && ReadsBitOperations())) {
    New();
    N->Kind = TVXExprNode::ekUnary;
    N->Text = T.Text;
    NextToken();
    // A sign binds looser than COLLATE, «~» tighter: «-a COLLATE x» is
    // «-(a COLLATE x)», «~a COLLATE x» is «(~a) COLLATE x».
    auto Operand = N->Text == "~" ? ParsePrimary(false) : ParseOperand(false);
    if (!Operand)
      return nullptr;
    // A signed number stays a number: «-1» is the literal -1.
    if (N->Text != "~" &&
        (Operand->Kind == TVXExprNode::ekInteger || Operand->Kind == TVXExprNode::ekFloat) &&
        !Operand->Text.empty() && Scanner()->IsDigit(Operand->Text[0])) {
      Operand->Text = N->Text + Operand->Text;
      Operand->TokenIndex = Start;
      return Operand;
    }
    N->Kids.push_back(std::move(Operand));
    return N;
  }
  if (IsSymbol(T, "(") && OpensQuery(FTokenIndex))
    return ParseQuery();
  if (IsSymbol(T, "(")) {
    New();
    NextToken();
    auto Inner = ParseValue();
    if (!Inner)
      return nullptr;
    N->Kind = TVXExprNode::ekParen;
    N->Kids.push_back(std::move(Inner));
    // «(a, b)»: a row value, where the engines read one.
    if (IsSymbol(CurToken(), ",") && ReadsRowValues()) {
      N->Kind = TVXExprNode::ekList;
      while (IsSymbol(CurToken(), ",")) {
        NextToken();
        auto Item = ParseValue();
        if (!Item)
          return nullptr;
        N->Kids.push_back(std::move(Item));
      }
    }
    if (!IsSymbol(CurToken(), ")")) {
      Fail();
      return nullptr;
    }
    NextToken();
    return N;
  }
  if (IsSymbol(T, "*")) {
    if (!AllowStar) {
      Fail();
      return nullptr;
    }
    New();
    N->Kind = TVXExprNode::ekStar;
    NextToken();
    return N;
  }
  // «?NNN», «@name», «$name»: the first character tells them from most
  // tokens without the call.
  if (!T.Quoted && T.Kind != tkEnd && T.Text.size() > 1 &&
      (T.Text[0] == '?' || T.Text[0] == '@' || T.Text[0] == '$') && IsParameterText(T.Text)) {
    New();
    N->Kind = TVXExprNode::ekWord;
    N->Text = T.Text;
    NextToken();
    return N;
  }
  // A plain name starts none of the forms below.
  if (!T.Quoted && T.Kind != tkEnd && (T.Kind != tkIdent || MayStartForm(T.Text))) {
    // Parameters: «?» and «:name».
    if (T.Text == "?") {
      New();
      N->Kind = TVXExprNode::ekWord;
      N->Text = "?";
      NextToken();
      return N;
    }
    if (IsSymbol(T, ":") && IsNameToken(PeekToken()) && !PeekToken().Quoted &&
        PeekToken().SpaceCount == 0) {
      New();
      N->Kind = TVXExprNode::ekWord;
      N->Text = ":" + std::string(PeekToken().Text);
      NextToken();
      NextToken();
      return N;
    }
    if (IsWord(T, wdCase))
      return ParseCase();
    // EXISTS (SELECT ...), and ANY, SOME or ALL (SELECT ...) after a comparison.
    if ((IsWord(T, wdExists) || IsWord(T, wdAny) || IsWord(T, wdSome) || IsWord(T, wdAll)) &&
        OpensQuery(FTokenIndex + 1)) {
      New();
      N->Kind = TVXExprNode::ekTyped;
      N->Text = UpperCase(T.Text);
      NextToken();
      auto Query = ParseQuery();
      if (!Query)
        return nullptr;
      N->Kids.push_back(std::move(Query));
      return N;
    }
    if (auto Typed = ParseTypedLiteral())
      return Typed;
    if (FState == ssError)
      return nullptr;
    // A keyword before "(" is a call (CAST, EXTRACT, SUBSTRING, TRIM and
    // the like), unless it introduces a query.
    if (T.Kind == tkKeyword && IsSymbol(PeekToken(), "(") && !IsWord(T, wdExists) &&
        !IsWord(T, wdSelect) && !IsWord(T, wdAny) && !IsWord(T, wdAll) && !IsWord(T, wdSome))
      return MaybeWindowed(ParseCall());
  }
  // NULL, TRUE, CURRENT_DATE and the like are values, whether the dialect
  // lists them as keywords, functions or not at all; quoted, or called, or
  // qualifying a name, they are names as any other word.
  if (!T.Quoted &&
      (T.Kind == tkKeyword || T.Kind == tkIdent || T.Kind == tkFunction ||
       T.Kind == tkIdentString) &&
      Scanner()->IsValueWord(T.Text) && !IsSymbol(PeekToken(), "(") &&
      !IsSymbol(PeekToken(), ".")) {
    New();
    N->Kind = TVXExprNode::ekWord;
    N->Text = T.Text;
    NextToken();
    return N;
  }
  switch (T.Kind) {
    case tkInteger:
    case tkFloat:
      New();
      N->Kind = T.Kind == tkInteger ? TVXExprNode::ekInteger : TVXExprNode::ekFloat;
      N->Text = T.Text;
      NextToken();
      return N;
    case tkString:
      // Quoted text right before a point qualifies a name: a dialect whose
      // double quotes make strings reads «"my table".a» as a column.
      if (T.Quoted && IsSymbol(PeekToken(), ".") && PeekToken().SpaceCount == 0)
        break;
      New();
      N->Kind = TVXExprNode::ekString;
      N->Text = T.Text;
      NextToken();
      return N;
    case tkFunction:
    case tkIdent:
    case tkIdentString:
      break;
    default:
      Fail();
      return nullptr;
  }

  // Empty quotes name no column.
  if (T.Quoted && T.Text.empty()) {
    Fail();
    return nullptr;
  }
  // A word followed by "(" is a call, whether or not the dialect lists the
  // function; a function name without "(" is a column of that name.
  if (IsSymbol(PeekToken(), "("))
    return MaybeWindowed(ParseCall());
  // The name read last is the node's text; the ones before it qualify it.
  New();
  N->Kind = TVXExprNode::ekIdent;
  AssignBareName(N->Text, T, N->TextQuoted);
  NextToken();
  // «t.a»: a point right after the name qualifies; «t . a» is no qualifier.
  while (IsSymbol(CurToken(), ".") && CurToken().SpaceCount == 0) {
    const TVXParseToken& After = PeekToken();
    if (IsQualifiedPart(FTokenIndex + 1)) {
      N->Quals.push_back(std::move(N->Text));
      N->QualsQuoted.push_back(N->TextQuoted);
      AssignBareName(N->Text, After, N->TextQuoted);
      NextToken();
      NextToken();
    } else if (IsSymbol(After, "*") && AllowStar) {
      NextToken();
      NextToken();
      N->Kind = TVXExprNode::ekStar;
      N->Quals.push_back(std::move(N->Text));
      N->QualsQuoted.push_back(N->TextQuoted);
      N->Text.clear();
      N->TextQuoted = false;
      return N;
    } else {
      FailAt(FTokenIndex + 1);
      return nullptr;
    }
  }
  return N;
}

TVXExprPtr TVXSelectParser::ParsePlainColumn() {
  // ParseValue and ParsePrimary each enter a level.
  if (FDepth + 1 >= MaxNestingDepth - 2)
    return nullptr;
  const int Start = FTokenIndex;
  const TVXParseToken& T = TokenAt(Start);
  // An unquoted plain word: no keyword, function, value word or start of a
  // form of its own, and no call.
  if (T.Kind != tkIdent || T.Quoted || IsWord(T, wdNot))
    return nullptr;
  int End = Start + 1;
  const TVXParseToken* After = &TokenAt(End);
  const bool Qualifier = IsSymbol(*After, ".") && After->SpaceCount == 0;
  // A one-letter word directly before a point qualifies a column: the
  // literals X'..', B'..' and N'..' go on with a string, never a point.
  if (MayStartForm(T.Text) && !(Qualifier && T.Text.size() == 1))
    return nullptr;
  if (Qualifier) {
    const TVXParseToken& Column = TokenAt(Start + 2);
    if (Column.Kind != tkIdent || Column.Quoted)
      return nullptr;
    End = Start + 3;
    After = &TokenAt(End);
    if (IsSymbol(*After, "."))
      return nullptr;
  } else if (IsSymbol(*After, "(") || Scanner()->IsValueWord(T.Text)) {
    return nullptr;
  }
  if (After->Kind != tkEnd && !IsSymbol(*After, ",") && !IsSymbol(*After, ")") &&
      !IsWord(*After, wdAs) && !IsWord(*After, wdFrom))
    return nullptr;
  auto N = FNodes.NewExpr();
  N->TokenIndex = Start;
  N->Kind = TVXExprNode::ekIdent;
  AssignBareName(N->Text, T, N->TextQuoted);
  if (End == Start + 3) {
    N->Quals.push_back(std::move(N->Text));
    N->QualsQuoted.push_back(N->TextQuoted);
    AssignBareName(N->Text, TokenAt(Start + 2), N->TextQuoted);
  }
  SetTokenIndex(End);
  return N;
}

// A call, on its name: "name (" ... ")". COUNT(*) holds a star argument.
// Besides arguments separated by commas a call reads the forms of SQL's own
// functions: a quantifier first (COUNT(DISTINCT a), TRIM(LEADING 'x' FROM
// a)), words between arguments (SUBSTRING(a FROM 2 FOR 3)), a type after AS
// (CAST(a AS INTEGER)) and EXTRACT's field (EXTRACT(YEAR FROM d)). Such a
// call keeps the words in Ops and is written as it was read.
TVXExprPtr TVXSelectParser::ParseCall() {
  if (!EnterLevel())
    return nullptr;
  TLevelGuard Guard{this};
  auto N = FNodes.NewExpr();
  N->Kind = TVXExprNode::ekCall;
  N->TokenIndex = FTokenIndex;
  N->Text = CurToken().Kind == tkFunction || CurToken().Kind == tkKeyword ? CurToken().Text
                                                                          : NameOf(CurToken());
  const bool Extract = IsWordText(N->Text, wdExtract);
  // DATEADD(1 DAY TO d), DATEDIFF(DAY FROM a TO b): a unit after the amount
  // or first, and TO between the values.
  const bool Units = ReadsDateUnits(N->Text);
  NextToken();  // "("
  NextToken();
  if (IsSymbol(CurToken(), ")")) {
    NextToken();
    return N;
  }
  if (IsSymbol(CurToken(), "*") && IsSymbol(PeekToken(), ")")) {
    auto Star = FNodes.NewExpr();
    Star->Kind = TVXExprNode::ekStar;
    Star->TokenIndex = FTokenIndex;
    N->Kids.push_back(std::move(Star));
    NextToken();
    NextToken();
    return N;
  }
  bool Special = false;
  std::string Before;  // the text before the next argument
  // In an ordered concatenation: the arguments read are ORDER BY entries,
  // or the SEPARATOR's value, the last argument.
  bool Sorting = false, Separated = false;
  static constexpr TVXWord Quantifiers[] = {wdDistinct, wdAll, wdLeading, wdTrailing, wdBoth};
  for (TVXWord Q : Quantifiers) {
    if (IsWord(CurToken(), Q)) {
      Before = WordText(Q);
      Special = true;
      NextToken();
      // TRIM(BOTH FROM a): the characters left out.
      if (Q != wdDistinct && Q != wdAll && IsWord(CurToken(), wdFrom)) {
        Before += " FROM";
        NextToken();
      }
      break;
    }
  }
  for (;;) {
    TVXExprPtr Argument;
    const TVXParseToken& A = CurToken();
    if (Before == WordText(wdAs)) {
      Argument = ParseTypeName();
    } else if (((Extract || Units) && N->Kids.empty() && !A.Quoted && A.Kind != tkEnd &&
                IsWord(PeekToken(), wdFrom) && !A.Text.empty() && Scanner()->IsAlpha(A.Text[0])) ||
               (Units && N->Kids.empty() && IsDateUnit(A) && IsSymbol(PeekToken(), ","))) {
      Argument = FNodes.NewExpr();
      Argument->Kind = TVXExprNode::ekWord;
      Argument->Text = UpperCase(A.Text);
      Argument->TokenIndex = FTokenIndex;
      NextToken();
    } else if (!(Argument = ParsePlainColumn())) {
      Argument = ParseValue();
    }
    if (!Argument)
      return nullptr;
    // DATEADD's amount with its unit, an ORDER BY entry with its direction:
    // a node without word before the value and the current word after it.
    if ((Units && N->Kids.empty() && IsDateUnit(CurToken())) ||
        (Sorting && (IsWord(CurToken(), wdAsc) || IsWord(CurToken(), wdDesc)))) {
      auto Suffixed = FNodes.NewExpr();
      Suffixed->Kind = TVXExprNode::ekTyped;
      Suffixed->TokenIndex = Argument->TokenIndex;
      Suffixed->Ops.push_back(UpperCase(CurToken().Text));
      Suffixed->Kids.push_back(std::move(Argument));
      Argument = std::move(Suffixed);
      NextToken();
    }
    N->Kids.push_back(std::move(Argument));
    N->Ops.push_back(std::move(Before));
    Before.clear();
    const TVXParseToken& Sep = CurToken();
    if (IsSymbol(Sep, ",") && !Separated) {
      Before = ",";
      NextToken();
      continue;
    }
    if (IsSymbol(Sep, ")")) {
      // The forms with units end with the value after TO.
      if (Units && Special && N->Ops.back() != "TO") {
        Fail();
        return nullptr;
      }
      NextToken();
      if (!Special)
        N->Ops.clear();
      return N;
    }
    if (Units) {
      // FROM after DATEDIFF's unit; TO after DATEADD's amount with its unit
      // or after DATEDIFF's first value.
      const bool From =
          N->Kids.size() == 1 && N->Kids[0]->Kind == TVXExprNode::ekWord && IsWord(Sep, wdFrom);
      const bool To = !Sep.Quoted && Sep.Kind != tkEnd && SameText(Sep.Text, "TO") &&
                      ((N->Kids.size() == 1 && N->Kids[0]->Kind == TVXExprNode::ekTyped) ||
                       (N->Kids.size() == 2 && N->Ops[1] == "FROM"));
      if (From || To) {
        Before = From ? "FROM" : "TO";
        Special = true;
        NextToken();
        continue;
      }
    }
    if (!Separated && ReadsOrderedConcat(N->Text)) {
      if (!Sorting && IsWord(Sep, wdOrder) && IsWord(PeekToken(), wdBy)) {
        Before = "ORDER BY";
        Sorting = Special = true;
        NextToken();
        NextToken();
        continue;
      }
      if (IsWord(Sep, wdSeparator)) {
        Before = WordText(wdSeparator);
        Sorting = false;
        Separated = Special = true;
        NextToken();
        continue;
      }
    }
    // Only the functions of SQL's own forms take words between arguments:
    // «SUM(a FROM t» stays an error at FROM.
    static constexpr TVXWord Forms[] = {wdCast, wdConvert, wdExtract, wdSubstring, wdSubstr,
                                        wdTrim, wdOverlay, wdTryCast, wdChar};
    static constexpr TVXWord Words[] = {wdFrom, wdFor, wdAs, wdUsing, wdPlacing};
    bool Word = false;
    for (TVXWord F : Forms)
      if (IsWordText(N->Text, F))
        for (TVXWord W : Words)
          if (IsWord(Sep, W)) {
            Before = WordText(W);
            Word = true;
          }
    if (!Word) {
      Fail();
      return nullptr;
    }
    Special = true;
    NextToken();
  }
}

// A type after CAST's AS, up to the call's ")": words, and numbers in
// parentheses («DECIMAL(10, 2)», «VARCHAR(20) CHARACTER SET UTF8»).
TVXExprPtr TVXSelectParser::ParseTypeName() {
  auto N = FNodes.NewExpr();
  N->Kind = TVXExprNode::ekWord;
  N->TokenIndex = FTokenIndex;
  int Depth = 0;
  bool AfterWord = false, AfterNumber = false;
  for (;;) {
    const TVXParseToken& T = CurToken();
    if (T.Kind == tkEnd || T.Quoted || T.Kind == tkString) {
      Fail();
      return nullptr;
    }
    if (IsSymbol(T, ")") || IsSymbol(T, ",")) {
      if (Depth == 0)
        break;
      if (IsSymbol(T, ")"))
        --Depth;
      N->Text += T.Text;
      if (IsSymbol(T, ","))
        N->Text += ' ';
      AfterWord = IsSymbol(T, ")");
      AfterNumber = false;
    } else if (IsSymbol(T, "(")) {
      if (!AfterWord) {
        Fail();
        return nullptr;
      }
      ++Depth;
      N->Text += '(';
      AfterWord = AfterNumber = false;
    } else if (T.Kind == tkInteger ? Depth > 0
                                   : (!T.Text.empty() && Scanner()->IsAlpha(T.Text[0]))) {
      // Two words or numbers side by side stay apart («2 M» is no «2M»).
      if (AfterWord || AfterNumber)
        N->Text += ' ';
      N->Text += T.Kind == tkInteger ? std::string(T.Text) : UpperCase(T.Text);
      AfterWord = T.Kind != tkInteger;
      AfterNumber = T.Kind == tkInteger;
    } else {
      Fail();
      return nullptr;
    }
    NextToken();
  }
  if (N->Text.empty()) {
    Fail();
    return nullptr;
  }
  return N;
}

// CASE [operand] WHEN ... THEN ... {WHEN ... THEN ...} [ELSE ...] END.
TVXExprPtr TVXSelectParser::ParseCase() {
  if (!EnterLevel())
    return nullptr;
  TLevelGuard Guard{this};
  auto N = FNodes.NewExpr();
  N->Kind = TVXExprNode::ekCase;
  N->TokenIndex = FTokenIndex;
  NextToken();
  auto Part = [&](std::string_view Word) {
    auto E = ParseValue();
    if (!E)
      return false;
    N->Kids.push_back(std::move(E));
    N->Ops.emplace_back(Word);
    return true;
  };
  if (!IsWord(CurToken(), wdWhen) && !Part(""))
    return nullptr;
  if (!IsWord(CurToken(), wdWhen)) {
    Fail();
    return nullptr;
  }
  while (IsWord(CurToken(), wdWhen)) {
    NextToken();
    if (!Part(WordText(wdWhen)))
      return nullptr;
    if (!IsWord(CurToken(), wdThen)) {
      Fail();
      return nullptr;
    }
    NextToken();
    if (!Part(WordText(wdThen)))
      return nullptr;
  }
  if (IsWord(CurToken(), wdElse)) {
    NextToken();
    if (!Part(WordText(wdElse)))
      return nullptr;
  }
  if (!IsWord(CurToken(), wdEnd)) {
    Fail();
    return nullptr;
  }
  NextToken();
  return N;
}

// A literal with a word before it: DATE '...', TIME '...', TIMESTAMP '...',
// X'...' (and B'...', N'...') right before its quote, INTERVAL value unit.
// Null, the cursor unmoved, when the current token starts none.
TVXExprPtr TVXSelectParser::ParseTypedLiteral() {
  const TVXParseToken& T = CurToken();
  const TVXParseToken& Next = PeekToken();
  const bool Literal = Next.Kind == tkString && Next.Quoted && Next.Text.data() != nullptr;
  // Only a literal or INTERVAL follows the word of a typed literal.
  if (T.Quoted || (!Literal && T.Text.size() != 8) || T.Text.empty() ||
      !Scanner()->IsAlpha(T.Text[0]))
    return nullptr;
  const bool Prefix = T.Text.size() == 1 && Literal && Next.LineNo == T.LineNo &&
                      Next.Column <= T.Column + 2 &&
                      (IsWord(T, wdX) || IsWord(T, wdB) || IsWord(T, wdN));
  const bool Dated = Literal && (IsWord(T, wdDate) || IsWord(T, wdTime) || IsWord(T, wdTimestamp));
  const bool Interval =
      IsWord(T, wdInterval) && (Next.Kind == tkInteger || Next.Kind == tkFloat || Literal ||
                                IsSymbol(Next, "(") || IsSymbol(Next, "-") || IsSymbol(Next, "?"));
  if (!Prefix && !Dated && !Interval)
    return nullptr;
  auto N = FNodes.NewExpr();
  N->Kind = TVXExprNode::ekTyped;
  N->TokenIndex = FTokenIndex;
  N->Text = UpperCase(T.Text);
  NextToken();
  if (!Interval) {
    auto V = FNodes.NewExpr();
    V->Kind = TVXExprNode::ekString;
    V->Text = CurToken().Text;
    V->TokenIndex = FTokenIndex;
    NextToken();
    N->Kids.push_back(std::move(V));
    return N;
  }
  auto V = ParseOperand(false);
  if (!V)
    return nullptr;
  N->Kids.push_back(std::move(V));
  const TVXParseToken& Unit = CurToken();
  if (Unit.Quoted || Unit.Kind == tkEnd || Unit.Text.empty() || !Scanner()->IsAlpha(Unit.Text[0])) {
    Fail();
    return nullptr;
  }
  N->Ops.push_back(UpperCase(Unit.Text));
  NextToken();
  return N;
}

bool TVXSelectParser::OpensQuery(int Index) const {
  return IsSymbol(TokenAt(Index), "(") &&
         (IsWord(TokenAt(Index + 1), wdSelect) || IsWord(TokenAt(Index + 1), wdWith) ||
          (IsWord(TokenAt(Index + 1), wdValues) && IsSymbol(TokenAt(Index + 2), "(") &&
           ReadsValuesStatements()));
}

TVXExprPtr TVXSelectParser::ParseQuery() {
  if (!EnterLevel())
    return nullptr;
  TLevelGuard Guard{this};
  const int Open = FTokenIndex, Close = MatchingParen(Open);
  if (Close < 0) {
    FailAt(static_cast<int>(FTokens.size()) - 1);
    return nullptr;
  }
  // Each statement nested in this one is read from its own text: a nesting
  // deeper than the parser goes is reported before any of it is read
  // again, at the "(" of the statement too deep.
  {
    std::vector<char>& Opened = FQueryParens;
    Opened.clear();
    int Level = 1;
    for (int i = Open + 1; i < Close; ++i) {
      if (IsSymbol(FTokens[i], "(")) {
        const bool Query = OpensQuery(i);
        Opened.push_back(Query);
        Level += Query;
        if (Query && FDepth + 2 * Level >= MaxNestingDepth) {
          FailAt(i);
          return nullptr;
        }
      } else if (IsSymbol(FTokens[i], ")") && !Opened.empty()) {
        Level -= Opened.back();
        Opened.pop_back();
      }
    }
  }
  const TVXParseToken& O = FTokens[Open];
  // The parenthesis stands in the text as read: the statement is the text
  // after it, up to the closing one, and its tokens are the ones between.
  const size_t From = static_cast<size_t>(O.Text.data() + 1 - FTokenText.data());
  if (!FNested)
    FNested = CreateNested();
  else if (FNestedStale)
    CopySettingsTo(*FNested);
  FNestedStale = false;
  TVXSelectParser* const P = FNested.get();
  P->FBaseDepth = FDepth + 1;
  std::string Written;
  try {
    P->SetNestedExpression(*this, Open + 1, Close, From, O.LineNo, O.Column);
    Written = P->GetExpression();
  } catch (const EVXParserError& E) {
    FailAt(NestedErrorIndex(E, Open + 1, Close, O.LineNo, O.Column, Close));
    return nullptr;
  }
  // The statement's last line break stays outside its parentheses.
  while (!Written.empty() && (Written.back() == '\n' || Written.back() == '\r'))
    Written.pop_back();
  if (Written.empty()) {
    FailAt(Open + 1);
    return nullptr;
  }
  auto N = FNodes.NewExpr();
  N->Kind = TVXExprNode::ekQuery;
  N->TokenIndex = Open;
  N->Text = std::move(Written);
  SetTokenIndex(Close);
  NextToken();
  return N;
}

// The error is reported at the token of this text it names.
int TVXSelectParser::NestedErrorIndex(const EVXParserError& E, int First, int Last, int Line0,
                                      int Column0, int End) const {
  const int Line = Line0 + E.LineNo() - 1;
  const int Column = E.LineNo() == 1 ? Column0 + E.LinePos() : E.LinePos();
  int At = E.Token().empty() ? End : First;
  for (int i = First; i < Last && !E.Token().empty(); ++i)
    if (FTokens[i].LineNo == Line && FTokens[i].Column == Column) {
      At = i;
      break;
    }
  return At;
}

bool TVXSelectParser::IsClauseWord(const TVXParseToken& T) const {
  if (T.Quoted || T.Kind == tkEnd)
    return false;
  switch (T.Text.size()) {
    case 2:
      return IsWordText(T.Text, wdOn);
    case 5:
      return IsWordText(T.Text, wdUnion) || IsWordText(T.Text, wdLimit) ||
             IsWordText(T.Text, wdFetch) || IsWordText(T.Text, wdCross) ||
             IsWordText(T.Text, wdUsing);
    case 6:
      return IsWordText(T.Text, wdExcept) || IsWordText(T.Text, wdOffset) ||
             (IsWordText(T.Text, wdWindow) && !FTokens.empty() &&
              !std::less<const TVXParseToken*>()(&T, FTokens.data()) &&
              std::less<const TVXParseToken*>()(&T, FTokens.data() + FTokens.size()) &&
              StartsWindowClause(static_cast<int>(&T - FTokens.data())));
    case 7:
      return IsWordText(T.Text, wdNatural);
    case 9:
      return IsWordText(T.Text, wdIntersect);
    default:
      return false;
  }
}

std::unique_ptr<TVXSelectParser> TVXSelectParser::CreateNested() const {
  auto P = Create<TVXSelectParser>();
  CopySettingsTo(*P);
  return P;
}

void TVXSelectParser::CopySettingsTo(TVXSelectParser& P) const {
  P.SetScriptFormat(ScriptFormat());
  P.SetOperators(Operators());
  P.SetAggregates(Aggregates());
  P.Scanner()->SetQuoteIdentifiers(Scanner()->QuoteIdentifiers());
  P.FBaseDepth = FDepth + 1;
}

// A value: an expression, or a condition standing as a value when a
// comparison follows it («a = 1», «a IS NULL AND b > 2», «NOT a = 1»).
TVXExprPtr TVXSelectParser::ParseValue() {
  if (!EnterLevel())
    return nullptr;
  TLevelGuard Guard{this};
  const int Start = FTokenIndex;
  TVXExprPtr Left;
  if (!IsWord(CurToken(), wdNot)) {
    Left = ParseArithmetic(false);
    if (!Left)
      return nullptr;
    // What usually follows a value ends it without a look at the operators.
    const TVXParseToken& After = CurToken();
    if (After.Kind == tkEnd || IsSymbol(After, ",") || IsSymbol(After, ")") ||
        IsWord(After, wdAs) || IsWord(After, wdFrom))
      return Left;
    int Words = 0;
    if (!MatchOperator(FTokenIndex, Words) && !MatchPostfixNull(FTokenIndex, Words) &&
        !IsWord(After, wdAnd) && !IsWord(After, wdOr))
      return Left;
  }
  auto C = ParseOrCondition(std::move(Left));
  if (!C)
    return nullptr;
  auto N = FNodes.NewExpr();
  N->Kind = TVXExprNode::ekCondition;
  N->TokenIndex = Start;
  N->Cond = std::move(C);
  return N;
}

int TVXSelectParser::PhraseOperation(int Index, std::span<const std::string_view> Phrases,
                                     std::string& Op) const {
  int Taken = 0;
  if (MatchOperator(Index, Taken))
    return 0;
  const int K = IsWord(TokenAt(Index), wdNot) ? 1 : 0;
  for (std::string_view Phrase : Phrases) {
    int I = Index + K;
    bool Match = true;
    for (size_t From = 0; Match && From < Phrase.size(); ++I) {
      const size_t To = std::min(Phrase.find(' ', From), Phrase.size());
      const TVXParseToken& T = TokenAt(I);
      Match = !T.Quoted && T.Kind != tkEnd && SameText(T.Text, Phrase.substr(From, To - From));
      From = To + 1;
    }
    if (Match) {
      Op = K ? "NOT " : "";
      Op += Phrase;
      return I - Index;
    }
  }
  return 0;
}

bool TVXSelectParser::IsParameterText(std::string_view Text) const {
  if (Text.size() < 2)
    return false;
  const std::string_view Rest = Text.substr(1);
  if (Text[0] == '?')
    return std::all_of(Rest.begin(), Rest.end(), [](char C) { return C >= '0' && C <= '9'; });
  if (Text[0] != '@' && Text[0] != '$')
    return false;
  return std::all_of(Rest.begin(), Rest.end(), [](char C) {
    return (C >= '0' && C <= '9') || (C >= 'a' && C <= 'z') || (C >= 'A' && C <= 'Z') || C == '_' ||
           static_cast<unsigned char>(C) >= 0x80;
  });
}

bool TVXSelectParser::IsWordOperationText(std::string_view Op) {
  if (Op.size() > 4 && Op.compare(0, 4, "NOT ") == 0)
    Op.remove_prefix(4);
  return (Op.size() >= 2 && Op[0] == 'I' && Op[1] == 'S') || Op == "GLOB" || Op == "REGEXP" ||
         Op == "RLIKE" || Op == "CONTAINING" || Op == "STARTING" || Op == "STARTING WITH" ||
         Op == "SIMILAR TO";
}

bool TVXSelectParser::IsOperationToken(const TVXParseToken& T) const {
  if (T.Quoted || T.Kind == tkEnd)
    return false;
  if (T.Kind == tkOperation)
    return true;
  // Concatenation and remainder every dialect's engines read, whether or
  // not the dialect lists them, and the bit operations where they do.
  if (T.Text.size() > 2)  // most tokens after an operand: words
    return false;
  if (T.Text == "||" || T.Text == "%")
    return true;
  return (T.Text == "&" || T.Text == "|" || T.Text == "<<" || T.Text == ">>") &&
         ReadsBitOperations();
}

// «a IS b», «a IS NOT b», «a IS [NOT] DISTINCT FROM b», «a [NOT] GLOB b»:
// comparisons of any two values, where «IS» may not start IS NULL or IS
// NOT NULL, which the operator table reads.
int TVXSelectParser::WordOperation(int Index, std::string& Op) const {
  const TVXParseToken& T = TokenAt(Index);
  if (!MayStartWordOperation(T))
    return 0;
  if (IsWord(T, wdGlob)) {
    Op = WordText(wdGlob);
    return 1;
  }
  if (IsWord(T, wdNot) && IsWord(TokenAt(Index + 1), wdGlob)) {
    Op = "NOT GLOB";
    return 2;
  }
  if (!IsWord(T, wdIs))
    return 0;
  int Words = 0;
  if (MatchOperator(Index, Words))
    return 0;
  int K = 1;
  Op = WordText(wdIs);
  if (IsWord(TokenAt(Index + K), wdNot)) {
    Op += " NOT";
    ++K;
  }
  if (IsWord(TokenAt(Index + K), wdDistinct) && IsWord(TokenAt(Index + K + 1), wdFrom)) {
    Op += " DISTINCT FROM";
    K += 2;
  }
  return K;
}

TVXExprPtr TVXSelectParser::ParseArithmetic(bool AllowStar, bool Comparisons) {
  auto First = ParseOperand(AllowStar);
  if (!First)
    return nullptr;
  if (First->Kind == TVXExprNode::ekStar)
    return First;
  return ParseOperations(std::move(First), Comparisons);
}

TVXExprPtr TVXSelectParser::ParseOperations(TVXExprPtr First, bool Comparisons) {
  std::string Word;
  auto Next = [&]() -> int {
    const TVXParseToken& T = CurToken();
    if (IsOperationToken(T)) {
      // «->» and «->>», which the scanner reads as «-» and «>» or «>>».
      if (T.Text.size() == 1 && T.Text[0] == '-' && ReadsJsonArrows()) {
        const TVXParseToken& A = PeekToken();
        if (A.SpaceCount == 0 && !A.Quoted && A.Kind != tkEnd &&
            (A.Text == ">" || A.Text == ">>")) {
          Word = A.Text == ">" ? "->" : "->>";
          return -2;
        }
      }
      return 1;
    }
    // Most tokens after an operand (THEN, AND, a comma) are told apart
    // without the call.
    if (!Comparisons || !MayStartWordOperation(T))
      return 0;
    return -WordOperation(FTokenIndex, Word);
  };
  int Taken = Next();
  if (Taken == 0)
    return First;
  auto N = FNodes.NewExpr();
  N->Kind = TVXExprNode::ekBinary;
  N->TokenIndex = First->TokenIndex;
  N->Kids.push_back(std::move(First));
  for (; Taken != 0; Taken = Next()) {
    if (Taken > 0) {
      N->Ops.emplace_back(CurToken().Text);
      NextToken();
    } else {
      N->Ops.push_back(std::move(Word));
      SetTokenIndex(FTokenIndex - Taken);
    }
    auto Operand = ParseOperand(false);
    if (!Operand)
      return nullptr;
    N->Kids.push_back(std::move(Operand));
  }
  return N;
}

// ---------------------------------------------------------------------------
// Writing the tree

std::string TVXSelectParser::RenderExpression(const TVXExprNode& N) const {
  std::string R;
  R.reserve(120);  // most expressions of a statement fit: one allocation
  AppendExpression(R, N);
  return R;
}

std::string TVXSelectParser::RenderCondition(const TVXCondNode& C) const {
  std::string R;
  AppendCondition(R, C);
  return R;
}

// The tree is written into one text: no node makes a string of its own.
void TVXSelectParser::AppendExpression(std::string& R, const TVXExprNode& N) const {
  auto Qualifiers = [&] {
    for (size_t i = 0; i < N.Quals.size(); ++i) {
      ScriptWriter::AppendIdent(R, Style(), N.Quals[i],
                                i < N.QualsQuoted.size() && N.QualsQuoted[i]);
      R += '.';
    }
  };
  auto Joined = [&](char Open, char Close) {
    R += Open;
    for (size_t i = 0; i < N.Kids.size(); ++i) {
      if (i)
        R += ", ";
      AppendExpression(R, *N.Kids[i]);
    }
    R += Close;
  };
  switch (N.Kind) {
    case TVXExprNode::ekIdent:
      Qualifiers();
      ScriptWriter::AppendIdent(R, Style(), N.Text, N.TextQuoted);
      return;
    case TVXExprNode::ekInteger:
    case TVXExprNode::ekFloat:
    case TVXExprNode::ekWord:
      R += N.Text;
      return;
    case TVXExprNode::ekString:
      R += Scanner()->QuoteString(N.Text);
      return;
    case TVXExprNode::ekCall: {
      ScriptWriter::AppendFunction(R, Style(), N.Text);
      if (N.Ops.empty()) {
        Joined('(', ')');
        return;
      }
      R += '(';
      for (size_t i = 0; i < N.Kids.size(); ++i) {
        const std::string_view Before = i < N.Ops.size() ? std::string_view(N.Ops[i]) : "";
        if (Before == ",") {
          R += ", ";
        } else if (!Before.empty()) {
          if (i > 0)
            R += ' ';
          ScriptWriter::AppendKeyword(R, Style(), Before);
          R += ' ';
        } else if (i > 0) {
          R += ", ";
        }
        AppendExpression(R, *N.Kids[i]);
      }
      R += ')';
      return;
    }
    case TVXExprNode::ekCase:
      ScriptWriter::AppendKeyword(R, Style(), "CASE");
      for (size_t i = 0; i < N.Kids.size(); ++i) {
        R += ' ';
        if (!N.Ops[i].empty()) {
          ScriptWriter::AppendKeyword(R, Style(), N.Ops[i]);
          R += ' ';
        }
        AppendExpression(R, *N.Kids[i]);
      }
      R += ' ';
      ScriptWriter::AppendKeyword(R, Style(), "END");
      return;
    case TVXExprNode::ekTyped:
      // X'0A' keeps its prefix against the quote; DATE '...' takes a blank.
      ScriptWriter::AppendKeyword(R, Style(), N.Text);
      if (N.Text.size() > 1)
        R += ' ';
      AppendExpression(R, *N.Kids[0]);
      if (!N.Ops.empty()) {
        R += ' ';
        ScriptWriter::AppendKeyword(R, Style(), N.Ops[0]);
      }
      return;
    case TVXExprNode::ekCondition:
      AppendCondition(R, *N.Cond);
      return;
    case TVXExprNode::ekStar:
      Qualifiers();
      R += '*';
      return;
    case TVXExprNode::ekUnary: {
      // «- -1», never «--1», which would start a comment.
      R += N.Text;
      const size_t At = R.size();
      AppendExpression(R, *N.Kids[0]);
      if (N.Text == "-" && R.size() > At && R[At] == '-')
        R.insert(At, 1, ' ');
      return;
    }
    case TVXExprNode::ekBinary:
      AppendExpression(R, *N.Kids[0]);
      for (size_t i = 0; i < N.Ops.size(); ++i) {
        R += ' ';
        if (N.Ops[i] == "ESCAPE" || IsWordOperationText(N.Ops[i]))
          ScriptWriter::AppendKeyword(R, Style(), N.Ops[i]);
        else
          R += N.Ops[i];
        R += ' ';
        AppendExpression(R, *N.Kids[i + 1]);
      }
      return;
    case TVXExprNode::ekParen:
      R += '(';
      AppendExpression(R, *N.Kids[0]);
      R += ')';
      return;
    case TVXExprNode::ekList:
      // «IN (SELECT ...)»: the statement's own parentheses.
      if (N.Kids.size() == 1 && N.Kids[0]->Kind == TVXExprNode::ekQuery)
        AppendExpression(R, *N.Kids[0]);
      else
        Joined('(', ')');
      return;
    case TVXExprNode::ekQuery:
      R += '(';
      R += N.Text;
      R += ')';
      return;
    case TVXExprNode::ekWindowed:
      AppendExpression(R, *N.Kids[0]);
      R += ' ';
      R += N.Text;
      return;
    case TVXExprNode::ekCollate:
      AppendExpression(R, *N.Kids[0]);
      R += ' ';
      ScriptWriter::AppendKeyword(R, Style(), "COLLATE");
      R += ' ';
      R += N.Text;
      return;
  }
}

void TVXSelectParser::AppendCondition(std::string& R, const TVXCondNode& C) const {
  // Comparisons bind tighter than NOT, AND and OR, so a comparison needs no
  // parentheses; a group inside another gets them.
  auto Kid = [&](const TVXCondNode& K) {
    if (K.Kind == TVXCondNode::ckLeaf) {
      AppendCondition(R, K);
    } else {
      R += '(';
      AppendCondition(R, K);
      R += ')';
    }
  };
  switch (C.Kind) {
    case TVXCondNode::ckLeaf: {
      if (!C.Operator) {  // EXISTS (...)
        AppendExpression(R, *C.Left);
        return;
      }
      const TVXOperator& Op = *C.Operator;
      AppendExpression(R, *C.Left);
      R += ' ';
      ScriptWriter::AppendKeyword(R, Style(), Op.Caption());
      for (size_t i = 0; i < C.Right.size(); ++i) {
        if (i > 0 && !Op.Relate().empty()) {
          R += ' ';
          ScriptWriter::AppendKeyword(R, Style(), Op.Relate());
        }
        R += ' ';
        AppendExpression(R, *C.Right[i]);
      }
      return;
    }
    case TVXCondNode::ckNot:
      ScriptWriter::AppendKeyword(R, Style(), "NOT");
      R += ' ';
      Kid(*C.Kids[0]);
      return;
    case TVXCondNode::ckAnd:
    case TVXCondNode::ckOr:
      for (size_t i = 0; i < C.Kids.size(); ++i) {
        if (i > 0) {
          R += ' ';
          ScriptWriter::AppendKeyword(R, Style(), C.Kind == TVXCondNode::ckAnd ? "AND" : "OR");
          R += ' ';
        }
        Kid(*C.Kids[i]);
      }
      return;
  }
}

TVXTableDef* TVXSelectParser::QualifierTable(const std::string& Qualifier, bool Quoted) {
  TVXTableDef* T = TableDefs()->FindByAlias(Qualifier);
  if (!T) {
    T = TableDefs()->Add();
    T->SetAlias(Qualifier);
    T->SetAliasQuoted(Quoted);
  }
  return T;
}

// Stores the tree in Def. Columns are stored by their own name, or, with
// UseFullName, qualified and quoted as written; a call keeps its argument
// nodes; a parenthesised list is a node without name whose arguments are
// the items; anything else is one expression text.
void TVXSelectParser::BuildExpression(TVXFunctionDef* Def, const TVXExprNode& N, bool UseFullName) {
  // The scratch field of the select list gets what SetName and SetKind would
  // give it after Clear (the name as alias, or "FIELD_1" for a computed
  // output) without their lookups: its alias is replaced before it is kept.
  auto Set = [&](std::string Name, TVXFunctionKind Kind, bool Quoted = false) {
    if (Def == FFreeField.get()) {
      const bool Column = Kind == fkIdentifier || Kind == fkUnknown;
      FFreeField->SetAlias(Column ? Name : "FIELD_1");
      FFreeField->SetAliasQuoted(Column && Quoted);
      FFreeField->TakeNameAndKind(std::move(Name), Kind);
    } else {
      Def->SetName(Name);
      Def->SetKind(Kind);
    }
    Def->SetNameQuoted(Quoted);
  };
  switch (N.Kind) {
    case TVXExprNode::ekIdent:
      if (UseFullName && !N.Quals.empty())
        Set(RenderExpression(N), fkIdentifier);
      else
        Set(N.Text, fkIdentifier, N.TextQuoted);
      return;
    case TVXExprNode::ekInteger:
      Set(N.Text, fkInteger);
      return;
    case TVXExprNode::ekFloat:
      Set(N.Text, fkFloat);
      return;
    case TVXExprNode::ekString: {
      // A stored string loses one pair of enclosing quotes when written, so
      // a value that itself starts and ends with a quote gets one more pair.
      std::string Value = N.Text;
      auto IsQuote = [](char C) { return C == '"' || C == '\''; };
      if (Value.size() > 1 && IsQuote(Value.front()) && IsQuote(Value.back()))
        Value = "'" + Value + "'";
      Set(Value, fkString);
      return;
    }
    case TVXExprNode::ekStar:
      Set("*", fkUnknown);
      return;
    case TVXExprNode::ekCall:
    case TVXExprNode::ekList:
      if (!N.Ops.empty() || (N.Kind == TVXExprNode::ekList && N.Kids.empty())) {
        // A call of its own form, and the empty list «()», are kept as their text.
        Set(RenderExpression(N), fkExpression);
        return;
      }
      if (N.Kind == TVXExprNode::ekCall)
        Set(ProcessFunction(N.Text), fkFunction);
      else
        Set(std::string(), fkUnknown);
      for (const auto& K : N.Kids) {
        TVXFunctionDef* Argument = Def->Arguments()->Add();
        if (K->Kind == TVXExprNode::ekQuery && N.Kind == TVXExprNode::ekList &&
            N.Kids.size() == 1) {
          // The list's parentheses are the statement's own.
          Argument->SetName(K->Text);
          Argument->SetKind(fkExpression);
        } else {
          BuildExpression(Argument, *K, UseFullName);
        }
      }
      return;
    default:
      Set(RenderExpression(N), fkExpression);
      return;
  }
}

void TVXSelectParser::DoParseExpression(TVXFunctionDef* Def, TVXTableDef*& TableDef,
                                        TTokenKinds Terminators, const std::string& AllowedWords,
                                        bool UseFullName) {
  if (!Def)
    return;
  // The reader ends an expression at the first token that cannot continue
  // it, which covers every terminator kind a caller names.
  (void)Terminators;
  Def->Clear();
  FAliasGiven = false;
  FStarRead = false;
  auto* Field = ScriptWriter::FastCast<TVXFieldDef>(Def);
  const bool OutputItem = Field && ListHas(AllowedWords, "AS");
  // An output may be a condition («a = 1 AS flag»); a star stands alone.
  TVXExprPtr Node = OutputItem ? ParsePlainColumn() : nullptr;
  if (!Node)
    Node = OutputItem && !IsSymbol(CurToken(), "*") && !IsQualifiedStar(FTokenIndex)
               ? ParseValue()
               : ParseArithmetic(OutputItem);
  if (!Node) {
    Fail();
    return;
  }

  // Every qualifier names a table definition (made when none has it yet).
  // Expressions name few tables, so the ones met are remembered in a list.
  std::vector<std::pair<std::string, TVXTableDef*>>& Seen = FSeenQualifiers;
  Seen.clear();
  std::string Buffer;
  auto TableOf = [&](std::string_view Q, bool Quoted) {
    for (const auto& [Name, T] : Seen)
      if (Name == Q)
        return T;
    std::string Name(Q);
    TVXTableDef* T = QualifierTable(Name, Quoted);
    Seen.emplace_back(std::move(Name), T);
    return T;
  };
  TVXTableDef* First = nullptr;
  ForEachQualified(*Node, [&](const TVXExprNode& N) {
    TVXTableDef* T = TableOf(QualifierOf(*this, N, Buffer), N.QualifierQuoted());
    if (!First)
      First = T;
  });
  TableDef = First;

  if (Node->Kind == TVXExprNode::ekStar) {
    // «*» or «t.*»: an empty field stands for all columns.
    FStarRead = true;
    return;
  }
  bool AsText = false;
  if (!UseFullName) {
    // Columns are stored without qualifier and written with their table's,
    // so all the column nodes of one output must share one qualifier; an
    // output that mixes qualifiers is kept as one expression text.
    std::string Shared;
    bool Any = false;
    ForEachColumn(*Node, [&](const TVXExprNode& N) {
      const std::string_view Q =
          N.Quals.empty() ? std::string_view() : QualifierOf(*this, N, Buffer);
      if (!Any) {
        Shared = Q;
        Any = true;
      } else if (Q != Shared) {
        AsText = true;
      }
    });
    if (Any && !AsText)
      TableDef = Shared.empty() ? nullptr : TableOf(Shared, false);
  }
  if (AsText) {
    Def->SetName(RenderExpression(*Node));
    Def->SetKind(fkExpression);
  } else {
    BuildExpression(Def, *Node, UseFullName);
  }

  if (!OutputItem)
    return;
  // «AS alias», or the alias right after the output without AS.
  const TVXParseToken* T = &CurToken();
  if (IsKeywordToken(*T) && IsWordText(T->Text, wdAs)) {
    NextToken();
    T = &CurToken();
    // After AS a function's name is an alias as well («COUNT(a) AS count»).
    if (T->Kind != tkIdent && T->Kind != tkIdentString && !(T->Kind == tkFunction && !T->Quoted)) {
      Fail();
      return;
    }
  } else if ((T->Kind != tkIdent && T->Kind != tkIdentString) || IsClauseWord(*T)) {
    return;
  }
  if (T->Quoted && T->Text.empty()) {  // empty quotes name nothing
    Fail();
    return;
  }
  // The alias is stored bare; whether it was quoted is kept beside it, so
  // that a word the statement could not take bare («AS "when"») is
  // written quoted again.
  bool Quoted = false;
  Field->SetAlias(BareName(*T, Quoted));
  Field->SetAliasQuoted(Quoted);
  FAliasGiven = true;
  NextToken();
}

// ---------------------------------------------------------------------------
// The select list

void TVXSelectParser::DoParseFieldDef() {
  // Each output is read into one free field, kept for all of them, and then
  // copied under its table(s).
  if (!FFreeField) {
    FFreeField.reset(TCollectionItem::Create<TVXFieldDef>(nullptr));
    FFreeField->SetParser(this);
  }
  TVXFieldDef* const Free = FFreeField.get();
  TVXTableDef* T = nullptr;
  DoParseExpression(Free, T, TTokenKinds{tkKeyword}, "AS", false);
  if (FState == ssError)
    return;

  const bool Star = FStarRead, Qualified = T != nullptr;
  if (Star && !T) {
    // «*»: all columns of the tables the FROM clause names.
    T = TableDefs()->Add();
  } else if (!T) {
    // Unqualified outputs share the definition without alias. Which table an
    // unqualified column belongs to is not known here: the FROM clause names
    // that definition when it names a single table, and otherwise the column
    // stays unqualified until a schema places it (LoadSchema).
    T = TableDefs()->FindByAlias("");
    if (!T)
      T = TableDefs()->Add();
  }
  if (!Qualified)
    FUnqualifiedTable = T;
  TVXFieldDef* G = T->FieldDefs()->Add();
  G->TakeFrom(Free);
  if (!FAliasGiven && G->Kind() != fkUnknown && G->Kind() != fkIdentifier) {
    // The alias made while the field was free is not unique in the list:
    // the first numbered one no output read so far uses (what GenerateAlias
    // finds, without going through every output again for each one).
    // The set of the aliases read is made the first time it is needed.
    if (!FOutputAliasSetMade) {
      FOutputAliasSet.insert(FOutputAliases.begin(), FOutputAliases.end());
      FOutputAliasSetMade = true;
    }
    std::string Alias;
    do
      Alias = "FIELD_" + std::to_string(++FFieldAliasNumber);
    while (FOutputAliasSet.count(Alias));
    G->SetAlias(Alias);
  }
  FOutputAliases.push_back(G->Alias());
  if (FOutputAliasSetMade)
    FOutputAliasSet.insert(G->Alias());
  if (Star && Qualified)
    FQualifiedStars.push_back(G);
}

// The list up to FROM. «*» stands alone; an item is followed by "," or FROM.
void TVXSelectParser::DoParseFieldDefs() {
  bool First = true;
  FOutputAliases.clear();
  FOutputAliasSet.clear();
  FOutputAliasSetMade = false;
  FFieldAliasNumber = 0;
  while (FState == ssFieldDefs) {
    const bool Star = IsSymbol(CurToken(), "*");
    if (Star && !First) {
      Fail();
      break;
    }
    DoParseFieldDef();
    if (FState == ssError)
      break;
    First = false;
    const TVXParseToken& T = CurToken();
    if (IsSymbol(T, ",") && !Star) {
      NextToken();
    } else if (IsKeywordToken(T) && IsWordText(T.Text, wdFrom)) {
      FState = ssFrom;
    } else if (T.Kind == tkEnd && FUnterminated < 0 && ReadsWithoutFrom()) {
      // «SELECT 1 + 2»: outputs of no table.
      FState = ssEnd;
    } else if (FUnterminated < 0 && (IsAppendixWord(T) || IsKeywordToken(T)) &&
               ReadsWithoutFrom()) {
      // «SELECT 1 UNION SELECT 2», «SELECT 1 LIMIT 1», and the clauses the
      // writer may give a statement without FROM (a GROUP BY of its
      // columns).
      NextClause(ssFieldDefs);
    } else {
      // The end of the text (a statement without FROM), another keyword, or
      // a token that cannot follow an item.
      Fail();
    }
  }
  if (FState == ssError)
    TableDefs()->Clear();
}

}  // namespace Vexar
