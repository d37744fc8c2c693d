// What follows a call: an aggregate's FILTER (WHERE ...) and a window
// function's OVER, and the statement's WINDOW clause of named windows.
//
//   windowed := call [FILTER "(" WHERE condition ")"] [OVER (name | window)]
//   window   := "(" [name] [PARTITION BY value {"," value}]
//               [ORDER BY value [ASC | DESC] [NULLS FIRST | LAST] {"," ...}]
//               [frame] ")"
//   frame    := (ROWS | RANGE | GROUPS) (BETWEEN bound AND bound | bound)
//               [EXCLUDE (NO OTHERS | CURRENT ROW | GROUP | TIES)]
//   bound    := UNBOUNDED (PRECEDING | FOLLOWING) | CURRENT ROW
//             | value (PRECEDING | FOLLOWING)
//   clause   := WINDOW name AS window {"," name AS window}
//
// The views take none of this apart: a windowed call is one expression,
// kept as the text its reading writes (names quoted and words cased as the
// dialect writes them), and the WINDOW clause is kept beside the model and
// written after HAVING.
#include "parser/parsetree.h"
#include "parser/scriptwriter.h"
#include "parser/selectparser.h"
#include "platform/strutils.h"

namespace Vexar {

TVXExprPtr TVXSelectParser::ParseWindowed(TVXExprPtr Call) {
  if (!Call)
    return Call;
  const TVXParseToken& T = CurToken();
  const bool Filter =
      IsWord(T, wdFilter) && IsSymbol(PeekToken(), "(") && IsWord(PeekToken(2), wdWhere);
  const bool Over = IsWord(T, wdOver) && (IsSymbol(PeekToken(), "(") || IsNameToken(PeekToken()));
  if (!Filter && !Over)
    return Call;
  auto N = FNodes.NewExpr();
  N->Kind = TVXExprNode::ekWindowed;
  N->TokenIndex = Call->TokenIndex;
  std::string& R = N->Text;
  if (Filter) {
    if (!ReadsAggregateFilter()) {
      Fail();
      return nullptr;
    }
    NextToken();
    NextToken();
    NextToken();
    auto C = ParseOrCondition();
    if (!C)
      return nullptr;
    if (!IsSymbol(CurToken(), ")")) {
      Fail();
      return nullptr;
    }
    NextToken();
    ScriptWriter::AppendKeyword(R, Style(), "FILTER");
    R += " (";
    ScriptWriter::AppendKeyword(R, Style(), "WHERE");
    R += ' ';
    AppendCondition(R, *C);
    R += ')';
  }
  if (IsWord(CurToken(), wdOver)) {
    if (!R.empty())
      R += ' ';
    ScriptWriter::AppendKeyword(R, Style(), "OVER");
    R += ' ';
    NextToken();
    const TVXParseToken& W = CurToken();
    if (IsSymbol(W, "(")) {
      if (!ParseWindowDefinition(R))
        return nullptr;
    } else if (IsNameToken(W) && ReadsWindowClause()) {
      bool Quoted = false;
      ScriptWriter::AppendIdent(R, Style(), BareName(W, Quoted), Quoted);
      NextToken();
    } else {
      Fail();
      return nullptr;
    }
  }
  N->Kids.push_back(std::move(Call));
  return N;
}

bool TVXSelectParser::ParseWindowDefinition(std::string& R) {
  if (!EnterLevel())
    return false;
  TLevelGuard Guard{this};
  auto Word = [&](TVXWord W) { ScriptWriter::AppendKeyword(R, Style(), WordText(W)); };
  auto Words = [&](TVXWord A, TVXWord B) {
    Word(A);
    R += ' ';
    Word(B);
    NextToken();
    NextToken();
  };
  auto Fails = [&] {
    Fail();
    return false;
  };
  NextToken();
  R += '(';
  const size_t Open = R.size();
  auto Space = [&] {
    if (R.size() > Open)
      R += ' ';
  };
  // The window this one refines, by its name.
  const TVXParseToken& B = CurToken();
  if (IsNameToken(B) && !IsWord(B, wdPartition) && !IsWord(B, wdOrder) && !IsWord(B, wdRows) &&
      !IsWord(B, wdRange) && !IsWord(B, wdGroups)) {
    if (!ReadsWindowClause())
      return Fails();
    bool Quoted = false;
    ScriptWriter::AppendIdent(R, Style(), BareName(B, Quoted), Quoted);
    NextToken();
  }
  // PARTITION BY values, then ORDER BY values each with its direction and
  // the place of its NULLs.
  auto List = [&](TVXWord Head, bool Sorted) {
    if (!IsWord(CurToken(), Head) || !IsWord(PeekToken(), wdBy))
      return true;
    Space();
    Words(Head, wdBy);
    for (bool First = true;; First = false) {
      R += First ? " " : ", ";
      auto V = ParseValue();
      if (!V)
        return false;
      AppendExpression(R, *V);
      if (Sorted && (IsWord(CurToken(), wdAsc) || IsWord(CurToken(), wdDesc))) {
        R += ' ';
        Word(IsWord(CurToken(), wdAsc) ? wdAsc : wdDesc);
        NextToken();
      }
      if (Sorted && IsWord(CurToken(), wdNulls) && ReadsNullsOrder() &&
          (IsWord(PeekToken(), wdFirst) || IsWord(PeekToken(), wdLast))) {
        R += ' ';
        Words(wdNulls, IsWord(PeekToken(), wdFirst) ? wdFirst : wdLast);
      }
      if (!IsSymbol(CurToken(), ","))
        return true;
      NextToken();
    }
  };
  if (!List(wdPartition, false) || !List(wdOrder, true))
    return false;
  const TVXParseToken& F = CurToken();
  if (IsWord(F, wdRows) || IsWord(F, wdRange) || IsWord(F, wdGroups)) {
    if (!ReadsWindowFrames())
      return Fails();
    Space();
    Word(IsWord(F, wdRows) ? wdRows : IsWord(F, wdRange) ? wdRange : wdGroups);
    R += ' ';
    NextToken();
    // UNBOUNDED PRECEDING, CURRENT ROW, 2 FOLLOWING and the like.
    auto Bound = [&] {
      if (IsWord(CurToken(), wdCurrent) && IsWord(PeekToken(), wdRow)) {
        Words(wdCurrent, wdRow);
        return true;
      }
      if (IsWord(CurToken(), wdUnbounded)) {
        Word(wdUnbounded);
        NextToken();
      } else {
        auto V = ParseArithmetic(false);
        if (!V)
          return false;
        AppendExpression(R, *V);
      }
      const TVXParseToken& D = CurToken();
      if (!IsWord(D, wdPreceding) && !IsWord(D, wdFollowing))
        return Fails();
      R += ' ';
      Word(IsWord(D, wdPreceding) ? wdPreceding : wdFollowing);
      NextToken();
      return true;
    };
    const bool Between = IsWord(CurToken(), wdBetween);
    if (Between) {
      Word(wdBetween);
      R += ' ';
      NextToken();
    }
    if (!Bound())
      return false;
    if (Between) {
      if (!IsWord(CurToken(), wdAnd))
        return Fails();
      R += ' ';
      Word(wdAnd);
      R += ' ';
      NextToken();
      if (!Bound())
        return false;
    }
    if (IsWord(CurToken(), wdExclude)) {
      R += ' ';
      Word(wdExclude);
      R += ' ';
      NextToken();
      const TVXParseToken& E = CurToken();
      if (IsWord(E, wdNo) && IsWord(PeekToken(), wdOthers)) {
        Words(wdNo, wdOthers);
      } else if (IsWord(E, wdCurrent) && IsWord(PeekToken(), wdRow)) {
        Words(wdCurrent, wdRow);
      } else if (IsWord(E, wdGroup) || IsWord(E, wdTies)) {
        Word(IsWord(E, wdGroup) ? wdGroup : wdTies);
        NextToken();
      } else {
        return Fails();
      }
    }
  }
  if (!IsSymbol(CurToken(), ")"))
    return Fails();
  NextToken();
  R += ')';
  return true;
}

bool TVXSelectParser::StartsWindowClause(int Index) const {
  return IsWord(TokenAt(Index), wdWindow) && IsNameToken(TokenAt(Index + 1)) &&
         IsWord(TokenAt(Index + 2), wdAs) && IsSymbol(TokenAt(Index + 3), "(");
}

bool TVXSelectParser::ParseWindowClause() {
  std::string& R = FWindowText;
  R.clear();
  ScriptWriter::AppendKeyword(R, Style(), WordText(wdWindow));
  NextToken();
  for (bool First = true;; First = false) {
    R += First ? " " : ",\r\n  ";
    const TVXParseToken& Name = CurToken();
    if (!IsNameToken(Name) || !IsWord(PeekToken(), wdAs) || !IsSymbol(PeekToken(2), "(")) {
      Fail();
      return false;
    }
    bool Quoted = false;
    ScriptWriter::AppendIdent(R, Style(), BareName(Name, Quoted), Quoted);
    R += ' ';
    ScriptWriter::AppendKeyword(R, Style(), WordText(wdAs));
    R += ' ';
    NextToken();
    NextToken();
    if (!ParseWindowDefinition(R))
      return false;
    if (!IsSymbol(CurToken(), ","))
      break;
    NextToken();
  }
  R += "\r\n";
  return true;
}

}  // namespace Vexar
