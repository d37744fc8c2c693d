#include "parser/selectparser.h"

#include <algorithm>

#include "parser/scriptwriter.h"
#include "platform/strutils.h"

namespace Vexar {

const TVXModelHost* ModelHost(const TVXSelectParser* Parser) {
  return Parser ? &Parser->Host() : nullptr;
}

void TVXSelectParser::Initialize() {
  FScanner = CreateScanner();
  FHost.Style.Attach(FScanner.get(), nullptr);
  FTableDefs = CreateTableDefs();
  FHost.TableDefs = FTableDefs.get();
  FTableDefs->SetParser(this);
  FWhereItems = CreateWhereItems();
  FWhereItems->SetParser(this);
  FHavingItems = CreateHavingItems();
  FHavingItems->SetParser(this);
  FGroupByItems = std::make_unique<TVXGroupByItems>(this);
  FOrderByItems = std::make_unique<TVXOrderByItems>(this);
  FHost.OrderByItems = FOrderByItems.get();
  FAggregates = std::make_unique<TStringList>();
  FHost.Aggregates = FAggregates.get();
  DefineAggregates();
  FOperators = std::make_unique<TVXOperators>(this);
  FHost.Operators = FOperators.get();
  DefineOperators();
  FScriptFormat = std::make_unique<TVXScriptFormat>();
  FHost.Style.Attach(FScanner.get(), FScriptFormat.get());
}

TVXSelectParser::~TVXSelectParser() {
  // The ordering list outlives the table list: a table that goes removes
  // its sort entries.
  FFreeField.reset();
  FHost.Style.Attach(FScanner.get(), nullptr);
  FScriptFormat.reset();
  FHost.Operators = nullptr;
  FOperators.reset();
  FHost.Aggregates = nullptr;
  FAggregates.reset();
  FHavingItems.reset();
  FHost.TableDefs = nullptr;
  FTableDefs.reset();
  FHost.OrderByItems = nullptr;
  FOrderByItems.reset();
  FGroupByItems.reset();
  FWhereItems.reset();
  FScanner.reset();
}

std::unique_ptr<TVXSQLScanner> TVXSelectParser::CreateScanner() {
  return TVXScanner::Create<TVXSQLScanner>();
}

std::unique_ptr<TVXTableDefs> TVXSelectParser::CreateTableDefs() {
  return std::make_unique<TVXTableDefs>(this, &ItemClassOf<TVXTableDef>);
}

std::unique_ptr<TVXWhereItems> TVXSelectParser::CreateWhereItems() {
  return std::make_unique<TVXWhereItems>(this, &ItemClassOf<TVXCriterion>);
}

std::unique_ptr<TVXHavingItems> TVXSelectParser::CreateHavingItems() {
  return std::make_unique<TVXHavingItems>(this, &ItemClassOf<TVXCriterion>);
}

// In sorted order, which Sort then only checks.
std::string TVXSelectParser::GetCommaAggregates() const {
  return "AVG,COUNT,MAX,MIN,SUM";
}

void TVXSelectParser::DefineAggregates() {
  FAggregates->Clear();
  FAggregates->SetCommaText(GetCommaAggregates());
  FAggregates->Sort();
}

void TVXSelectParser::DefineOperators() {
  FOperators->LoadDefaults();
}

std::string TVXSelectParser::GetExpression() {
  if (!ValuesText().empty())
    return WholeStatement(ValuesText());
  std::string R;
  // Written statements are longer than read ones (quotes, line breaks,
  // indents): the text grows once or not at all.
  // The select list asks for room of its own (AppendSelectList): it is
  // counted in at once.
  const size_t ListRoom = 128 + 40 * static_cast<size_t>(TableDefs()->GetFieldCount());
  R.reserve(std::max({FLastScriptSize, FSource.size() * 3 / 2, ListRoom}) + 64);
  ScriptWriter::AppendKeyword(R, Style(), "SELECT");
  R += ' ';
  if (GetDistinct()) {
    ScriptWriter::AppendKeyword(R, Style(), "DISTINCT");
    R += ' ';
  }
  if (!ScriptWriter::AppendSelectList(R, *this))
    return std::string();
  ScriptWriter::AppendClauses(R, *this);
  FLastScriptSize = R.size();
  return WholeStatement(std::move(R));
}

void TVXSelectParser::Clear() {
  // The sort entries go first: every table freed removes the entries that
  // name it one by one, and finds none left to search.
  FOrderByItems->Clear();
  FOrderByItems->ForgetExpressions();
  FTableDefs->Clear();
  FWhereItems->Clear();
  FWhereItems->SetFilter(cfAll);
  FGroupByItems->Clear();
  FGroupByItems->ForgetExpressions();
  FHavingItems->Clear();
  FHavingItems->SetFilter(cfAll);
  // A scanner that holds no text stands at its end already: a statement
  // nested in another is read from tokens given and never gives it one.
  if (!FScanner->Expression().empty() || FScanner->TokenKind() != tkEnd ||
      FScanner->Position() != 1)
    FScanner->SetExpression("");
  FWithText.clear();
  FCompoundText.clear();
  FLimitText.clear();
  FWindowText.clear();
  FValuesText.clear();
  FFirstParenthesised = false;
}

void TVXSelectParser::SetTableDefs(const TVXTableDefs* Value) {
  if (Value != FTableDefs.get())
    FTableDefs->Assign(Value);
}

void TVXSelectParser::SetWhereItems(const TVXWhereItems* Value) {
  if (Value != FWhereItems.get())
    FWhereItems->Assign(Value);
}

void TVXSelectParser::SetHavingItems(const TVXHavingItems* Value) {
  if (Value != FHavingItems.get())
    FHavingItems->Assign(Value);
}

void TVXSelectParser::SetGroupByItems(const TVXGroupByItems* Value) {
  if (Value != FGroupByItems.get())
    FGroupByItems->Assign(Value);
}

void TVXSelectParser::SetOrderByItems(const TVXOrderByItems* Value) {
  if (Value != FOrderByItems.get())
    FOrderByItems->Assign(Value);
}

void TVXSelectParser::SetOperators(const TVXOperators* Value) {
  if (Value != FOperators.get())
    FOperators->Assign(Value);
}

void TVXSelectParser::SetScriptFormat(const TVXScriptFormat* Value) {
  if (Value != FScriptFormat.get())
    FScriptFormat->Assign(Value);
}

void TVXSelectParser::SetAggregates(const TStringList* List) {
  if (List == FAggregates.get())
    return;
  FAggregates->Assign(List);
  for (int i = 0; i < FAggregates->Count(); ++i)
    FAggregates->SetStrings(i, UpperCase(FAggregates->Strings(i)));
  FAggregates->Sort();
}

}  // namespace Vexar
