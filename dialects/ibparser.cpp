#include "dialects/ibparser.h"

#include "parser/scriptwriter.h"
#include "platform/strutils.h"

namespace Vexar {

TVXIBSelectParser::TVXIBSelectParser()
    : FIBOptions(std::make_unique<TVXIBOptions>()), FFBOptions(std::make_unique<TVXFBOptions>()) {}

TVXIBSelectParser::~TVXIBSelectParser() {
  FFBOptions.reset();
  FIBOptions.reset();
}

void TVXIBSelectParser::SetIBOptions(const TVXIBOptions* Value) {
  if (Value != FIBOptions.get())
    FIBOptions->Assign(Value);
}

void TVXIBSelectParser::SetFBOptions(const TVXFBOptions* Value) {
  if (Value != FFBOptions.get())
    FFBOptions->Assign(Value);
}

std::unique_ptr<TVXSQLScanner> TVXIBSelectParser::CreateScanner() {
  return TVXScanner::Create<TVXIBScanner>();
}

void TVXIBSelectParser::Clear() {
  TVXSelectParser::Clear();
  FIBOptions->Clear();
  FFBOptions->Clear();
  FRowsRead = false;
}

// Firebird: FIRST n, then SKIP m, both before DISTINCT. Under InterBase the
// words are left to the generic select clause, which reports them.
void TVXIBSelectParser::DoParseSelectClause() {
  if (FSQLServer == qssFireBird) {
    int Value = 0;
    if (IsWord(CurToken(), wdFirst)) {
      if (!ReadNumber(Value))
        return;
      FFBOptions->SetFirst(Value);
      FFBOptions->SetHasFirst(true);
      NextToken();
    }
    if (IsWord(CurToken(), wdSkip)) {
      if (!ReadNumber(Value))
        return;
      FFBOptions->SetSkip(Value);
      NextToken();
    }
  }
  TVXSelectParser::DoParseSelectClause();
}

// ROWS n [TO m] [BY k] [PERCENT] [WITH TIES], in this order and once;
// Firebird reads the clause as InterBase does (it has it since 2.0). The end of the text ends the
// statement; any other token stays in ssAppendix, comes back here and is reported, a second ROWS
// clause included (it would silently overwrite parts of the first).
void TVXIBSelectParser::DoParseAppendix() {
  if (FRowsRead || !IsWord(CurToken(), wdRows)) {
    TVXSelectParser::DoParseAppendix();
    return;
  }
  FRowsRead = true;
  int Value = 0;
  if (!ReadNumber(Value))
    return;
  FIBOptions->SetRows(Value);
  FIBOptions->SetHasRows(true);
  NextToken();
  if (IsWord(CurToken(), wdTo)) {
    if (!ReadNumber(Value))
      return;
    FIBOptions->SetRowsTo(Value);
    NextToken();
  }
  if (IsWord(CurToken(), wdBy)) {
    if (!ReadNumber(Value))
      return;
    FIBOptions->SetRowsBy(Value);
    NextToken();
  }
  if (IsWord(CurToken(), wdPercent)) {
    NextToken();
    FIBOptions->SetPercent(true);
  }
  if (IsWord(CurToken(), wdWith)) {
    NextToken();
    if (!IsWord(CurToken(), wdTies)) {
      Fail();
      return;
    }
    NextToken();
    FIBOptions->SetWithTies(true);
  }
  if (CurToken().Kind == tkEnd)
    FState = ssEnd;
}

// SELECT [FIRST n SKIP m (Firebird)] [DISTINCT] select list FROM ..., the
// WHERE, GROUP BY, HAVING and ORDER BY clauses, [ROWS ...]. Each
// part before ROWS ends with a line break, so ROWS is the last line.
std::string TVXIBSelectParser::GetExpression() {
  std::string R;
  ScriptWriter::AppendKeyword(R, Style(), "SELECT");
  R += ' ';
  if (FSQLServer == qssFireBird)
    R += FFBOptions->GetScript();
  if (GetDistinct()) {
    ScriptWriter::AppendKeyword(R, Style(), "DISTINCT");
    R += ' ';
  }
  if (!ScriptWriter::AppendSelectList(R, *this))
    return std::string();
  ScriptWriter::AppendClauses(R, *this);
  R += FIBOptions->GetScript();
  return WholeStatement(std::move(R));
}

bool TVXIBSelectParser::IsCompoundWord(const TVXParseToken& T) const {
  return IsWord(T, wdUnion);
}

int TVXIBSelectParser::WordOperation(int Index, std::string& Op) const {
  if (IsWord(TokenAt(Index), wdIs)) {
    const int Words = TVXSelectParser::WordOperation(Index, Op);
    if (Words == 0)
      return 0;
    if (Op.size() > 3 && Op.compare(Op.size() - 4, 4, "FROM") == 0)
      return Words;
    return SQLServer() == qssFireBird && IsTruthValue(TokenAt(Index + Words)) ? Words : 0;
  }
  // [NOT] CONTAINING, [NOT] STARTING [WITH], and on Firebird [NOT] SIMILAR
  // TO.
  static constexpr std::string_view Phrases[] = {"CONTAINING", "STARTING WITH", "STARTING",
                                                 "SIMILAR TO"};
  const size_t Count = SQLServer() == qssFireBird ? 4 : 3;
  return PhraseOperation(Index, std::span<const std::string_view>(Phrases, Count), Op);
}

bool TVXIBSelectParser::ReadsDateUnits(std::string_view Function) const {
  return SQLServer() == qssFireBird &&
         (SameText(Function, "DATEADD") || SameText(Function, "DATEDIFF"));
}

bool TVXIBSelectParser::IsClauseWord(const TVXParseToken& T) const {
  return TVXSelectParser::IsClauseWord(T) && !IsWord(T, wdIntersect) && !IsWord(T, wdExcept) &&
         !IsWord(T, wdLimit);
}

std::unique_ptr<TVXSelectParser> TVXIBSelectParser::CreateNested() const {
  auto P = Create<TVXIBSelectParser>();
  CopySettingsTo(*P);
  return P;
}

void TVXIBSelectParser::CopySettingsTo(TVXSelectParser& P) const {
  TVXSelectParser::CopySettingsTo(P);
  if (auto* IB = dynamic_cast<TVXIBSelectParser*>(&P)) {
    IB->SetSQLServer(SQLServer());
    IB->IBScanner()->SetSQLDialect(IBScanner()->SQLDialect());
  }
}

}  // namespace Vexar
