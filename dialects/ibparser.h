// The InterBase/Firebird select parser. One parser serves both server
// families; SQLServer decides which extra clause is read and written:
//
//   Firebird:  SELECT [FIRST n] [SKIP m] [DISTINCT] select list ...
//   InterBase: ... [ORDER BY ...] ROWS n [TO m] [BY k] [PERCENT] [WITH TIES]
//
// The numbers go to the two option records, which every parse empties first.
#pragma once

#include <memory>

#include "dialects/iboptions.h"
#include "dialects/ibscanner.h"
#include "parser/selectparser.h"

namespace Vexar {

enum TVXIBSQLServer { qssInterBase, qssFireBird };

class TVXIBSelectParser : public TVXSelectParser {
 public:
  ~TVXIBSelectParser() override;

  TVXIBOptions* IBOptions() const { return FIBOptions.get(); }
  TVXFBOptions* FBOptions() const { return FFBOptions.get(); }
  // Copy Value into the owned record (nothing when it is that record).
  void SetIBOptions(const TVXIBOptions* Value);
  void SetFBOptions(const TVXFBOptions* Value);
  TVXIBSQLServer SQLServer() const { return FSQLServer; }
  void SetSQLServer(TVXIBSQLServer Value) { FSQLServer = Value; }
  // The scanner, as the dialect's own class.
  TVXIBScanner* IBScanner() const { return static_cast<TVXIBScanner*>(Scanner()); }

  std::string GetExpression() override;
  // The inherited Clear, then both option records.
  void Clear() override;

 protected:
  friend class TVXSelectParser;
  TVXIBSelectParser();

  std::unique_ptr<TVXSQLScanner> CreateScanner() override;
  void DoParseSelectClause() override;
  void DoParseAppendix() override;
  // The engines read no statement without FROM (FROM RDB$DATABASE stays
  // as written).
  bool ReadsWithoutFrom() const override { return false; }
  // The engines refuse a ";" before the statement.
  bool SkipsEmptyStatements() const override { return false; }
  // A nested statement is read in the same SQL dialect for the same server.
  std::unique_ptr<TVXSelectParser> CreateNested() const override;
  void CopySettingsTo(TVXSelectParser& P) const override;
  // UNION is the engines' only compound word; INTERSECT, EXCEPT and LIMIT
  // are no words of theirs and may name a table or an output.
  bool IsCompoundWord(const TVXParseToken& T) const override;
  bool IsClauseWord(const TVXParseToken& T) const override;
  // The engines read neither «IN ()» nor «x NOT NULL».
  bool ReadsEmptyList() const override { return false; }
  bool ReadsPostfixNull() const override { return false; }
  // The engines have no bit operations (they have BIN_AND and the like).
  bool ReadsBitOperations() const override { return false; }
  bool ReadsRowValues() const override { return false; }
  bool ReadsValuesStatements() const override { return false; }
  // The engines read OVER with PARTITION BY and ORDER BY only.
  bool ReadsAggregateFilter() const override { return false; }
  bool ReadsWindowClause() const override { return false; }
  bool ReadsWindowFrames() const override { return false; }
  // The engines have no JSON operations.
  bool ReadsJsonArrows() const override { return false; }
  // Firebird's DATEADD and DATEDIFF take their units in words.
  bool ReadsDateUnits(std::string_view Function) const override;
  // The engines take no parameters beyond «?» and «:name».
  bool IsParameterText(std::string_view) const override { return false; }
  // Of the comparisons in words IS [NOT] DISTINCT FROM, [NOT] CONTAINING
  // and [NOT] STARTING [WITH]; on Firebird also [NOT] SIMILAR TO and, with
  // its boolean type, IS [NOT] TRUE, FALSE or UNKNOWN.
  int WordOperation(int Index, std::string& Op) const override;

 private:
  std::unique_ptr<TVXIBOptions> FIBOptions;
  std::unique_ptr<TVXFBOptions> FFBOptions;
  TVXIBSQLServer FSQLServer = qssInterBase;
  bool FRowsRead = false;  // a ROWS clause was read by this parse
};

}  // namespace Vexar
