// WHERE and HAVING condition trees, GROUP BY and ORDER BY.
//
// Conditions keep SQL's precedence:
//
//   condition  := and-chain { OR and-chain }
//   and-chain  := negation { AND negation }
//   negation   := NOT negation | "(" condition ")" | comparison
//   comparison := expression operator operands
//
// where the operator is any caption of the operator table, one or several
// words, whatever kind of token the words arrive as, and its operands follow
// its Count, Prefix, Relate and Postfix (IN reads a parenthesised list).
// In the model a chain of ANDs is one cfAll group, a chain of ORs one cfAny
// group, a negated chain cfNone or cfNotAll; a group inside another is a
// composite condition. The generator writes every condition in parentheses,
// and that text reads back to the same tree.
#include <algorithm>

#include "parser/limits.h"
#include "parser/parsetree.h"
#include "parser/selectparser.h"
#include "platform/strutils.h"

namespace Vexar {

namespace {

// Whether A and B, of the same length, are the same text ignoring the case
// of ASCII letters (as SameText).
bool SameLetters(const char* A, const char* B, size_t N) {
  for (size_t i = 0; i < N; ++i)
    if (UpperChar(A[i]) != UpperChar(B[i]))
      return false;
  return true;
}

}  // namespace

TVXOperator* TVXSelectParser::MatchOperator(int Index, int& Words, int* Reached) const {
  if (Reached)
    *Reached = 0;
  const int Count = static_cast<int>(FTokens.size());
  // Whether the token at i may be a word of a caption.
  auto Usable = [&](int i) {
    if (i >= Count)
      return false;
    const TVXParseToken& T = FTokens[i];
    return !(T.Quoted || T.Kind == tkEnd || T.Kind == tkInteger || T.Kind == tkFloat ||
             T.Kind == tkString || IsSymbol(T, "(") || IsSymbol(T, ")") || IsSymbol(T, ",") ||
             IsSymbol(T, "."));
  };
  if (!Usable(Index))
    return nullptr;
  // «!=» is the operator «<>».
  const std::string_view First = FTokens[Index].Text == "!=" ? "<>" : FTokens[Index].Text;
  if (First.empty())
    return nullptr;
  // Each caption that starts with the first word's character (most words
  // start none) is followed along the tokens in place: words apart stand
  // one blank apart in a caption, «<» right before «=» spells «<=». The
  // caption of the most words wins, the first in the table among equals;
  // Reached counts the tokens after which some caption still went on.
  TVXOperator* Best = nullptr;
  int Reach = 0;
  for (TVXOperator* Op : Operators()->StartingWith(First[0])) {
    const std::string_view Caption = Op->Caption();
    if (Caption.size() < First.size() ||
        !SameLetters(Caption.data() + 1, First.data() + 1, First.size() - 1))
      continue;
    size_t At = First.size();  // the caption's characters matched so far
    for (int k = 0;; ++k) {    // tokens Index .. Index + k matched
      if (At == Caption.size()) {
        if (!Best || Words < k + 1) {
          Best = Op;
          Words = k + 1;
        }
        break;
      }
      Reach = std::max(Reach, k + 1);
      if (!Usable(Index + k + 1))
        break;
      const TVXParseToken& T = FTokens[Index + k + 1];
      size_t From = At;
      if (T.SpaceCount > 0) {
        if (Caption[From] != ' ')
          break;
        ++From;
      }
      if (Caption.size() - From < T.Text.size() ||
          !SameLetters(Caption.data() + From, T.Text.data(), T.Text.size()))
        break;
      At = From + T.Text.size();
    }
  }
  if (Reached)
    *Reached = Reach;
  return Best;
}

TVXOperator* TVXSelectParser::MatchPostfixNull(int Index, int& Words) const {
  if (!ReadsPostfixNull())
    return nullptr;
  const TVXParseToken& T = TokenAt(Index);
  const char* Caption = nullptr;
  if (IsWord(T, wdNotNull)) {
    Caption = "IS NOT NULL";
    Words = 1;
  } else if (IsWord(T, wdIsNull)) {
    Caption = "IS NULL";
    Words = 1;
  } else if (IsWord(T, wdNot) && !TokenAt(Index + 1).Quoted &&
             IsWordText(TokenAt(Index + 1).Text, wdNull) && TokenAt(Index + 1).Kind != tkEnd) {
    Caption = "IS NOT NULL";
    Words = 2;
  }
  return Caption ? Operators()->FindByCaption(Caption) : nullptr;
}

bool TVXSelectParser::IsOwnCondition(const TVXExprNode& N) const {
  if (N.Kind == TVXExprNode::ekTyped && N.Text == "EXISTS")
    return true;
  // A condition in parentheses read as a value («(a = 1) OR b = 2» in a
  // select list, as the writer writes the AND inside an OR).
  if (N.Kind == TVXExprNode::ekParen && N.Kids.size() == 1 &&
      N.Kids[0]->Kind == TVXExprNode::ekCondition)
    return true;
  if (N.Kind == TVXExprNode::ekBinary)
    for (const std::string& Op : N.Ops)
      if (Op == "<=>" || IsWordOperationText(Op))
        return true;
  return false;
}

bool TVXSelectParser::EndsWithLike(std::string_view Caption) {
  const std::string_view Like = WordText(wdLike);
  return Caption.size() >= Like.size() &&
         IsWordText(Caption.substr(Caption.size() - Like.size()), wdLike);
}

// A "(" opens a condition unless what follows its ")" continues an operand:
// an operation, a collation, or an operator («(a + b) > 1», «(a) IS NULL»).
bool TVXSelectParser::OpensCondition(int Index) const {
  const int Close = MatchingParen(Index);
  if (Close < 0)
    return true;
  const TVXParseToken& After = TokenAt(Close + 1);
  if ((After.Kind == tkOperation && !After.Quoted) || IsWord(After, wdCollate))
    return false;
  int Words = 0;
  std::string Op;
  return MatchOperator(Close + 1, Words) == nullptr && WordOperation(Close + 1, Op) == 0;
}

TVXCondPtr TVXSelectParser::ParseOrCondition(TVXExprPtr Left) {
  auto First = ParseAndCondition(std::move(Left));
  if (!First || !IsWord(CurToken(), wdOr))
    return First;
  auto N = FNodes.NewCond();
  N->Kind = TVXCondNode::ckOr;
  N->TokenIndex = First->TokenIndex;
  N->Kids.push_back(std::move(First));
  while (IsWord(CurToken(), wdOr)) {
    NextToken();
    auto Next = ParseAndCondition();
    if (!Next)
      return nullptr;
    N->Kids.push_back(std::move(Next));
  }
  return N;
}

TVXCondPtr TVXSelectParser::ParseAndCondition(TVXExprPtr Left) {
  auto First = ParseNotCondition(std::move(Left));
  if (!First || !IsWord(CurToken(), wdAnd))
    return First;
  auto N = FNodes.NewCond();
  N->Kind = TVXCondNode::ckAnd;
  N->TokenIndex = First->TokenIndex;
  N->Kids.push_back(std::move(First));
  while (IsWord(CurToken(), wdAnd)) {
    NextToken();
    auto Next = ParseNotCondition();
    if (!Next)
      return nullptr;
    N->Kids.push_back(std::move(Next));
  }
  return N;
}

TVXCondPtr TVXSelectParser::ParseNotCondition(TVXExprPtr Left) {
  if (Left)
    return ParseComparison(std::move(Left));
  const bool Not = IsWord(CurToken(), wdNot);
  const bool Group = !Not && IsSymbol(CurToken(), "(") && OpensCondition(FTokenIndex);
  if (!Not && !Group)
    return ParseComparison();
  if (!EnterLevel())
    return nullptr;
  TLevelGuard Guard{this};
  const int Start = FTokenIndex;
  NextToken();
  if (Group) {
    // Parentheses only delimit: «((a = 1))» is the condition a = 1.
    auto Inner = ParseOrCondition();
    if (!Inner)
      return nullptr;
    if (!IsSymbol(CurToken(), ")")) {
      Fail();
      return nullptr;
    }
    NextToken();
    return Inner;
  }
  auto Operand = ParseNotCondition();
  if (!Operand)
    return nullptr;
  auto N = FNodes.NewCond();
  N->Kind = TVXCondNode::ckNot;
  N->TokenIndex = Start;
  N->Kids.push_back(std::move(Operand));
  return N;
}

TVXCondPtr TVXSelectParser::ParseComparison(TVXExprPtr Left) {
  auto N = FNodes.NewCond();
  N->TokenIndex = Left ? Left->TokenIndex : FTokenIndex;
  N->Left = Left ? std::move(Left) : ParseArithmetic(false);
  if (!N->Left)
    return nullptr;
  int Words = 0, Reached = 0;
  TVXOperator* Op = MatchOperator(FTokenIndex, Words, &Reached);
  if (!Op)
    Op = MatchPostfixNull(FTokenIndex, Words);
  if (!Op && IsOwnCondition(*N->Left))
    return N;  // EXISTS (...), a <=> b: a condition of its own
  if (!Op) {
    // A condition needs an operator: the first token that no caption
    // continues with cannot be placed («a IS NOT x» fails at x).
    FailAt(FTokenIndex + Reached);
    return nullptr;
  }
  const bool List = Op->Prefix() == "(" && Op->Postfix() == ")";
  if (!List && (!Op->Prefix().empty() || !Op->Postfix().empty())) {
    // Other enclosing texts would not be written back.
    Fail();
    return nullptr;
  }
  N->Operator = Op;
  SetTokenIndex(FTokenIndex + Words);
  for (int i = 0; i < Op->Count(); ++i) {
    if (i > 0 && !Op->Relate().empty()) {
      const TVXParseToken& R = CurToken();
      if (R.Quoted || R.Kind == tkEnd || !SameText(R.Text, Op->Relate())) {
        Fail();
        return nullptr;
      }
      NextToken();
    }
    if (!List) {
      auto Operand = ParseArithmetic(false, false);
      if (!Operand)
        return nullptr;
      // «LIKE 'a!%' ESCAPE '!'»: the pattern and its escape character make
      // the operand.
      if (IsWord(CurToken(), wdEscape) && EndsWithLike(Op->Caption())) {
        auto Escaped = FNodes.NewExpr();
        Escaped->Kind = TVXExprNode::ekBinary;
        Escaped->TokenIndex = Operand->TokenIndex;
        Escaped->Kids.push_back(std::move(Operand));
        Escaped->Ops.emplace_back("ESCAPE");
        NextToken();
        auto Escape = ParseOperand(false);
        if (!Escape)
          return nullptr;
        Escaped->Kids.push_back(std::move(Escape));
        Operand = std::move(Escaped);
      }
      N->Right.push_back(std::move(Operand));
      continue;
    }
    // «IN (1, 2, 3)»: one operand holding the list.
    if (!IsSymbol(CurToken(), "(")) {
      Fail();
      return nullptr;
    }
    auto Items = FNodes.NewExpr();
    Items->Kind = TVXExprNode::ekList;
    Items->TokenIndex = FTokenIndex;
    if (OpensQuery(FTokenIndex)) {  // «IN (SELECT ...)»
      auto Query = ParseQuery();
      if (!Query)
        return nullptr;
      Items->Kids.push_back(std::move(Query));
      N->Right.push_back(std::move(Items));
      continue;
    }
    NextToken();
    // «IN ()»: the empty list, where the dialect's engines read it.
    if (IsSymbol(CurToken(), ")") && ReadsEmptyList()) {
      NextToken();
      N->Right.push_back(std::move(Items));
      continue;
    }
    for (;;) {
      auto Item = ParseArithmetic(false);
      if (!Item)
        return nullptr;
      Items->Kids.push_back(std::move(Item));
      if (IsSymbol(CurToken(), ",")) {
        NextToken();
      } else if (IsSymbol(CurToken(), ")")) {
        NextToken();
        break;
      } else {
        Fail();
        return nullptr;
      }
    }
    N->Right.push_back(std::move(Items));
  }
  // «a = b IS c»: a comparison in words after a comparison takes it as its
  // left operand, as the engines read it; the whole is a condition of its
  // own, written as read.
  std::string Word;
  if (WordOperation(FTokenIndex, Word) == 0)
    return N;
  auto Value = FNodes.NewExpr();
  Value->Kind = TVXExprNode::ekCondition;
  Value->TokenIndex = N->TokenIndex;
  Value->Cond = std::move(N);
  auto Whole = ParseOperations(std::move(Value), true);
  if (!Whole)
    return nullptr;
  auto Own = FNodes.NewCond();
  Own->TokenIndex = Whole->TokenIndex;
  Own->Left = std::move(Whole);
  return Own;
}

// ---------------------------------------------------------------------------
// Into the model

void TVXSelectParser::BuildCriterions(TVXCriterions* List, const TVXCondNode& Node) {
  const bool Negated = Node.Kind == TVXCondNode::ckNot;
  const TVXCondNode& Group = Negated ? *Node.Kids[0] : Node;
  if (Group.Kind == TVXCondNode::ckAnd || Group.Kind == TVXCondNode::ckOr) {
    const bool Any = Group.Kind == TVXCondNode::ckOr;
    List->SetFilter(Negated ? (Any ? cfNotAll : cfNone) : (Any ? cfAny : cfAll));
    for (const auto& K : Group.Kids)
      BuildCriterion(List->Add(), *K);
  } else {
    // One condition, or NOT over a negation: a group of one.
    List->SetFilter(Negated ? cfNone : cfAll);
    BuildCriterion(List->Add(), Group);
  }
}

void TVXSelectParser::NoteQualifiers(const TVXExprNode& E) {
  if ((E.Kind == TVXExprNode::ekIdent || E.Kind == TVXExprNode::ekStar) && !E.Quals.empty()) {
    // A qualifier of one part, the usual one, is looked up without joining.
    if (E.Quals.size() == 1)
      QualifierTable(E.Quals.front(), E.QualifierQuoted());
    else
      QualifierTable(QualifierText(E), false);
  }
  for (auto K = E.Kids.rbegin(); K != E.Kids.rend(); ++K)
    NoteQualifiers(**K);
  if (E.Cond)
    ForEachCondExpr(*E.Cond, [&](const TVXExprNode& X) { NoteQualifiers(X); });
}

void TVXSelectParser::BuildCriterion(TVXCriterion* Item, const TVXCondNode& Node) {
  if (Node.Kind != TVXCondNode::ckLeaf) {
    BuildCriterions(Item->SubItems(), Node);
    return;
  }
  // Qualifiers name table definitions, as in the select list: the last
  // operand first, each node before its sub-nodes, the last sub-node first
  // (the order in which unknown qualifiers make their definitions).
  for (auto R = Node.Right.rbegin(); R != Node.Right.rend(); ++R)
    NoteQualifiers(**R);
  NoteQualifiers(*Node.Left);
  BuildExpression(Item->LeftSide(), *Node.Left, true);
  Item->SetOperator(Node.Operator ? Node.Operator->Caption() : std::string());
  for (const auto& R : Node.Right)
    BuildExpression(Item->RightSide()->Add(), *R, true);
}

void TVXSelectParser::DoParseCriterions(TVXCriterions* List) {
  auto Node = ParseOrCondition();
  if (!Node) {
    Fail();
    return;
  }
  if (List)
    BuildCriterions(List, *Node);
}

// ---------------------------------------------------------------------------
// Clause handlers

void TVXSelectParser::DoParseWhereClause() {
  DoParseCriterions(WhereItems());
  if (FState != ssError)
    NextClause(ssWhere);
}

void TVXSelectParser::DoParseHavingClause() {
  DoParseCriterions(HavingItems());
  if (FState != ssError)
    NextClause(ssHaving);
}

// Plain or qualified column names, separated by commas.
// Column names or expressions, separated by commas. An entry is read as a
// value first: a plain name is then read again as the name the list holds;
// anything else is kept as its SQL text.
bool TVXSelectParser::EndsPlainEntry(const TVXParseToken& T, bool Sorting) const {
  if (T.Kind == tkEnd || IsSymbol(T, ","))
    return true;
  if (!IsKeywordToken(T))
    return false;
  if (Sorting && (IsWordText(T.Text, wdAsc) || IsWordText(T.Text, wdDesc)))
    return true;
  return IsWordText(T.Text, wdHaving) || IsWordText(T.Text, wdOrder) || IsAppendixWord(T);
}

void TVXSelectParser::DoParseGroupByClause() {
  std::string Entry;
  for (;;) {
    const int Start = FTokenIndex;
    // Most entries are plain names: they are taken as names at once, with
    // no expression read first.
    if (const int End = PlainNameEnd(Start); End > 0 && EndsPlainEntry(TokenAt(End), false)) {
      if (!ParseQualifiedName(Entry))
        return;
      GroupByItems()->AddDistinct(Entry);
      if (!IsSymbol(CurToken(), ","))
        break;
      NextToken();
      continue;
    }
    auto Value = ParseValue();
    if (!Value)
      return;
    if (Value->Kind != TVXExprNode::ekIdent) {
      GroupByItems()->AddExpression(RenderExpression(*Value));
    } else {
      const int After = FTokenIndex;
      SetTokenIndex(Start);
      if (!ParseQualifiedName(Entry))
        return;
      if (FTokenIndex != After) {
        Fail();
        return;
      }
      GroupByItems()->AddDistinct(Entry);
    }
    if (!IsSymbol(CurToken(), ","))
      break;
    NextToken();
  }
  NextClause(ssGroupBy);
}

// Column names, output positions or expressions, each with ASC or DESC
// (the last word wins), separated by commas. An entry is read as a value
// first: a plain name or number is then read again as the name or position
// the list holds; anything else is kept as its SQL text.
void TVXSelectParser::DoParseOrderByClause() {
  for (;;) {
    std::string Entry;
    const int Start = FTokenIndex;
    // A plain name or position is taken at once, with no expression read
    // first; a hexadecimal number is no position.
    const TVXParseToken& First = CurToken();
    const bool Position = First.Kind == tkInteger &&
                          First.Text.find_first_not_of("0123456789") == std::string_view::npos;
    const int End = Position ? Start + 1 : PlainNameEnd(Start);
    const bool Plain = End > 0 && EndsPlainEntry(TokenAt(End), true);
    TVXExprPtr Value;
    if (!Plain) {
      Value = ParseValue();
      if (!Value)
        return;
    }
    // A hexadecimal or signed number («0x2», «-1») is written as read, as
    // an expression.
    bool Expression =
        !Plain && ((Value->Kind != TVXExprNode::ekIdent && Value->Kind != TVXExprNode::ekInteger) ||
                   (Value->Kind == TVXExprNode::ekInteger &&
                    Value->Text.find_first_not_of("0123456789") != std::string::npos));
    if (Expression) {
      Entry = RenderExpression(*Value);
    } else {
      const int After = Plain ? End : FTokenIndex;
      SetTokenIndex(Start);
      if (CurToken().Kind == tkInteger) {
        Entry = CurToken().Text;
        NextToken();
      } else if (!ParseQualifiedName(Entry)) {
        return;
      }
      if (FTokenIndex != After) {
        Fail();
        return;
      }
    }
    TVXOrderKind Kind = okAsc;
    for (;;) {
      const TVXParseToken& T = CurToken();
      if (!IsKeywordToken(T))
        break;
      if (IsWordText(T.Text, wdDesc))
        Kind = okDesc;
      else if (IsWordText(T.Text, wdAsc))
        Kind = okAsc;
      else
        break;
      NextToken();
    }
    // «NULLS FIRST» or «NULLS LAST» after the direction: the entry is kept
    // as an expression that ends in them, and the direction is written
    // before them.
    if (IsWord(CurToken(), wdNulls) && ReadsNullsOrder() &&
        (IsWord(PeekToken(), wdFirst) || IsWord(PeekToken(), wdLast))) {
      // A name is written as it was read, quoted or not; a plain entry
      // taken at once is read as a value for it now.
      if (!Value) {
        const int Here = FTokenIndex;
        SetTokenIndex(Start);
        Value = ParseValue();
        if (!Value)
          return;
        SetTokenIndex(Here);
      }
      if (!Expression)
        Entry = RenderExpression(*Value);
      Entry += IsWord(PeekToken(), wdFirst) ? " NULLS FIRST" : " NULLS LAST";
      Expression = true;
      NextToken();
      NextToken();
    }
    if (OrderByItems()->IndexOf(Entry) < 0) {
      if (Expression)
        OrderByItems()->AddExpression(Entry, Kind);
      else
        OrderByItems()->AddOrdered(Entry, Kind);
    }
    if (!IsSymbol(CurToken(), ","))
      break;
    NextToken();
  }
  NextClause(ssOrderBy);
}

}  // namespace Vexar
