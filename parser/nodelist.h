// The function list an expression node stands in, for the walks up a tree
// that both the model (TVXFunctionDef::OwningTable) and the writer (the
// context of an identifier) make.
#pragma once

#include "parser/funcdefs.h"
#include "parser/scriptwriter.h"

namespace Vexar {

// The function list holding Node (an argument list or a field list), or null.
inline const TVXFunctionDefs* ListOf(const TVXFunctionDef& Node) {
  return ScriptWriter::FastCast<const TVXFunctionDefs, const TVXFieldDefs>(Node.Collection());
}

}  // namespace Vexar
