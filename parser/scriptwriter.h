// Writing SQL text into one buffer. Every GetScript of the model returns its
// text as a new string; the writers here append the same text to the
// caller's buffer instead, so that writing a statement makes no string per
// name, node or clause. The model's GetScript methods call these writers,
// which are defined by family:
//   parser/scriptwriter.cpp     names and strings (the scanner's and the style's)
//   parser/writeexpr.cpp        expression nodes, function lists, output fields
//   parser/writefrom.cpp        tables, joins, the SELECT list and FROM clause
//   parser/writeconditions.cpp  conditions, WHERE and HAVING, GROUP BY, ORDER BY
//   parser/writestatement.cpp   the clauses of a statement, in their order
//
// A class derived from a model class may override GetScript. Each writer
// therefore writes directly only an object of the library's own class, and
// any other object through its virtual GetScript, so that the override takes
// effect wherever the object is written. Each family makes that choice in
// one place, the helper behind its AppendScript.
#pragma once

#include <string>
#include <string_view>
#include <typeinfo>

#include "parser/sqlstyle.h"

namespace Vexar {

class TVXCriterion;
class TVXCriterions;
class TVXFunctionDef;
class TVXFunctionDefs;
class TVXFieldDef;
class TVXFieldDefs;
class TVXGroupByItems;
class TVXHavingItems;
class TVXJoinDef;
class TVXJoinDefs;
class TVXOrderByItems;
class TVXSQLScanner;
class TVXSelectParser;
class TVXStringList;
class TVXTableDef;
class TVXTableDefs;
class TVXWhereItems;

namespace ScriptWriter {

// Whether X is exactly of class T, not of a class derived from it. Type
// information is compared by address: equal addresses name the same class,
// and an unequal pair only sends the caller down its general path.
template <class T, class U>
inline bool IsExactly(const U& X) {
  return &typeid(X) == &typeid(T);
}

// dynamic_cast<To*>(X), with a shortcut when X is exactly To or one of the
// classes Exact (classes derived from To).
template <class To, class... Exact, class From>
inline To* FastCast(From* X) {
  if (!X)
    return nullptr;
  const std::type_info* T = &typeid(*X);
  if (T == &typeid(To) || ((T == &typeid(Exact)) || ...))
    return static_cast<To*>(X);
  return dynamic_cast<To*>(X);
}

// Appends Text between two Quote characters, every Quote inside doubled.
// The text grows once, by its final length, filled with Quote: the
// enclosing quotes and the second of each doubled quote are then already in
// place, and only Text is copied in between.
inline void AppendEnclosed(std::string& Out, std::string_view Text, char Quote) {
  size_t Quotes = 0;
  for (char C : Text)
    Quotes += C == Quote;
  const size_t Start = Out.size();
  Out.append(Text.size() + Quotes + 2, Quote);
  char* D = Out.data() + Start + 1;
  for (char C : Text) {
    *D++ = C;
    if (C == Quote)
      ++D;  // its double is there
  }
}

// The writers below take the style of the statement (TVXSQLStyle); without
// one (a model object that belongs to no parser) they write words and names
// as they stand.

// S re-cased as the script format asks for keywords or for function names.
inline void AppendKeyword(std::string& Out, const TVXSQLStyle* Style, std::string_view S) {
  if (Style)
    Style->AppendKeyword(Out, S);
  else
    Out.append(S);
}
inline void AppendFunction(std::string& Out, const TVXSQLStyle* Style, std::string_view S) {
  if (Style)
    Style->AppendFunction(Out, S);
  else
    Out.append(S);
}

// The name S as the scanner's ProcessName writes it.
void AppendScannerName(std::string& Out, const TVXSQLScanner& Scanner, std::string_view S);
// The name S as TVXSQLScanner's own ProcessName writes it (its body), for a
// scanner of any class derived from it.
void AppendProcessedName(std::string& Out, const TVXSQLScanner& Scanner, std::string_view S);
// The name S as a model item writes it (TVXCollectionItem::ProcessName).
inline void AppendItemName(std::string& Out, const TVXSQLStyle* Style, std::string_view S) {
  if (Style)
    Style->AppendName(Out, S);
  else
    Out.append(S);
}

// One name S stored bare (never split at points) that was read between
// identifier quotes (Quoted): enclosed in the dialect's identifier quote
// where reading it back bare would not give S, as it stands elsewhere. A
// name not read between quotes is written as AppendItemName writes it.
inline void AppendIdent(std::string& Out, const TVXSQLStyle* Style, std::string_view S,
                        bool Quoted) {
  if (Style)
    Style->AppendIdent(Out, S, Quoted);
  else
    Out.append(S);
}

// A table's qualifier Q (its alias, or its name) in front of a column: one
// name as AppendIdent writes it, or, for a qualifier of several parts (a
// dotted text whose quoted parts are in their quoted form), each part in
// turn, so that it names the same parts however many points it holds.
inline void AppendQualifier(std::string& Out, const TVXSQLStyle* Style, std::string_view Q,
                            bool Quoted) {
  if (Style)
    Style->AppendQualifier(Out, Q, Quoted);
  else
    Out.append(Q);
}

// Whether the output field F is written with AS and its alias, and the
// alias as it is written there.
bool AliasWritten(const TVXFieldDef& F);
void AppendAlias(std::string& Out, const TVXFieldDef& F);

// What X.GetScript() returns, appended to Out: an object of the library's
// own class written here, any other through its virtual GetScript. Each
// family of model classes states that choice once, in its AppendScript.
void AppendScript(std::string& Out, const TVXFunctionDef& X);
void AppendScript(std::string& Out, const TVXFunctionDefs& X);
void AppendScript(std::string& Out, const TVXTableDefs& X);
void AppendScript(std::string& Out, const TVXCriterions& X);
void AppendScript(std::string& Out, TVXStringList& X);

// What the GetScript of X's own class writes (the body of that GetScript),
// whatever class derived from it X is of: the model's GetScript methods are
// these, so that an override may call its base's. The objects X holds are
// written through AppendScript.
void AppendOwnScript(std::string& Out, const TVXFunctionDef& X);
void AppendOwnScript(std::string& Out, const TVXFunctionDefs& X);
void AppendOwnScript(std::string& Out, const TVXFieldDef& X);
void AppendOwnScript(std::string& Out, const TVXFieldDefs& X);
void AppendOwnScript(std::string& Out, const TVXCriterion& X);
void AppendOwnScript(std::string& Out, const TVXCriterions& X);
void AppendOwnScript(std::string& Out, const TVXWhereItems& X);
void AppendOwnScript(std::string& Out, const TVXHavingItems& X);
void AppendOwnScript(std::string& Out, TVXGroupByItems& X);
void AppendOwnScript(std::string& Out, const TVXOrderByItems& X);
void AppendOwnScript(std::string& Out, const TVXTableDef& X);
void AppendOwnScript(std::string& Out, const TVXTableDefs& X);
void AppendOwnScript(std::string& Out, const TVXJoinDef& X);
void AppendOwnScript(std::string& Out, const TVXJoinDefs& X);

// The FROM clause's table text of Tables (TVXTableDefs::GetFromText).
void AppendFromText(std::string& Out, const TVXTableDefs& Tables);
// A table's name, procedure parameters and alias as written after FROM or
// JOIN (TVXTableDef::GetTableText), and its parameter list alone
// (TVXTableDef::GetProcParams).
void AppendTableText(std::string& Out, const TVXTableDef& T);
void AppendProcParams(std::string& Out, const TVXTableDef& T);
// A join's condition (TVXJoinDef::GetCondition) and its kind words
// (TVXJoinDef::GetKindText).
void AppendJoinCondition(std::string& Out, const TVXJoinDef& J);
void AppendJoinKind(std::string& Out, const TVXJoinDef& J, bool Reversed);

// The parts of a statement that every dialect writes alike: the SELECT list
// and the FROM clause (false, and nothing appended, when the statement has
// neither), and the WHERE, GROUP BY, HAVING and ORDER BY clauses.
bool AppendSelectList(std::string& Out, const TVXSelectParser& Parser);
void AppendClauses(std::string& Out, const TVXSelectParser& Parser);

}  // namespace ScriptWriter
}  // namespace Vexar
