// TVXModelHost: what the query model reaches through its Parser()
// back-reference, declared below the parser so that the model's sources
// need not include the parser's header: the style the model's text is
// written in, and the parser's lists that one part of the model consults
// (the sort entries a table leaves behind, the operator of a condition, the
// outputs and aggregates a GROUP BY is made from). The parser fills it when
// it makes those lists; the model's bases keep a pointer to it.
#pragma once

#include "parser/sqlstyle.h"

namespace Vexar {

class TStringList;
class TVXOperators;
class TVXOrderByItems;
class TVXSelectParser;
class TVXTableDefs;

struct TVXModelHost {
  TVXSQLStyle Style;
  TVXTableDefs* TableDefs = nullptr;
  TVXOrderByItems* OrderByItems = nullptr;
  TVXOperators* Operators = nullptr;
  TStringList* Aggregates = nullptr;
};

// The host of Parser's model; null without a parser.
const TVXModelHost* ModelHost(const TVXSelectParser* Parser);

}  // namespace Vexar
