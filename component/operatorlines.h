// The operator table as text lines, the form in which a component's
// Operators property is kept on a form (and shown in a property editor).
//
// One operator a line, its six fields separated by '|' in this order:
//
//   Name|Caption|Count|Prefix|Relate|Postfix      e.g.  BETWEEN|BETWEEN|2||AND|
//
// Count is the number of right-hand operands (0 or more). Inside a text, a
// backslash, a '|' and a line break are written \\, \| and \n, so any text
// survives; a backslash before any other character stands for that
// character.
#pragma once

#include <QString>
#include <QStringList>

namespace Vexar {

class TVXOperators;

// The largest number of right-hand operands a line may give.
inline constexpr int MaxOperatorCount = 999;

QStringList OperatorsToLines(const TVXOperators& Operators);

// Fills Operators (emptied first) from Lines. A line that cannot be read
// (not six fields, or a count that is not a number from 0 to
// MaxOperatorCount) is left out and described in Errors, when given, as
// "line N: reason"; the other lines are read. An empty list gives an empty
// table.
void LinesToOperators(const QStringList& Lines, TVXOperators& Operators,
                      QStringList* Errors = nullptr);

}  // namespace Vexar
