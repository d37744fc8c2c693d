// The component's side of the condition panels: making them on their pages,
// clearing and refreshing them with the model, and the operator reload.
#include <QScrollBar>
#include <QTabWidget>
#include <QVBoxLayout>

#include "component/conditions/conditionpanels.h"
#include "component/vexar.h"

namespace Vexar {

namespace {

template <class Panel>
Panel* MakeConditionPanel(TCustomVexar* Vexar, QWidget* Page, TVXSelectParser* Parser) {
  auto* Layout = new QVBoxLayout(Page);
  Layout->setContentsMargins(0, 0, 0, 0);
  auto* P = new Panel(Vexar, Page);
  Layout->addWidget(P);
  P->SetParser(Parser);
  P->Activate();
  return P;
}

}  // namespace

void TCustomVexar::CreateConditionPanels() {
  FWherePanel = MakeConditionPanel<TVXWherePanel>(this, FPages[vxpCriteria], FParser.get());
  FHavingPanel =
      MakeConditionPanel<TVXHavingPanel>(this, FPages[vxpGroupingCriteria], FParser.get());
}

void TCustomVexar::ClearConditionPanels() {
  if (FWherePanel)
    FWherePanel->Clear();
  if (FHavingPanel)
    FHavingPanel->Clear();
}

bool TCustomVexar::RefreshConditionPage(int Page) {
  TVXCriterionPanel* P = Page == vxpCriteria ? static_cast<TVXCriterionPanel*>(FWherePanel)
                         : Page == vxpGroupingCriteria ? FHavingPanel
                                                       : nullptr;
  if (!P)
    return false;
  P->RefreshRows();
  return true;
}

void TCustomVexar::RepaintConditionPanel(TVXView View) {
  TVXCriterionPanel* P = View == vxvWherePanel    ? static_cast<TVXCriterionPanel*>(FWherePanel)
                         : View == vxvHavingPanel ? FHavingPanel
                                                  : nullptr;
  if (P) {
    P->update();
    P->viewport()->update();
  }
}

void TCustomVexar::BeginConditionReload() {
  if (FConditionReloads++ > 0)
    return;
  if (FWherePanel)
    FWherePanel->PrepareToReloadOperators();
  if (FHavingPanel)
    FHavingPanel->PrepareToReloadOperators();
}

void TCustomVexar::EndConditionReload() {
  if (FConditionReloads == 0 || --FConditionReloads > 0)
    return;
  if (FWherePanel)
    FWherePanel->ReloadOperators();
  if (FHavingPanel)
    FHavingPanel->ReloadOperators();
}

}  // namespace Vexar
