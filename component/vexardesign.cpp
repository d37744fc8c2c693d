// TCustomVexar at design time: the operator table as a property of text
// lines, which a form keeps and a form designer edits, and the set-valued
// properties as a form sets them.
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

namespace {

bool OnlyKnownBits(const TCustomVexar* Self, int Value, int Known, const char* Property) {
  if ((Value & ~Known) == 0)
    return true;
  qWarning().noquote() << Self->objectName() + QStringLiteral(": ") + QLatin1String(Property) +
                              QStringLiteral(
                                  ", 0x%1 holds members that do not exist; it is ignored")
                                  .arg(uint(Value), 0, 16);
  return false;
}

}  // namespace

void TCustomVexar::SetOptionsProperty(TVXOptions Value) {
  constexpr int Known = vxoRowSelect | vxoDragFieldName | vxoHideSelection | vxoShowFieldTypes;
  if (OnlyKnownBits(this, Value.toInt(), Known, "Options"))
    SetOptions(Value);
}

void TCustomVexar::SetVisibleTabsProperty(TVXVisibleTabs Value) {
  if (OnlyKnownBits(this, Value.toInt(), AllTabs.toInt(), "VisibleTabs"))
    SetVisibleTabs(Value);
}

}  // namespace Vexar
