/*
 * Converts the operator table to and from text lines. OperatorsToLines escapes each text field and
 * joins the six fields of an operator with '|'. LinesToOperators splits each line at the unescaped
 * bars, checks the field count and the operand count, and refills the table between BeginUpdate
 * and EndUpdate. Escaped and SplitFields are inverses, so a table written out and read back keeps
 * every text.
 */
#include "component/operatorlines.h"

#include "parser/criterions.h"

namespace Vexar {

namespace {

constexpr int FieldCount = 6;

QString Escaped(const std::string& Text) {
  QString R;
  for (const QChar C : QString::fromStdString(Text)) {
    // A backslash or bar gets a backslash before it, so a|b is written a\|b; a line break becomes
    // the two characters backslash and n.
    if (C == u'\\' || C == u'|')
      R += u'\\';
    if (C == u'\n')
      R += QStringLiteral("\\n");
    else
      R += C;
  }
  return R;
}

// Splits a line at the '|' that are not escaped and undoes the escapes.
QStringList SplitFields(const QString& Line) {
  // Starting with one empty field means an empty line gives one field and each bar adds one, so
  // a||b gives three.
  QStringList Fields(1);
  for (qsizetype i = 0; i < Line.size(); ++i) {
    const QChar C = Line[i];
    if (C == u'|') {
      Fields.append(QString());
    } else if (C == u'\\' && i + 1 < Line.size()) {
      const QChar Next = Line[++i];
      Fields.last() += Next == u'n' ? QChar(u'\n') : Next;
    } else {
      Fields.last() += C;
    }
  }
  return Fields;
}

}  // namespace

QStringList OperatorsToLines(const TVXOperators& Operators) {
  QStringList Lines;
  Lines.reserve(Operators.Count());
  for (int i = 0; i < Operators.Count(); ++i) {
    const TVXOperator* Op = Operators.Items(i);
    Lines << QStringList{Escaped(Op->Name()),          Escaped(Op->Caption()),
                         QString::number(Op->Count()), Escaped(Op->Prefix()),
                         Escaped(Op->Relate()),        Escaped(Op->Postfix())}
                 .join(u'|');
  }
  return Lines;
}

void LinesToOperators(const QStringList& Lines, TVXOperators& Operators, QStringList* Errors) {
  // Clear is inside the update bracket, so the emptying and every added operator form one update,
  // even when lines are skipped.
  Operators.BeginUpdate();
  Operators.Clear();
  for (qsizetype n = 0; n < Lines.size(); ++n) {
    const QStringList F = SplitFields(Lines[n]);
    // n + 1 counts lines from 1, as the error text shows them.
    const QString Where = QStringLiteral("line %1: ").arg(n + 1);
    if (F.size() != FieldCount) {
      if (Errors)
        Errors->append(Where + QStringLiteral("%1 fields instead of %2 (Name|Caption|Count|"
                                              "Prefix|Relate|Postfix)")
                                   .arg(F.size())
                                   .arg(FieldCount));
      continue;
    }
    bool Ok = false;
    // trimmed lets " 2 " be read, and toInt fails on an empty count, so an empty count is refused.
    const int Count = F[2].trimmed().toInt(&Ok);
    if (!Ok || Count < 0 || Count > MaxOperatorCount) {
      if (Errors)
        Errors->append(Where + QStringLiteral("the count \"%1\" is not a number from 0 to %2")
                                   .arg(F[2])
                                   .arg(MaxOperatorCount));
      continue;
    }
    TVXOperator* Op = Operators.Add();
    Op->SetName(F[0].toStdString());
    Op->SetCaption(F[1].toStdString());
    Op->SetCount(Count);
    Op->SetPrefix(F[3].toStdString());
    Op->SetRelate(F[4].toStdString());
    Op->SetPostfix(F[5].toStdString());
  }
  Operators.EndUpdate();
}

}  // namespace Vexar
