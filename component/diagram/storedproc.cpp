/*
 * Builds a stored procedure's box from a result-column data set plus one input row per parameter,
 * and turns those rows back into a call's argument list. The constructor copies the parameters
 * into the box, ticks each one that carries a value and sizes the box. GetParameters reads the
 * current rows, so it reflects later edits of ticks and values.
 */
#include "component/diagram/storedproc.h"

#include <QDateTime>
#include <QString>

#include "component/diagram/workarea.h"
#include "component/settings.h"
#include "component/vexar.h"
#include "platform/strutils.h"

namespace Vexar {

namespace {

// Cap on the rows a new box shows at once.
constexpr int MaxVisibleRows = 7;

// The parameter's name as an identifier: upper case, blanks become "_",
// only "$", digits, letters and "_" stay; "Par<row index>" when nothing does.
std::string Identifier(const std::string& Name, int RowIndex) {
  // Example: "Order date" becomes "ORDER_DATE"; a name with no kept characters on row 3 becomes
  // "Par3".
  std::string R;
  for (char C : UpperCase(Name)) {
    if (C == ' ')
      R += '_';
    else if (C == '$' || C == '_' || (C >= '0' && C <= '9') || (C >= 'A' && C <= 'Z'))
      R += C;
  }
  return R.empty() ? "Par" + std::to_string(RowIndex) : R;
}

// Example: O'Brien becomes 'O''Brien'.
std::string Quoted(const std::string& S) {
  std::string R = "'";
  for (char C : S) {
    R += C;
    if (C == '\'')
      R += '\'';
  }
  return R + "'";
}

// Days since 1899-12-30 (the fraction is the time of day) as a date, a time
// or both, in the locale-free ISO forms.
std::string DateText(double Value, TFieldType Type) {
  static const QDateTime Epoch(QDate(1899, 12, 30), QTime(0, 0));
  // Rounds to the nearest millisecond; 1.5 gives 1899-12-31 12:00:00.
  const qint64 Ms = static_cast<qint64>(std::llround(Value * 86400000.0));
  const QDateTime At = Epoch.addMSecs(Ms);
  QString Text;
  if (Type == ftDate)
    Text = At.date().toString(Qt::ISODate);
  else if (Type == ftTime)
    Text = At.time().toString("HH:mm:ss");
  else
    Text = At.toString("yyyy-MM-dd HH:mm:ss");
  return Text.toStdString();
}

}  // namespace

TVXStoredProc::TVXStoredProc(TVXWorkArea* WorkArea, const TDataSet* DataSet,
                             const std::string& Name, const TParams* Params)
    : TVXTable(WorkArea, DataSet, Name), FParams(std::make_unique<TParams>()) {
  // A null Params gives no parameter rows.
  if (Params)
    FParams->Assign(Params);
  for (int i = 0; i < FParams->Count(); ++i) {
    const TParam* P = FParams->Items(i);
    auto Row = std::make_unique<TVXListItem>(this, P->Name(), P->Name(), P->DataType(), ptInput);
    // An empty parameter stays unticked; a null one is ticked and marked null, with no value
    // stored.
    if (!P->IsEmpty()) {
      Row->SetCheckedDirect(true);
      Row->SetIsNull(P->IsNull());
      if (!P->IsNull())
        Row->SetValue(P->Value());
    }
    AddItem(std::move(Row));
  }
  // Columns plus parameters are shown when fewer than 7; a sum of 7 or more shows 6. Examples: 3 +
  // 2 shows 5, 4 + 5 shows 6. A count already at 7 or above is kept.
  if (FVisibleCount < MaxVisibleRows) {
    const int Sum = FVisibleCount + FParams->Count();
    FVisibleCount = Sum < MaxVisibleRows ? Sum : 6;
  }
  // The height is taken after the visible count is final, since it depends on it.
  FHeight = InitialHeight();
}

TVXStoredProc::~TVXStoredProc() = default;

QColor TVXStoredProc::GetClientColor() const {
  return ColorToQColor(FWorkArea->Owner()->Palette()->ProcClient(), FWorkArea);
}

std::string TVXStoredProc::GetParameters() const {
  std::string R;
  for (int i = 0; i < Count(); ++i) {
    const TVXListItem* Row = Items(i);
    if (Row->ParamType() != ptInput)
      continue;
    std::string Arg;
    // An unticked row becomes a named placeholder so the call can still be bound.
    if (!Row->Checked()) {
      Arg = ":" + Identifier(Row->Name(), i);
    } else if (Row->IsNull()) {
      Arg = "NULL";
    } else {
      const TParamValue& V = Row->Value();
      if (std::holds_alternative<TEmptyValue>(V))
        Arg = ":" + Identifier(Row->Name(), i);
      else if (std::holds_alternative<TNullValue>(V))
        Arg = "NULL";
      else if (const auto* I = std::get_if<int64_t>(&V))
        Arg = std::to_string(*I);
      else if (const auto* D = std::get_if<double>(&V))
        Arg = QString::number(*D, 'g', 15).toStdString();
      else if (const auto* T = std::get_if<TDateTime>(&V))
        Arg = "'" + DateText(T->Value, Row->FieldType()) + "'";
      else if (const auto* S = std::get_if<std::string>(&V))
        Arg = Quoted(*S);
      else if (const auto* B = std::get_if<bool>(&V))
        Arg = *B ? "T" : "F";
      else
        continue;
    }
    R += Arg + ", ";
  }
  // Drops the trailing ", "; with no input rows the list is empty.
  if (!R.empty())
    R.resize(R.size() - 2);
  return R;
}

}  // namespace Vexar
