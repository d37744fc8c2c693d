/*
 * Stacks a DISTINCT check box above the output grid and ties both to a select parser. A click on
 * the box writes the parser's distinct flag. After each grid edit, OnEdited calls RefreshFields,
 * which empties the grid, reloads the aggregate list, refills one row per ordered field and then
 * restores the distinct state and the current cell. Without a parser, only the blank row remains.
 */
#include "component/output/selectpanel.h"

#include <QCheckBox>
#include <QVBoxLayout>
#include <algorithm>

#include "component/messages.h"
#include "component/output/selectgrid.h"
#include "parser/resource.h"
#include "parser/selectparser.h"
#include "platform/exception.h"

namespace Vexar {

TVXSelectPanel::TVXSelectPanel(QWidget* Parent) : QWidget(Parent) {
  if (!Parent)
    throw Exception(LoadResString(rsSelectOrderInvalidOrderParent));
  setObjectName("SelectPanel");
  auto* Layout = new QVBoxLayout(this);
  Layout->setContentsMargins(0, 0, 0, 0);
  Layout->setSpacing(0);
  FDistinctBox = new QCheckBox(QString::fromStdString(LoadResString(rsSelectOrderDistinct)), this);
  FDistinctBox->setObjectName("DistinctBox");
  Layout->addWidget(FDistinctBox);
  FGrid = new TVXSelectGrid(this);
  Layout->addWidget(FGrid, 1);
  connect(FDistinctBox, &QCheckBox::clicked, this,
          [this] { GuardedCall(this, [this] { HandleDistinctClick(); }); });
  // Every grid edit ends in a full rebuild from the parser.
  FGrid->OnEdited = [this] { RefreshFields(); };
}

bool TVXSelectPanel::event(QEvent* Event) {
  bool Result = false;
  GuardedCall(this, [&] { Result = QWidget::event(Event); });
  return Result;
}

void TVXSelectPanel::SetParser(TVXSelectParser* P) {
  if (P == FParser)
    return;
  // Cleared before the switch, so a null parser leaves the aggregate list empty.
  FGrid->Aggregates()->Clear();
  FParser = P;
  if (FParser)
    FGrid->SetAggregates(FParser->Aggregates());
}

bool TVXSelectPanel::Distinct() const {
  return FDistinctBox->isChecked();
}

void TVXSelectPanel::SetDistinct(bool Value) {
  FDistinctBox->setChecked(Value);
}

void TVXSelectPanel::HandleDistinctClick() {
  if (FParser)
    FParser->SetDistinct(FDistinctBox->isChecked());
}

void TVXSelectPanel::Clear() {
  FGrid->ClearRows();
}

void TVXSelectPanel::RefreshFields() {
  // The position is read before Clear and restored clamped: row 5 with only 3 rows left becomes
  // row 2, the blank row.
  const int Row = FGrid->currentRow(), Col = FGrid->currentColumn();
  Clear();
  if (!FParser)
    return;
  // The aggregate list may have been replaced since the parser was set.
  FGrid->SetAggregates(FParser->Aggregates());
  for (TVXFieldDef* F : FParser->TableDefs()->GetOrderedFields())
    FGrid->CheckField(F);
  SetDistinct(FParser->GetDistinct());
  if (Row >= 0)
    FGrid->setCurrentCell(std::min(Row, FGrid->rowCount() - 1), std::max(Col, 0));
}

}  // namespace Vexar
