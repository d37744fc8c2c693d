#include "dialects/myparser.h"

#include "parser/scriptwriter.h"
#include "platform/strutils.h"

namespace Vexar {

namespace {

struct TOptionWord {
  TVXWord Word;
  TVXMySQLSelectOption Option;
};

constexpr TOptionWord OptionWords[] = {
    {wdStraightJoin, mysoStraightJoin}, {wdSQLSmallResult, mysoSQLSmallResult},
    {wdSQLBigResult, mysoSQLBigResult}, {wdSQLBufferResult, mysoSQLBufferResult},
    {wdHighPriority, mysoHighPriority}, {wdSQLCalcFoundRows, mysoSQLCalcFoundRows},
};

}  // namespace

TVXMySelectParser::TVXMySelectParser() : FMySQLOptions(std::make_unique<TVXMySQLOptions>(this)) {}

TVXMySelectParser::~TVXMySelectParser() {
  FMySQLOptions.reset();
}

void TVXMySelectParser::SetMySQLOptions(const TVXMySQLOptions* Value) {
  if (Value != FMySQLOptions.get())
    FMySQLOptions->Assign(Value);
}

std::unique_ptr<TVXSQLScanner> TVXMySelectParser::CreateScanner() {
  return TVXScanner::Create<TVXMySQLScanner>();
}

void TVXMySelectParser::Clear() {
  TVXSelectParser::Clear();
  FMySQLOptions->Clear();
}

bool TVXMySelectParser::GetDistinct() const {
  return FMySQLOptions->Filter() == myfoDistinct;
}

void TVXMySelectParser::SetDistinct(bool Value) {
  TVXSelectParser::SetDistinct(Value);
  FMySQLOptions->SetFilter(Value ? myfoDistinct : myfoNone);
}

bool TVXMySelectParser::IsOperationToken(const TVXParseToken& T) const {
  // MOD is also a function: between operands it is the operation. «^» is
  // the engines' exclusive or of bits.
  // «<=>», the comparison that holds for two NULLs, is kept as an operation
  // of the expression it stands in.
  return TVXSelectParser::IsOperationToken(T) || IsWord(T, wdDiv) || IsWord(T, wdMod) ||
         (!T.Quoted && (T.Text == "<=>" || T.Text == "^")) ||
         (T.Kind == tkFunction && !T.Quoted && IsWordText(T.Text, wdMod));
}

int TVXMySelectParser::WordOperation(int Index, std::string& Op) const {
  const TVXParseToken& T = TokenAt(Index);
  if (IsWord(T, wdIs)) {
    const int Words = TVXSelectParser::WordOperation(Index, Op);
    return Words > 0 && IsTruthValue(TokenAt(Index + Words)) ? Words : 0;
  }
  static constexpr std::string_view Phrases[] = {"REGEXP", "RLIKE"};
  return PhraseOperation(Index, Phrases, Op);
}

bool TVXMySelectParser::IsParameterText(std::string_view Text) const {
  return !Text.empty() && Text[0] == '@' && TVXSelectParser::IsParameterText(Text);
}

bool TVXMySelectParser::ReadsOrderedConcat(std::string_view Function) const {
  return SameText(Function, "GROUP_CONCAT");
}

std::unique_ptr<TVXSelectParser> TVXMySelectParser::CreateNested() const {
  auto P = Create<TVXMySelectParser>();
  CopySettingsTo(*P);
  return P;
}

bool TVXMySelectParser::IsFilterWord() const {
  const TVXParseToken& T = CurToken();
  return IsWord(T, wdDistinct) || IsWord(T, wdDistinctRow) || IsWord(T, wdAll);
}

// The generic clause reads a leading DISTINCT and the start of the select
// list; a word it does not take may still be an option or a filter word.
void TVXMySelectParser::DoParseSelectClause() {
  // An option word is read as one when the select list does not go on from
  // it as from a column of that name («SELECT status, ...»).
  const TVXParseToken& After = PeekToken();
  const bool Column = After.Kind == tkEnd || IsSymbol(After, ",") || IsSymbol(After, ".") ||
                      IsWord(After, wdFrom) || IsWord(After, wdAs);
  if (!Column) {
    for (const TOptionWord& W : OptionWords) {
      if (IsWord(CurToken(), W.Word)) {
        FFilterRead = false;
        DoParseOptions();
        return;
      }
    }
  }
  TVXSelectParser::DoParseSelectClause();
  FFilterRead = FMySQLOptions->Filter() != myfoNone;
  if (FState != ssError)
    return;
  for (const TOptionWord& W : OptionWords) {
    if (IsWord(CurToken(), W.Word)) {
      DoParseOptions();
      return;
    }
  }
  if (IsFilterWord())
    DoParseFilter();
}

void TVXMySelectParser::DoParseOptions() {
  TVXMySQLSelectOptions Seen;
  for (;;) {
    const TOptionWord* Found = nullptr;
    for (const TOptionWord& W : OptionWords)
      if (IsWord(CurToken(), W.Word))
        Found = &W;
    if (!Found)
      break;
    if (Seen.Contains(Found->Option)) {  // each word may stand once
      Fail();
      return;
    }
    Seen.Include(Found->Option);
    FMySQLOptions->SetSelectOptions(FMySQLOptions->SelectOptions() |
                                    TVXMySQLSelectOptions{Found->Option});
    NextToken();
  }
  if (IsFilterWord())
    DoParseFilter();
  else
    FState = ssFieldDefs;
}

// One filter word per statement: a second one («SELECT DISTINCT ALL a»)
// is reported rather than silently replacing the first.
void TVXMySelectParser::DoParseFilter() {
  FState = ssFieldDefs;
  if (FFilterRead || !IsFilterWord()) {
    Fail();
    return;
  }
  if (IsWord(CurToken(), wdDistinct)) {
    SetDistinct(true);
  } else {
    TVXSelectParser::SetDistinct(false);
    FMySQLOptions->SetFilter(IsWord(CurToken(), wdAll) ? myfoAll : myfoDistinctRow);
  }
  FFilterRead = true;
  NextToken();
}

// LIMIT n, LIMIT offset, n, or LIMIT n OFFSET offset; the statement ends
// with it. Text after the clause (other than the end or «;») is reported, so
// nothing a user wrote is dropped unseen.
void TVXMySelectParser::DoParseAppendix() {
  if (!IsWord(CurToken(), wdLimit)) {
    TVXSelectParser::DoParseAppendix();
    return;
  }
  int First = 0, Second = 0;
  if (!ReadNumber(First))
    return;
  FMySQLOptions->SetHasLimit(true);
  NextToken();
  if (IsSymbol(CurToken(), ",")) {
    if (!ReadNumber(Second))
      return;
    FMySQLOptions->SetLimitOffset(First);
    FMySQLOptions->SetLimitRows(Second);
    NextToken();
  } else if (IsWord(CurToken(), wdOffset)) {
    if (!ReadNumber(Second))
      return;
    FMySQLOptions->SetLimitOffset(Second);
    FMySQLOptions->SetLimitRows(First);
    NextToken();
  } else {
    FMySQLOptions->SetLimitOffset(0);
    FMySQLOptions->SetLimitRows(First);
  }
  if (CurToken().Kind == tkEnd)
    FState = ssEnd;
  else
    Fail();
}

// SELECT, the option words, the filter word (in place of the generic
// DISTINCT), the select list and FROM, the WHERE, GROUP BY, HAVING and
// ORDER BY clauses, and LIMIT as the last line.
std::string TVXMySelectParser::GetExpression() {
  if (!ValuesText().empty())
    return WholeStatement(ValuesText());
  std::string R;
  ScriptWriter::AppendKeyword(R, Style(), "SELECT");
  R += ' ';
  R += FMySQLOptions->GetOptionsScript();
  R += FMySQLOptions->GetFilterScript();
  if (!ScriptWriter::AppendSelectList(R, *this))
    return std::string();
  ScriptWriter::AppendClauses(R, *this);
  const std::string Limit = FMySQLOptions->GetLimitScript();
  if (!Limit.empty() && R.back() != '\n')
    R += "\r\n";  // after a select list without FROM
  R += Limit;
  return WholeStatement(std::move(R));
}

}  // namespace Vexar
