#include "parser/scriptformat.h"

namespace Vexar {

std::string FormatText(std::string_view S, TVXFormatMode Mode) {
  std::string R;
  AppendFormatted(R, S, Mode);
  return R;
}

void AppendFormatted(std::string& Out, std::string_view S, TVXFormatMode Mode) {
  auto Up = [](char C) { return C >= 'a' && C <= 'z' ? static_cast<char>(C - 'a' + 'A') : C; };
  auto Low = [](char C) { return C >= 'A' && C <= 'Z' ? static_cast<char>(C - 'A' + 'a') : C; };
  // Appended whole, then changed in place: one copy instead of a push per
  // character.
  const size_t From = Out.size();
  Out.append(S);
  char* P = Out.data() + From;
  const size_t N = S.size();
  switch (Mode) {
    case qfmUpperCase:
      for (size_t i = 0; i < N; ++i)
        P[i] = Up(P[i]);
      return;
    case qfmLowerCase:
      for (size_t i = 0; i < N; ++i)
        P[i] = Low(P[i]);
      return;
    case qfmFirstUpper:
      // Only an underscore starts a new capital: "IS NOT NULL" gives
      // "Is not null", "MY_FUNC" gives "My_Func".
      for (size_t i = 0; i < N; ++i)
        P[i] = i == 0 || P[i - 1] == '_' ? Up(P[i]) : Low(P[i]);
      return;
    case qfmAsIs:
    default:
      return;
  }
}

void TVXScriptFormat::Assign(const TPersistent* Source) {
  if (const auto* F = dynamic_cast<const TVXScriptFormat*>(Source)) {
    FKeywordsFormat = F->FKeywordsFormat;
    FFunctionsFormat = F->FFunctionsFormat;
    return;
  }
  TPersistent::Assign(Source);
}

}  // namespace Vexar
