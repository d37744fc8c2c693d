// The writer of a statement's parts that every dialect writes alike: the
// SELECT list with the FROM clause, and the clauses after them.
#include <string>

#include "parser/scriptwriter.h"
#include "parser/selectparser.h"

namespace Vexar {

bool ScriptWriter::AppendSelectList(std::string& Out, const TVXSelectParser& Parser) {
  const size_t Start = Out.size();
  // Room for what a statement of this many outputs usually takes, so that
  // the text is seldom moved while it grows.
  Out.reserve(Start + 128 + 40 * static_cast<size_t>(Parser.TableDefs()->GetFieldCount()));
  AppendScript(Out, *Parser.TableDefs());
  return Out.size() > Start;
}

// GROUP BY before HAVING: writing it rebuilds the grouping list that decides
// whether HAVING is written.
void ScriptWriter::AppendClauses(std::string& Out, const TVXSelectParser& Parser) {
  // A statement without FROM ends its select list without a line break:
  // the clauses after it begin on a line of their own all the same.
  const size_t Start = Out.size();
  const bool Break = !Out.empty() && Out.back() != '\n';
  if (Break)
    Out += "\r\n";
  const size_t Clauses = Out.size();
  AppendScript(Out, *Parser.WhereItems());
  AppendScript(Out, *Parser.GroupByItems());
  AppendScript(Out, *Parser.HavingItems());
  Out += Parser.WindowText();
  AppendScript(Out, *Parser.OrderByItems());
  if (Break && Out.size() == Clauses)
    Out.resize(Start);
}

}  // namespace Vexar
