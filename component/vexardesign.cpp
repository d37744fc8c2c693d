// TCustomVexar at design time: the operator table as a property of text
// lines, which a form keeps and a form designer edits.
#include <QtDebug>

#include "component/operatorlines.h"
#include "component/vexar.h"
#include "parser/criterions.h"

namespace Vexar {

QStringList TCustomVexar::OperatorLines() const {
  return OperatorsToLines(*Operators());
}

// Lines that cannot be read are reported and left out; the rest of the table
// (and of the form that sets it) still loads.
void TCustomVexar::SetOperatorLines(const QStringList& Value) {
  TVXOperators Table;
  QStringList Errors;
  LinesToOperators(Value, Table, &Errors);
  for (const QString& E : Errors)
    qWarning().noquote() << objectName() + QStringLiteral(": Operators, ") + E;
  BeginReload();
  SetOperators(&Table);
  EndReload();
}

}  // namespace Vexar
