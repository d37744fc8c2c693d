// TVXOperatorsEditor: the dialog in which a developer edits a component's
// operator table at design time: the list of operators on the left, the
// shown operator's name, display name, number of operands, prefix, relate
// and postfix texts on the right, with a preview of the condition text the
// operator makes ("??? BETWEEN ??? AND ??? ").
//
// The dialog works on a copy of the table (SetOperators, Operators); the
// caller takes the copy over when exec() returns Accepted. The edits of the
// shown operator are taken into the copy when another operator is selected
// and when OK is pressed, all of them; an operator that is deleted takes
// its edits with it and the next operator is shown whole.
//
// The number of operands counts the left side too: it is the operator's
// Count plus one, a whole number from 1 to MaxOperands. A box that holds no
// such number stands for two operands, in the preview and when the operator
// is left.
#pragma once

#include <QDialog>
#include <QFlags>
#include <memory>

#include "parser/criterions.h"

class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace Vexar {

// What the editor does not let the user change.
enum TVXEditRestriction {
  erAdd = 0x1,       // no operator may be added (names stay fixed too)
  erDelete = 0x2,    // no operator may be deleted
  erName = 0x4,      // names stay fixed
  erArgument = 0x8,  // operand count, prefix, relate and postfix stay fixed
};
Q_DECLARE_FLAGS(TVXEditRestrictions, TVXEditRestriction)
Q_DECLARE_OPERATORS_FOR_FLAGS(TVXEditRestrictions)

class TVXOperatorsEditor : public QDialog {
  Q_OBJECT

 public:
  static constexpr int MaxOperands = 1000;

  explicit TVXOperatorsEditor(QWidget* Parent = nullptr);
  ~TVXOperatorsEditor() override;

  // The working copy of the table.
  TVXOperators* Operators() const { return FOperators.get(); }
  // Copies Value into the working copy and shows it, the first operator
  // selected.
  void SetOperators(const TVXOperators* Value);

  TVXEditRestrictions Restrictions() const { return FRestrictions; }
  void SetRestrictions(TVXEditRestrictions Value);

  // Index of the shown operator, -1 when none is shown.
  int CurrentIndex() const { return FCurrentIndex; }
  // The preview of the shown operator's condition text.
  QString Preview() const;

  // The controls, for tests and for callers that restyle the dialog.
  QListWidget* OperatorList() const { return FList; }
  QPushButton* AddButton() const { return FAdd; }
  QPushButton* DeleteButton() const { return FDelete; }
  QGroupBox* FeaturesBox() const { return FFeatures; }
  QLineEdit* NameEdit() const { return FName; }
  QLineEdit* CaptionEdit() const { return FCaption; }
  QLineEdit* CountEdit() const { return FCount; }
  QLineEdit* PrefixEdit() const { return FPrefix; }
  QLineEdit* RelateEdit() const { return FRelate; }
  QLineEdit* PostfixEdit() const { return FPostfix; }
  QLabel* PreviewLabel() const { return FSQL; }
  QPushButton* OKButton() const { return FOK; }
  QPushButton* CancelButton() const { return FCancel; }

 public slots:
  // Takes the shown operator's edits into the working copy and closes with OK.
  void accept() override;

 protected:
  bool event(QEvent* Event) override;

 private:
  void BuildControls();
  // Shows the working copy in the list, the first operator selected.
  void FillList();
  // The selection moved: takes the edits of the operator shown before into
  // the copy (when it was edited), then shows the selected operator.
  void lbOperatorsClick();
  // Shows operator Index (-1: none) without taking any edits over.
  void ShowOperator(int Index);
  // Writes the edit boxes into operator Index.
  void StoreEdits(int Index);
  // An edit box changed (Edited: by the user): the name goes to the list,
  // the preview is rebuilt.
  void ChangeData(QLineEdit* Sender, bool Edited);
  void UpdatePreview();
  void buAddClick();
  void buDeleteClick();
  void UpdateDeleteButton();
  // The number of operands the count box holds, or 0 when it holds none.
  int OperandsInBox() const;

  std::unique_ptr<TVXOperators> FOperators;
  int FCurrentIndex = -1;
  bool FModified = false;
  bool FFilling = false;  // the list is being changed by the editor itself
  TVXEditRestrictions FRestrictions;

  QGroupBox* FOperatorsBox = nullptr;
  QListWidget* FList = nullptr;
  QPushButton* FAdd = nullptr;
  QPushButton* FDelete = nullptr;
  QGroupBox* FFeatures = nullptr;
  QLineEdit* FName = nullptr;
  QLineEdit* FCaption = nullptr;
  QLineEdit* FCount = nullptr;
  QLineEdit* FPrefix = nullptr;
  QLineEdit* FRelate = nullptr;
  QLineEdit* FPostfix = nullptr;
  QLabel* FSQL = nullptr;
  QPushButton* FOK = nullptr;
  QPushButton* FCancel = nullptr;
};

}  // namespace Vexar
