// The writer of expressions: expression nodes, function lists and the
// output fields of the SELECT list (TVXFunctionDef, TVXFunctionDefs,
// TVXFieldDef, TVXFieldDefs).
#include <string>

#include "parser/funcdefs.h"
#include "parser/nodelist.h"
#include "parser/scanner.h"
#include "parser/scriptwriter.h"
#include "parser/tabledefs.h"

namespace Vexar {

namespace {

using ScriptWriter::IsExactly;

// What writing an identifier needs to know of the tree it stands in: the
// table that qualifies it (OwningTable) and whether the root of the tree is
// a stored procedure's input parameter. All items of one function list share
// it, and so do the items of a node's own argument list and the node, so it
// is found once for a tree, by its first identifier.
struct TNodeContext {
  bool Known = false;
  bool InputParam = false;
  const TVXTableDef* Table = nullptr;
};

void FindContext(TNodeContext& C, const TVXFunctionDef& Node) {
  // The walk of OwningTable, carried on to the root.
  const TVXFunctionDef* Root = &Node;
  bool TableFound = false;
  while (const TVXFunctionDefs* List = ListOf(*Root)) {
    if (!TableFound && List->OwnerTable()) {
      C.Table = List->OwnerTable();
      TableFound = true;
    }
    if (!List->OwnerNode())
      break;
    Root = List->OwnerNode();
  }
  const TVXFieldDef* RootField =
      IsExactly<TVXFunctionDef>(*Root) ? nullptr : ScriptWriter::FastCast<const TVXFieldDef>(Root);
  C.InputParam = RootField && RootField->IsInputParam();
  C.Known = true;
}

void WriteNode(std::string& Out, const TVXFunctionDef& N, TNodeContext& C);
void WriteField(std::string& Out, const TVXFieldDef& F, TNodeContext& C);
void WriteList(std::string& Out, const TVXFunctionDefs& L, TNodeContext& C);

// The family's two choices between writing an object here and calling its
// override: X as its GetScript writes it; C is the context of the list
// holding X.
void WriteItem(std::string& Out, const TVXFunctionDef& X, TNodeContext& C) {
  if (IsExactly<TVXFunctionDef>(X))
    WriteNode(Out, X, C);
  else if (IsExactly<TVXFieldDef>(X))
    WriteField(Out, static_cast<const TVXFieldDef&>(X), C);
  else
    Out += X.GetScript();
}

// L as its GetScript writes it; C is the context of its items.
void WriteListOf(std::string& Out, const TVXFunctionDefs& L, TNodeContext& C) {
  if (IsExactly<TVXFunctionDefs>(L))
    WriteList(Out, L, C);
  else
    Out += L.GetScript();
}

// The items of L joined by ", " (TVXFunctionDefs::GetScript); C is their context.
void WriteList(std::string& Out, const TVXFunctionDefs& L, TNodeContext& C) {
  bool First = true;
  for (const TCollectionItem* Item : L.List()) {
    if (!First)
      Out += ", ";
    First = false;
    WriteItem(Out, *static_cast<const TVXFunctionDef*>(Item), C);
  }
}

// The body of TVXFunctionDef::GetScript; C is N's context.
void WriteNode(std::string& Out, const TVXFunctionDef& N, TNodeContext& C) {
  const TVXSQLStyle* P = N.Style();
  if (N.HasArguments()) {
    const TVXFunctionDefs& Args = *N.Arguments();
    ScriptWriter::AppendFunction(Out, P, N.Name());
    Out += '(';
    if (Args.OwnerNode() == &N && !Args.OwnerTable()) {
      WriteListOf(Out, Args, C);  // the arguments stand in N's tree
    } else {
      TNodeContext Own;
      WriteListOf(Out, Args, Own);
    }
    Out += ')';
    return;
  }
  switch (N.Kind()) {
    case fkFunction:
      ScriptWriter::AppendFunction(Out, P, N.Name());
      Out += "()";
      return;
    case fkIdentifier: {
      // A field of a table, or an identifier used as an argument inside a
      // field, is qualified by its table's alias (or name). Identifiers of
      // conditions stand under no table and carry their qualifier in Name.
      // A value given to a stored procedure is no column of the procedure:
      // its names stand as read.
      if (!C.Known)
        FindContext(C, N);
      if (!C.InputParam && C.Table && !C.Table->Qualifier().empty()) {
        ScriptWriter::AppendQualifier(Out, P, C.Table->Qualifier(), C.Table->QualifierQuoted());
        Out += '.';
      }
      ScriptWriter::AppendIdent(Out, P, N.Name(), N.NameQuoted());
      return;
    }
    case fkString: {
      // A value stored with its own enclosing quotes loses one pair; the
      // literal is then written in the dialect's string quoting.
      std::string_view T = N.Name();
      auto IsQ = [](char Ch) { return Ch == '"' || Ch == '\''; };
      if (T.size() > 1 && IsQ(T.front()) && IsQ(T.back()))
        T = T.substr(1, T.size() - 2);
      if (!P)
        ScriptWriter::AppendEnclosed(Out, T, '\'');
      else
        P->AppendString(Out, T);
      return;
    }
    default:
      Out += N.Name();
      return;
  }
}

// The body of TVXFieldDef::GetScript.
void WriteField(std::string& Out, const TVXFieldDef& F, TNodeContext& C) {
  WriteNode(Out, F, C);
  if (!ScriptWriter::AliasWritten(F))
    return;
  Out += ' ';
  ScriptWriter::AppendKeyword(Out, F.Style(), "AS");
  Out += ' ';
  ScriptWriter::AppendAlias(Out, F);
}

}  // namespace

bool ScriptWriter::AliasWritten(const TVXFieldDef& F) {
  const std::string& Alias = F.Alias();
  if (Alias.empty())
    return false;
  // A column (or a star) named as its alias needs no AS; a call, a literal
  // or a word does: «upper(name) AS upper» names its result.
  const TVXFunctionKind K = F.Kind();
  return Alias != F.Name() || K == fkFunction || K == fkString || K == fkInteger || K == fkFloat;
}

// The output alias of F: quoted when the dialect processes aliases, and
// where it was read between quotes and would not read back bare.
void ScriptWriter::AppendAlias(std::string& Out, const TVXFieldDef& F) {
  const TVXSQLStyle* P = F.Style();
  if (F.AliasQuoted())
    ScriptWriter::AppendIdent(Out, P, F.Alias(), true);
  else if (P && P->Scanner().GetProcessAliases())
    ScriptWriter::AppendItemName(Out, P, F.Alias());
  else
    Out += F.Alias();
}

void ScriptWriter::AppendScript(std::string& Out, const TVXFunctionDef& X) {
  TNodeContext C;
  WriteItem(Out, X, C);
}

void ScriptWriter::AppendScript(std::string& Out, const TVXFunctionDefs& X) {
  TNodeContext C;
  WriteListOf(Out, X, C);
}

void ScriptWriter::AppendOwnScript(std::string& Out, const TVXFunctionDef& X) {
  TNodeContext C;
  WriteNode(Out, X, C);
}

void ScriptWriter::AppendOwnScript(std::string& Out, const TVXFunctionDefs& X) {
  TNodeContext C;
  WriteList(Out, X, C);
}

void ScriptWriter::AppendOwnScript(std::string& Out, const TVXFieldDef& X) {
  TNodeContext C;
  WriteField(Out, X, C);
}

// Every output field (input parameters left out), two spaces before each,
// separated by "," and a line break.
void ScriptWriter::AppendOwnScript(std::string& Out, const TVXFieldDefs& X) {
  const size_t Start = Out.size();
  TNodeContext C;
  for (int i = 0; i < X.Count(); ++i) {
    const TVXFieldDef* F = X.Items(i);
    if (F->IsInputParam())
      continue;
    Out += Out.size() == Start ? "  " : ",\r\n  ";
    WriteItem(Out, *F, C);
  }
}

}  // namespace Vexar
