// The component's side of the condition panels: making them on their pages,
// clearing and refreshing them with the model, and the operator reload.
#include <QEvent>
#include <QScrollBar>
#include <QTabBar>
#include <QTabWidget>
#include <QVBoxLayout>

#include "component/conditions/conditionpanels.h"
#include "component/messages.h"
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

// A press on the page control's tabs while a panel's field list is open
// only closes the list: the page changes with the next press.
class TVXFieldListGuard : public QObject {
 public:
  TVXFieldListGuard(QObject* Parent, TVXCriterionPanel* Where, TVXCriterionPanel* Having)
      : QObject(Parent), FWhere(Where), FHaving(Having) {}

 protected:
  bool eventFilter(QObject* Watched, QEvent* Event) override {
    if (Event->type() != QEvent::MouseButtonPress && Event->type() != QEvent::Wheel)
      return QObject::eventFilter(Watched, Event);
    bool Allow = true;
    GuardedCall(nullptr, [&] {
      FWhere->HideFieldList(Allow);
      if (Allow)
        FHaving->HideFieldList(Allow);
    });
    return !Allow;
  }

 private:
  TVXCriterionPanel* FWhere;
  TVXCriterionPanel* FHaving;
};

}  // namespace

void TCustomVexar::CreateConditionPanels() {
  FWherePanel = MakeConditionPanel<TVXWherePanel>(this, FPages[vxpCriteria], FParser.get());
  FHavingPanel =
      MakeConditionPanel<TVXHavingPanel>(this, FPages[vxpGroupingCriteria], FParser.get());
  QTabBar* Tabs = FPageCtrl->tabBar();
  Tabs->installEventFilter(new TVXFieldListGuard(Tabs, FWherePanel, FHavingPanel));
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
  // The panel of a page left behind ends its edit: its field list lives on
  // the component and would stay in sight.
  for (TVXCriterionPanel* Other : {static_cast<TVXCriterionPanel*>(FWherePanel),
                                   static_cast<TVXCriterionPanel*>(FHavingPanel)})
    if (Other && Other != P) {
      Other->CloseFieldList(true);
      Other->CommitEditor();
    }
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
