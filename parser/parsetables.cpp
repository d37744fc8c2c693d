// The FROM clause: table entries with aliases, stored procedures with their
// parameters, and joins.
//
//   table list := entry { "," entry | join }
//   entry      := (name ["(" parameters ")"] | "(" statement ")" | "(" table list ")")
//                 [[AS] alias]
//   join       := [NATURAL] [INNER | LEFT [OUTER] | RIGHT [OUTER] | FULL [OUTER] | CROSS]
//                 JOIN entry [ON condition | USING "(" column {"," column} ")"]
//   condition  := term { AND term };  term := "(" condition ")" | column cmp column
//
// Each comparison of an ON condition becomes one join definition, stored on
// the table of its other side; the joined table is always its right side.
// A join that join definitions cannot hold (CROSS, NATURAL, USING, an ON
// condition of another shape) is kept on its entry as read: its words, its
// USING list, its condition as text. A derived table and a parenthesised
// join are entries whose text their own reading writes.
#include <algorithm>
#include <array>
#include <cstddef>
#include <memory_resource>
#include <vector>

#include "parser/limits.h"
#include "parser/parsetree.h"
#include "parser/scriptwriter.h"
#include "parser/selectparser.h"
#include "platform/strutils.h"

namespace Vexar {

namespace {

bool IsJoinComparison(std::string_view S) {
  return S == "=" || S == "<>" || S == "!=" || S == "<" || S == ">" || S == "<=" || S == ">=";
}

}  // namespace

bool TVXSelectParser::ParseQualifiedName(std::string& Name, bool* Quoted) {
  if (Quoted)
    *Quoted = false;
  if (!IsQualifiedPart(FTokenIndex)) {
    Fail();
    return false;
  }
  // Unquoted parts are their own text (as NameOf gives them), appended
  // without a temporary.
  const TVXParseToken& First = CurToken();
  if (First.Quoted && Quoted && !(IsSymbol(PeekToken(), ".") && PeekToken().SpaceCount == 0))
    Name = BareName(First, *Quoted);
  else if (First.Quoted)
    Name = NameOf(First);
  else
    Name.assign(First.Text);
  NextToken();
  while (IsSymbol(CurToken(), ".") && CurToken().SpaceCount == 0) {
    if (!IsQualifiedPart(FTokenIndex + 1)) {
      FailAt(FTokenIndex + 1);
      return false;
    }
    const TVXParseToken& Part = PeekToken();
    Name += '.';
    if (Part.Quoted)
      Name += NameOf(Part);
    else
      Name += Part.Text;
    NextToken();
    NextToken();
  }
  return true;
}

void TVXSelectParser::DoParseTableDefs() {
  bool EntryDue = true;
  while (FState == ssTableDefs) {
    const TVXParseToken& T = CurToken();
    if (EntryDue) {
      DoParseTableDef();
      EntryDue = false;
    } else if (T.Kind == tkEnd) {
      FState = ssEnd;
    } else if (IsSymbol(T, ",")) {
      NextToken();
      EntryDue = true;
      FItemStart = FNamedTables.size();
    } else if ((IsKeywordToken(T) || ((T.Kind == tkIdent || T.Kind == tkFunction) && !T.Quoted)) &&
               IsJoinDef(T.Text)) {
      // A dialect may list LEFT and RIGHT as functions (MySQL does).
      DoParseJoinDef();
    } else {
      NextClause(ssTableDefs);
    }
  }
  if (FState == ssError)
    TableDefs()->Clear();
}

// One entry. The definition it names is one the select list made for its
// alias (or for its name used as qualifier), else the one made for
// unqualified items and «*», else a new one; a definition the FROM clause
// has named already is never named again, so «FROM t, t x» has two.
void TVXSelectParser::DoParseTableDef() {
  std::string Name;
  bool NameQuoted = false, AliasQuoted = false;
  const int NameIndex = FTokenIndex;
  // A derived table or a parenthesised join: the entry's text is its name.
  std::string Entry;
  if (IsSymbol(CurToken(), "(")) {
    if (!ParseEntryText(Entry))
      return;
    Name = Entry;
  } else if (!ParseQualifiedName(Name, &NameQuoted)) {
    return;
  }
  int Params = -1;
  if (Entry.empty() && IsSymbol(CurToken(), "(")) {
    Params = FTokenIndex;
    const int Close = MatchingParen(Params);
    if (Close < 0) {
      FailAt(static_cast<int>(FTokens.size()) - 1);
      return;
    }
    SetTokenIndex(Close + 1);
  }
  std::string Alias;
  const bool As = IsKeywordToken(CurToken()) && IsWordText(CurToken().Text, wdAs);
  if (As)
    NextToken();
  const TVXParseToken& A = CurToken();
  const bool IsAlias =
      (A.Kind == tkIdent || A.Kind == tkIdentString) &&
      !(A.Kind == tkIdent && !A.Quoted &&
        (IsJoinDef(A.Text) || IsWord(A, wdUsing) || IsWord(A, wdOn) || IsClauseWord(A)));
  const int AliasIndex = FTokenIndex;
  if (IsAlias && A.Quoted && A.Text.empty()) {  // empty quotes name nothing
    Fail();
    return;
  }
  if (IsAlias) {
    Alias = BareName(A, AliasQuoted);
    NextToken();
  } else if (As) {
    Fail();
    return;
  }
  const int After = FTokenIndex;
  // One alias names one table: a second table under an alias (or, without
  // one, a name) the clause has given already is an error at that alias,
  // as the engines make it.
  const std::string& Qualifier = Alias.empty() ? Name : Alias;
  // (Entries without alias are named by no qualifier.)
  for (const TVXTableDef* Named : FNamedTables) {
    if (Named->Qualifier() == Qualifier && (Entry.empty() || !Alias.empty())) {
      FailAt(Alias.empty() ? NameIndex : AliasIndex);
      return;
    }
  }

  auto Unnamed = [&](const std::string& WithAlias) -> TVXTableDef* {
    for (int i = 0; i < TableDefs()->Count(); ++i) {
      TVXTableDef* T = TableDefs()->Items(i);
      if (T->Name().empty() && T->Alias() == WithAlias)
        return T;
    }
    return nullptr;
  };
  TVXTableDef* T = Alias.empty() ? nullptr : Unnamed(Alias);
  if (!T)
    T = Unnamed(Name);
  // The first table of the FROM clause names the definition of the
  // unqualified outputs (FinishParse undoes it when more tables follow).
  if (!T && FNamedTables.empty())
    T = Unnamed("");
  if (!T) {
    T = TableDefs()->Add();
    // A «*» extends to every table of the list: each carries its marker.
    if (TVXTableDef* From = FUnqualifiedTable) {
      for (int i = 0; i < From->FieldDefs()->Count(); ++i) {
        const TVXFieldDef* F = From->FieldDefs()->Items(i);
        // The empty string '' has no name either, but is no «*».
        if (F->Name().empty() && F->Kind() != fkString && !F->IsInputParam())
          T->FieldDefs()->Add()->Assign(F);
      }
    }
  }
  T->SetName(Name);
  T->SetEntryText(Entry);
  T->SetNameQuoted(NameQuoted);
  if (!Alias.empty())
    T->SetAlias(Alias);
  // The clause decides how the qualifier is quoted: the alias it gives, or
  // the name.
  T->SetAliasQuoted(Alias.empty() ? NameQuoted : AliasQuoted);
  FNamedTables.push_back(T);
  FLastTableName = Name;
  FLastAlias = T->Alias();

  if (Params >= 0) {
    T->SetTableType(qttStoredProc);
    SetTokenIndex(Params + 1);
    DoParseProcParams(T);
    if (FState == ssError)
      return;
    if (FTokenIndex != MatchingParen(Params)) {
      Fail();
      return;
    }
    SetTokenIndex(After);
  }
}

bool TVXSelectParser::ParseEntryText(std::string& Entry) {
  const int Open = FTokenIndex;
  if (OpensQuery(Open)) {
    auto Query = ParseQuery();
    if (!Query)
      return false;
    Entry = "(" + Query->Text + ")";
    return true;
  }
  if (!EnterLevel())
    return false;
  TLevelGuard Guard{this};
  const int Close = MatchingParen(Open);
  if (Close < 0) {
    FailAt(static_cast<int>(FTokens.size()) - 1);
    return false;
  }
  if (Close == Open + 1) {
    FailAt(Close);
    return false;
  }
  // Each parenthesised join nested in this one is read from its own text
  // again: a nesting deeper than the parser goes is reported before any of
  // it is read again, at the "(" too deep.
  {
    std::vector<char>& Opened = FQueryParens;
    Opened.clear();
    int Level = 1;
    for (int i = Open + 1; i < Close; ++i) {
      if (IsSymbol(FTokens[i], "(")) {
        const TVXParseToken& Before = FTokens[i - 1];
        const bool Entry = !OpensQuery(i) && (IsSymbol(Before, "(") || IsSymbol(Before, ",") ||
                                              IsWord(Before, wdJoin));
        Opened.push_back(Entry);
        Level += Entry;
        if (Entry && FDepth + 2 * Level >= MaxNestingDepth) {
          FailAt(i);
          return false;
        }
      } else if (IsSymbol(FTokens[i], ")") && !Opened.empty()) {
        Level -= Opened.back();
        Opened.pop_back();
      }
    }
  }
  // The table list between the parentheses is read as the FROM clause of a
  // statement of its own; its writer's text is the entry. Nothing else of
  // that statement may stand there.
  for (int i = Open + 1; i < Close; ++i) {
    const TVXParseToken& T = FTokens[i];
    if (IsSymbol(T, "(") && MatchingParen(i) > i) {
      i = MatchingParen(i);
      continue;
    }
    if (IsWord(T, wdWhere) || IsWord(T, wdGroup) || IsWord(T, wdHaving) || IsWord(T, wdOrder) ||
        IsWord(T, wdRows) || IsWord(T, wdWindow) ||
        (IsClauseWord(T) && !IsJoinDef(T.Text) && !IsWord(T, wdUsing) && !IsWord(T, wdOn))) {
      FailAt(i);
      return false;
    }
  }
  static constexpr std::string_view Prefix = "SELECT * FROM ";
  const TVXParseToken& O = FTokens[Open];
  const char* From = O.Text.data() + 1;
  std::string Text(Prefix);
  Text.append(From, static_cast<size_t>(FTokens[Close].Text.data() - From));
  auto P = CreateNested();
  try {
    P->SetExpression(Text);
  } catch (const EVXParserError& E) {
    FailAt(NestedErrorIndex(E, Open + 1, Close, FTokens[Open].LineNo,
                            FTokens[Open].Column - static_cast<int>(Prefix.size()), Close));
    return false;
  }
  std::string Tables = P->TableDefs()->GetFromText();
  size_t Lead = 0;
  while (Lead < Tables.size() && Tables[Lead] == ' ')
    ++Lead;
  Tables.erase(0, Lead);
  if (Tables.empty()) {
    FailAt(Open + 1);
    return false;
  }
  Entry = "(" + Tables + ")";
  SetTokenIndex(Close);
  NextToken();
  return true;
}

// Parameters of a stored procedure, from the first token after "(" up to
// the closing ")": «:name» is stored as name, anything else as the
// expression it is.
void TVXSelectParser::DoParseProcParams(TVXTableDef* TableDef) {
  if (!TableDef) {
    Fail();
    return;
  }
  TableDef->SetTableType(qttStoredProc);
  while (!IsSymbol(CurToken(), ")")) {
    TVXFieldDef* F = TableDef->FieldDefs()->Add();
    F->SetParamType(ptInput);
    if (IsSymbol(CurToken(), ":"))
      NextToken();
    TVXTableDef* None = nullptr;
    DoParseExpression(F, None, TTokenKinds{}, "", true);
    if (FState == ssError)
      return;
    if (IsSymbol(CurToken(), ",") && !IsSymbol(PeekToken(), ")")) {
      NextToken();
    } else if (!IsSymbol(CurToken(), ")")) {
      Fail();
      return;
    }
  }
}

void TVXSelectParser::DoParseJoinDef() {
  TVXJoinKind Kind = vxjInnerJoin;
  const bool Natural = IsWord(CurToken(), wdNatural);
  if (Natural)
    NextToken();
  const std::string_view Word = CurToken().Text;
  const bool Cross = !Natural && IsWord(CurToken(), wdCross);
  if (IsWordText(Word, wdLeft))
    Kind = vxjLOuterJoin;
  else if (IsWordText(Word, wdRight))
    Kind = vxjROuterJoin;
  else if (IsWordText(Word, wdFull))
    Kind = vxjFOuterJoin;
  if (!IsWord(CurToken(), wdJoin)) {
    if (!Cross && Kind == vxjInnerJoin && !IsWord(CurToken(), wdInner)) {
      Fail();
      return;
    }
    NextToken();
    if (Kind != vxjInnerJoin && IsWord(CurToken(), wdOuter))
      NextToken();
  }
  if (!IsWord(CurToken(), wdJoin)) {
    Fail();
    return;
  }
  NextToken();
  DoParseTableDef();
  if (FState == ssError)
    return;
  // The joined table: the definition the entry just named.
  TVXTableDef* Joined = nullptr;
  for (int i = TableDefs()->Count() - 1; i >= 0 && !Joined; --i) {
    TVXTableDef* T = TableDefs()->Items(i);
    if (T->Alias() == FLastAlias && T->Name() == FLastTableName)
      Joined = T;
  }
  if (!Joined) {
    Fail();
    return;
  }
  // The words a join kept as read is written with.
  auto Words = [&]() {
    std::string W = Natural ? "NATURAL " : "";
    switch (Kind) {
      case vxjLOuterJoin:
        W += "LEFT OUTER JOIN";
        break;
      case vxjROuterJoin:
        W += "RIGHT OUTER JOIN";
        break;
      case vxjFOuterJoin:
        W += "FULL OUTER JOIN";
        break;
      default:
        W += Cross ? "CROSS JOIN" : Natural ? "JOIN" : "INNER JOIN";
        break;
    }
    return W;
  };
  const bool On = IsWord(CurToken(), wdOn);
  if (!On && (Natural || Cross)) {
    Joined->SetJoinWords(Words());
    return;
  }
  if (!On && !Natural && IsWord(CurToken(), wdUsing)) {
    // USING (a, b): the columns both sides hold.
    NextToken();
    if (!IsSymbol(CurToken(), "(")) {
      Fail();
      return;
    }
    std::string Using;
    do {
      NextToken();
      const TVXParseToken& C = CurToken();
      if (!IsQualifiedPart(FTokenIndex) || (C.Quoted && C.Text.empty())) {
        Fail();
        return;
      }
      bool Quoted = false;
      const std::string Column = BareName(C, Quoted);
      if (!Using.empty())
        Using += ", ";
      ScriptWriter::AppendIdent(Using, Style(), Column, Quoted);
      NextToken();
    } while (IsSymbol(CurToken(), ","));
    if (!IsSymbol(CurToken(), ")")) {
      Fail();
      return;
    }
    NextToken();
    Joined->SetJoinWords(Words());
    Joined->SetJoinUsing(Using);
    return;
  }
  if (!On) {
    Fail();
    return;
  }
  NextToken();
  const int ConditionStart = FTokenIndex;
  // A condition the join definitions cannot hold is kept as its text.
  auto KeepCondition = [&]() {
    FState = ssTableDefs;
    SetTokenIndex(ConditionStart);
    auto C = ParseOrCondition();
    if (!C)
      return;
    Joined->SetJoinWords(Words());
    Joined->SetJoinCondition(RenderCondition(*C));
  };
  if (Natural || Cross) {
    KeepCondition();
    return;
  }

  struct TComparison {
    TVXExprPtr Left, Right;
    std::string Op;
  };
  // The lists below take their memory from a buffer on the stack that holds
  // those of a usual join.
  std::array<std::byte, 1024> Buffer;
  std::pmr::monotonic_buffer_resource Memory(Buffer.data(), Buffer.size());
  std::pmr::vector<TComparison> Comparisons(&Memory);
  // Comparisons that are no pair of columns («o.total > 10»): kept as the
  // rest of the condition, as written.
  std::string Rest;
  // condition := term { AND term }; term := "(" condition ")" | operand cmp operand
  auto Condition = [&](auto& Self) -> bool {
    for (;;) {
      if (IsSymbol(CurToken(), "(")) {
        if (!EnterLevel())
          return false;
        NextToken();
        const bool Ok = Self(Self);
        LeaveLevel();
        if (!Ok)
          return false;
        if (!IsSymbol(CurToken(), ")")) {
          Fail();
          return false;
        }
        NextToken();
      } else {
        TComparison C;
        for (auto* Side : {&C.Left, &C.Right}) {
          *Side = ParseArithmetic(false);
          if (!*Side)
            return false;
          if (Side == &C.Left) {
            if (CurToken().Kind != tkComparison || !IsJoinComparison(CurToken().Text)) {
              Fail();
              return false;
            }
            // «!=» is written «<>», as in every other condition.
            C.Op = CurToken().Text == "!=" ? std::string("<>") : CurToken().Text;
            NextToken();
          }
        }
        auto IsColumn = [](const TVXExprNode& N) {
          return N.Kind == TVXExprNode::ekIdent && !N.Quals.empty();
        };
        if (IsColumn(*C.Left) && IsColumn(*C.Right)) {
          Comparisons.push_back(std::move(C));
        } else {
          if (!Rest.empty())
            Rest += ' ';
          if (!Rest.empty())
            Rest += ProcessKeyword("AND") + ' ';
          Rest += RenderExpression(*C.Left) + ' ' + C.Op + ' ' + RenderExpression(*C.Right);
        }
      }
      if (!IsWord(CurToken(), wdAnd))
        return true;
      NextToken();
    }
  };
  // A condition that goes on with OR is no chain of comparisons either.
  if (!Condition(Condition) || IsWord(CurToken(), wdOr)) {
    KeepCondition();
    return;
  }
  // The rest of a condition hangs on a pair of columns: a join the diagram
  // shows as a link; a condition without one is kept as its text.
  if (Comparisons.empty()) {
    KeepCondition();
    return;
  }

  const std::string Target = Joined->Qualifier();
  // Each comparison's table on the other side, found for all of them before
  // any join definition is made.
  std::pmr::vector<TVXTableDef*> Owners(&Memory);
  Owners.reserve(Comparisons.size());
  for (TComparison& C : Comparisons) {
    std::string Op = C.Op;
    std::string LeftQual = QualifierText(*C.Left), RightQual = QualifierText(*C.Right);
    if (LeftQual == Target && RightQual != Target) {
      std::swap(C.Left, C.Right);
      std::swap(LeftQual, RightQual);
      Op = std::string(MirroredComparison(Op));
    }
    // The other side must be a table the FROM clause has named before.
    TVXTableDef* Owner = nullptr;
    if (RightQual == Target && LeftQual != Target) {
      for (int i = 0; i < TableDefs()->Count() && !Owner; ++i) {
        TVXTableDef* T = TableDefs()->Items(i);
        if (T != Joined && !T->Name().empty() && T->Alias() == LeftQual)
          Owner = T;
      }
    }
    // A table before the last comma is joined to the entries of its own
    // part of the clause only: a link to it would let the writer join the
    // parts in another order, and an outer join then keeps other rows.
    if (Owner && std::find(FNamedTables.begin() + static_cast<std::ptrdiff_t>(FItemStart),
                           FNamedTables.end(), Owner) == FNamedTables.end())
      Owner = nullptr;
    if (!Owner) {
      // A comparison of other tables (a parenthesised join's, tables named
      // later, or tables before the last comma): the condition is kept as
      // its text.
      KeepCondition();
      return;
    }
    C.Op = Op;
    Owners.push_back(Owner);
  }
  for (size_t k = 0; k < Comparisons.size(); ++k) {
    TComparison& C = Comparisons[k];
    const std::string& Op = C.Op;
    TVXTableDef* Owner = Owners[k];
    TVXJoinDef* J = Owner->JoinDefs()->Add();
    J->SetFieldName(C.Left->Text);
    J->SetFieldNameQuoted(C.Left->TextQuoted);
    J->SetJoinAlias(Target);
    J->SetJoinField(C.Right->Text);
    J->SetJoinFieldQuoted(C.Right->TextQuoted);
    J->SetComparison(Op);
    J->SetJoinKind(Kind);
    if (&C == &Comparisons.front())
      J->SetRestCondition(Rest);
  }
}

}  // namespace Vexar
