// TVXFBOptionsPanel: edits Firebird's FIRST and SKIP numbers of a
// component's statement (see TVXOptionsPanel). Two labelled edit boxes:
// "First" and "Skip".
#pragma once

#include "component/options/optionspanel.h"

class QLabel;
class QLineEdit;

namespace Vexar {

class TVXFBOptionsPanel : public TVXOptionsPanel {
  Q_OBJECT

 public:
  explicit TVXFBOptionsPanel(QWidget* Parent = nullptr);

  QLineEdit* FirstEdit() const { return FFirstEdit; }
  QLineEdit* SkipEdit() const { return FSkipEdit; }
  QLabel* FirstLabel() const { return FFirstLabel; }
  QLabel* SkipLabel() const { return FSkipLabel; }

 protected:
  // First := the first box's number (a FIRST 0 typed as "0" is kept).
  void HandleFirstEditChange();
  // Skip := the skip box's number.
  void HandleSkipEditChange();

  void ShowOptions(const TVXIBSelectParser* Parser) override;
  void Retranslate() override;

 private:
  QLabel* FFirstLabel = nullptr;
  QLineEdit* FFirstEdit = nullptr;
  QLabel* FSkipLabel = nullptr;
  QLineEdit* FSkipEdit = nullptr;
};

}  // namespace Vexar
