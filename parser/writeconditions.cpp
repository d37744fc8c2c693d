// The writer of conditions and of the lists that follow them: the WHERE and
// HAVING clauses with their groups of conditions (TVXCriterion,
// TVXCriterions, TVXWhereItems, TVXHavingItems), and the GROUP BY and ORDER
// BY lists (TVXGroupByItems, TVXOrderByItems).
#include <string>
#include <string_view>
#include <unordered_map>

#include "parser/criterions.h"
#include "parser/grouping.h"
#include "parser/scanner.h"
#include "parser/scriptwriter.h"
#include "parser/tabledefs.h"

namespace Vexar {

// ---------------------------------------------------------------------------
// Conditions

namespace {

using ScriptWriter::AppendKeyword;
using ScriptWriter::IsExactly;

void WriteCriterion(std::string& Out, const TVXCriterion& C);
void WriteGroup(std::string& Out, const TVXCriterions& G);
void WriteClause(std::string& Out, const TVXCriterions& G, const char* Word);
bool HavingWritten(const TVXHavingItems& G);

// The family's two choices between writing an object here and calling its
// override: X as its GetScript writes it.
void WriteCriterionOf(std::string& Out, const TVXCriterion& X) {
  if (IsExactly<TVXCriterion>(X) || IsExactly<TVXWhereItem>(X) || IsExactly<TVXHavingItem>(X))
    WriteCriterion(Out, X);
  else
    Out += X.GetScript();
}

// G as its GetScript writes it: a group of conditions, mostly one of a
// composite condition, or a clause list.
void WriteGroupOf(std::string& Out, const TVXCriterions& G) {
  if (IsExactly<TVXCriterions>(G)) {
    WriteGroup(Out, G);
  } else if (IsExactly<TVXWhereItems>(G)) {
    WriteClause(Out, G, "WHERE");
  } else if (IsExactly<TVXHavingItems>(G)) {
    if (HavingWritten(static_cast<const TVXHavingItems&>(G)))
      WriteClause(Out, G, "HAVING");
  } else {
    Out += G.GetScript();
  }
}

// The body of TVXCriterion::GetScript.
void WriteCriterion(std::string& Out, const TVXCriterion& C) {
  if (C.IsComposite()) {
    WriteGroupOf(Out, *C.SubItems());
    return;
  }
  const TVXSQLStyle* P = C.Style();
  ScriptWriter::AppendScript(Out, *C.LeftSide());
  if (C.Operator().empty())  // a condition of its own (EXISTS (...)): no operand follows
    return;
  Out += ' ';
  AppendKeyword(Out, P, C.Operator());
  // The right side follows after a blank, unless it is empty.
  const size_t Mark = Out.size();
  Out += ' ';
  const size_t Right = Out.size();
  const auto* Group =
      ScriptWriter::FastCast<const TVXCriterions, const TVXWhereItems, const TVXHavingItems>(
          C.Collection());
  if (Group && Group->Host()) {
    // The operator decides how many operands are written and the word
    // between them; a missing operand is a blank.
    if (const TVXOperator* Op = Group->Host()->Operators->FindByCaption(C.Operator())) {
      const int Count = C.RightSideCount();
      for (int i = 0; i < Op->Count(); ++i) {
        if (i < Count)
          ScriptWriter::AppendScript(Out, *C.RightSide()->Items(i));
        else
          Out += ' ';
        if (i < Count - 1) {
          Out += ' ';
          AppendKeyword(Out, P, Op->Relate());
          Out += ' ';
        }
      }
    }
  } else {
    ScriptWriter::AppendScript(Out, *C.RightSide());
  }
  if (Out.size() == Right)
    Out.resize(Mark);
}

// The body of TVXCriterions::GetScript.
void WriteGroup(std::string& Out, const TVXCriterions& G) {
  if (G.Count() == 0)
    return;
  const TVXSQLStyle* P = G.Style();
  const TVXCriterionFilter Filter = G.Filter();
  const bool Any = Filter == cfAny || Filter == cfNotAll;
  const bool Negated = Filter == cfNone || Filter == cfNotAll;
  if (Negated) {
    AppendKeyword(Out, P, "NOT");
    Out += " (";
  }
  const int N = G.Count();
  for (int i = 0; i < N; ++i) {
    if (i > 0)
      Out += "\r\n  ";
    Out += '(';
    WriteCriterionOf(Out, *static_cast<const TVXCriterion*>(G.List()[i]));
    Out += ')';
    if (i < N - 1) {
      Out += ' ';
      AppendKeyword(Out, P, Any ? "OR" : "AND");
      Out += ' ';
    }
  }
  if (Negated)
    Out += ')';
  // A clause list ends its line; a group inside a condition does not.
  if (!ScriptWriter::FastCast<TVXCriterion, TVXWhereItem, TVXHavingItem>(G.Owner()))
    Out += "\r\n";
}

// A clause: Word, a line break, two spaces and the group text; nothing
// without conditions.
void WriteClause(std::string& Out, const TVXCriterions& G, const char* Word) {
  if (G.Count() == 0)
    return;
  AppendKeyword(Out, G.Style(), Word);
  Out += "\r\n  ";
  WriteGroup(Out, G);
}

// HAVING is written whenever it holds conditions, with or without a GROUP
// BY list: without one the whole result is one group, which every engine
// served reads the same way.
bool HavingWritten(const TVXHavingItems& G) {
  return G.Count() > 0;
}

}  // namespace

void ScriptWriter::AppendScript(std::string& Out, const TVXCriterions& X) {
  WriteGroupOf(Out, X);
}

void ScriptWriter::AppendOwnScript(std::string& Out, const TVXCriterion& X) {
  WriteCriterion(Out, X);
}

void ScriptWriter::AppendOwnScript(std::string& Out, const TVXCriterions& X) {
  WriteGroup(Out, X);
}

void ScriptWriter::AppendOwnScript(std::string& Out, const TVXWhereItems& X) {
  WriteClause(Out, X, "WHERE");
}

void ScriptWriter::AppendOwnScript(std::string& Out, const TVXHavingItems& X) {
  if (HavingWritten(X))
    WriteClause(Out, X, "HAVING");
}

// ---------------------------------------------------------------------------
// GROUP BY and ORDER BY

namespace {

// "GROUP BY" or "ORDER BY", a line break and two spaces.
void WriteHeading(std::string& Out, const TVXSQLStyle* Style, const char* Word) {
  ScriptWriter::AppendKeyword(Out, Style, Word);
  Out += ' ';
  ScriptWriter::AppendKeyword(Out, Style, "BY");
  Out += "\r\n  ";
}

// The name S as the list's parser writes it (TVXStringList::ProcessName).
void WriteName(std::string& Out, const TVXSQLStyle* Style, std::string_view S) {
  if (Style)
    Style->AppendListName(Out, S);
  else
    Out.append(S);
}

// The body of TVXGroupByItems::GetScript: the list rebuilt, then written.
void WriteGroupBy(std::string& Out, TVXGroupByItems& L) {
  L.Rebuild();
  const int N = L.Count();
  if (N == 0)
    return;
  WriteHeading(Out, L.Style(), "GROUP");
  for (int i = 0; i < N; ++i) {
    if (L.IsVerbatim(i))
      Out += L.Strings(i);
    else
      WriteName(Out, L.Style(), L.Strings(i));
    Out += i < N - 1 ? ",\r\n  " : "\r\n";
  }
}

// The end « NULLS FIRST» or « NULLS LAST» of an ORDER BY entry, or "".
std::string_view NullsOrder(std::string_view E) {
  for (std::string_view End : {std::string_view(" NULLS FIRST"), std::string_view(" NULLS LAST")})
    if (E.size() > End.size() && E.substr(E.size() - End.size()) == End)
      return E.substr(E.size() - End.size());
  return {};
}

// The body of TVXOrderByItems::GetScript.
void WriteOrderBy(std::string& Out, const TVXOrderByItems& L) {
  const int N = L.Count();
  if (N == 0)
    return;
  const TVXSQLStyle* P = L.Style();
  WriteHeading(Out, P, "ORDER");
  // The outputs written with an alias, by the alias as an entry names it
  // (bare, or quoted as read): an entry that names one is written as the
  // alias is, so that both name the same column however the engine folds.
  // The map is made only when some entry could name an alias: one without
  // a point that is no position.
  std::unordered_map<std::string, const TVXFieldDef*> Aliases;
  bool MayNameAlias = false;
  for (int i = 0; i < N && !MayNameAlias; ++i) {
    const std::string& E = L.Strings(i);
    MayNameAlias =
        E.find('.') == std::string::npos && E.find_first_not_of("0123456789") != std::string::npos;
  }
  if (P && MayNameAlias) {
    const char Q = P->Scanner().GetIdentQuote();
    for (const TVXFieldDef* F : L.Host()->TableDefs->GetOrderedFields()) {
      if (!F || F->IsInputParam() || !ScriptWriter::AliasWritten(*F))
        continue;
      Aliases.emplace(F->Alias(), F);
      std::string Quoted;
      ScriptWriter::AppendEnclosed(Quoted, F->Alias(), Q);
      Aliases.emplace(std::move(Quoted), F);
    }
  }
  for (int i = 0; i < N; ++i) {
    const std::string& E = L.Strings(i);
    // A position ("ORDER BY 2") is no name: quoting it would sort by a constant.
    bool IsPosition = !E.empty() && E.find_first_not_of("0123456789") == std::string::npos;
    const auto Alias = Aliases.empty() ? Aliases.end() : Aliases.find(E);
    // An expression entry that ends in NULLS FIRST or NULLS LAST takes its
    // direction before them.
    std::string_view Nulls;
    if (IsPosition || L.IsExpression(E)) {
      Nulls = NullsOrder(E);
      Out.append(E, 0, E.size() - Nulls.size());
    } else if (Alias != Aliases.end()) {
      ScriptWriter::AppendAlias(Out, *Alias->second);
    } else {
      WriteName(Out, P, E);
    }
    if (L.Orders(i) == okDesc)
      Out += " DESC";
    if (!Nulls.empty()) {
      Out += ' ';
      ScriptWriter::AppendKeyword(Out, P, Nulls.substr(1));
    }
    Out += i < N - 1 ? ",\r\n  " : "\r\n";
  }
}

}  // namespace

// The family's choice between writing a list here and calling its override.
void ScriptWriter::AppendScript(std::string& Out, TVXStringList& X) {
  if (IsExactly<TVXGroupByItems>(X))
    WriteGroupBy(Out, static_cast<TVXGroupByItems&>(X));
  else if (IsExactly<TVXOrderByItems>(X))
    WriteOrderBy(Out, static_cast<const TVXOrderByItems&>(X));
  else
    Out += X.GetScript();
}

void ScriptWriter::AppendOwnScript(std::string& Out, TVXGroupByItems& X) {
  WriteGroupBy(Out, X);
}

void ScriptWriter::AppendOwnScript(std::string& Out, const TVXOrderByItems& X) {
  WriteOrderBy(Out, X);
}

}  // namespace Vexar
