// A statement as each dialect's parser writes it back, for the tables of
// statement -> expected text.
#pragma once

#include <memory>
#include <string>

#include "dialects/ibparser.h"
#include "dialects/myparser.h"
#include "parser/selectparser.h"

namespace Vexar {

// A parser of the dialect named "generic", "mysql", "interbase" or
// "firebird", writing names without quotes where they need none.
inline std::unique_ptr<TVXSelectParser> MakeDialectParser(const std::string& Dialect) {
  std::unique_ptr<TVXSelectParser> P;
  if (Dialect == "mysql") {
    P = TVXSelectParser::Create<TVXMySelectParser>();
  } else if (Dialect == "firebird" || Dialect == "interbase") {
    auto IB = TVXSelectParser::Create<TVXIBSelectParser>();
    IB->SetSQLServer(Dialect == "firebird" ? qssFireBird : qssInterBase);
    P = std::move(IB);
  } else {
    P = TVXSelectParser::Create<TVXSelectParser>();
  }
  P->Scanner()->SetQuoteIdentifiers(false);
  return P;
}

// The text the dialect writes for Sql, or "error N: message".
inline std::string WrittenBy(const std::string& Dialect, const std::string& Sql) {
  auto P = MakeDialectParser(Dialect);
  try {
    P->SetExpression(Sql);
  } catch (const EVXParserError& E) {
    return "error " + std::to_string(E.ErrorCode()) + ": " + E.Message();
  }
  return P->GetExpression();
}

}  // namespace Vexar
