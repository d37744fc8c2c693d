// TVXIBOptionsPanel: edits InterBase's ROWS clause of a component's
// statement (see TVXOptionsPanel): three labelled edit boxes for the numbers
// after ROWS, TO and BY, and two check boxes for PERCENT and WITH TIES.
#pragma once

#include "component/options/optionspanel.h"

class QCheckBox;
class QLabel;
class QLineEdit;

namespace Vexar {

class TVXIBOptionsPanel : public TVXOptionsPanel {
  Q_OBJECT

 public:
  explicit TVXIBOptionsPanel(QWidget* Parent = nullptr);

  QLineEdit* RowsEdit() const { return FRowsEdit; }
  QLineEdit* ToEdit() const { return FToEdit; }
  QLineEdit* ByEdit() const { return FByEdit; }
  QCheckBox* PercentBox() const { return FPercentBox; }
  QCheckBox* TiesBox() const { return FTiesBox; }

 protected:
  // Rows := the rows box's number (a ROWS 0 typed as "0" is kept).
  void HandleRowsFromEditChange();
  // RowsTo := the to box's number.
  void HandleRowsToEditChange();
  // RowsBy := the by box's number.
  void HandleRowsByEditChange();
  // Percent := the percent box's state.
  void HandlePercentBoxClick();
  // WithTies := the ties box's state.
  void HandleTiesBoxClick();

  void ShowOptions(const TVXIBSelectParser* Parser) override;
  void Retranslate() override;

 private:
  QLabel* FRowsLabel = nullptr;
  QLineEdit* FRowsEdit = nullptr;
  QLabel* FToLabel = nullptr;
  QLineEdit* FToEdit = nullptr;
  QLabel* FByLabel = nullptr;
  QLineEdit* FByEdit = nullptr;
  QCheckBox* FPercentBox = nullptr;
  QCheckBox* FTiesBox = nullptr;
};

}  // namespace Vexar
