// TVXLinkPropertiesDialog: the small modal dialog in which the user sets the
// comparison operator of one link and whether its join includes all rows of
// either table (outer joins).
//
// The dialog edits a link through TVXLinkSubject, a plain description of it
// (the two boxes' tables, aliases and rows, the pair's join kind and the
// link's comparison), and the query model's join definitions of the pair:
//
//   TVXLinkSubject S{...};                    // filled from the link
//   if (TVXLinkPropertiesDialog::Edit(WorkArea, Parser, S)) {
//     Join->JoinKind = S.JoinKind;            // every link of the pair
//     Link->ComparisonIndex = TVXLinkPropertiesDialog::ComparisonIndexOf(S.Comparison);
//     ... repaint every link of the pair ...
//   }
//
// The comparison shown comes from the model's join definition of the link
// (the text the statement holds), not from an index into the list, so a link
// read as ">" or typed as "LIKE" keeps its operator when OK is pressed. A
// blank comparison cannot be confirmed. On OK the join kind goes to every
// join definition between the two tables, so the arrows of all links of the
// pair and the statement agree.
//
// Each call of Edit makes its own dialog; nothing is shared between work
// areas or components.
#pragma once

#include <QDialog>
#include <string>

#include "parser/tabledefs.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;

namespace Vexar {

class TVXSelectParser;

// One link as the dialog sees it. Table 1 is the first box of the link's
// pair (its row is the link's first row), table 2 the second box.
struct TVXLinkSubject {
  std::string TableName1;  // the box's TableName (shown in the captions)
  std::string Alias1;      // the box's GetAlias (finds its table definition)
  std::string FieldName1;  // the row's Name
  std::string TableName2;
  std::string Alias2;
  std::string FieldName2;
  // The pair's join kind (shared by all links between the two boxes).
  TVXJoinKind JoinKind = vxjInnerJoin;
  // The link's comparison, used when the model holds no join definition
  // for the link.
  std::string Comparison = "=";
};

class TVXLinkPropertiesDialog : public QDialog {
  Q_OBJECT

 public:
  // The comparisons offered in the list, in list order.
  static constexpr const char* Comparisons[] = {"=", ">", "<", ">=", "<=", "<>"};
  static constexpr int ComparisonCount = 6;
  // Lower bound of MinWidth.
  static constexpr int SmallestWidth = 360;

  explicit TVXLinkPropertiesDialog(QWidget* Parent = nullptr);

  // Shows Link modally and, on OK, writes the result into Link and into
  // Parser's join definitions (Parser may be null: then only Link changes).
  // True when the dialog closed with OK. Raises Exception "Invalid link"
  // when Link names no rows or tables.
  static bool Edit(QWidget* Parent, TVXSelectParser* Parser, TVXLinkSubject& Link);

  // The position of Comparison in the list, or -1 for a text of its own.
  static int ComparisonIndexOf(const std::string& Comparison);

  // Loads Link (with the model's join definition of it, when Parser holds
  // one) into the controls, and sizes the dialog so that its texts fit.
  // Raises Exception "Invalid link" when Link names no rows or tables.
  void SetSubject(TVXSelectParser* Parser, const TVXLinkSubject& Link);
  // The link as the controls show it now: the join kind from the two check
  // boxes and the comparison text from the list's edit line.
  TVXLinkSubject Result() const;
  // The join definition of the loaded link in the model, or null. Reversed
  // is set when it hangs on table 2 (a join read from the other side).
  TVXJoinDef* FindJoinDef(bool& Reversed) const;

  // The smallest width that shows every text (never below SmallestWidth).
  int MinWidth() const { return FMinWidth; }

  // The controls, for tests and for callers that restyle the dialog.
  QLabel* CaptionLabel() const { return FCaption; }
  QLabel* LeftFieldLabel() const { return FLeftField; }
  QLabel* RightFieldLabel() const { return FRightField; }
  QComboBox* ConditionsBox() const { return FConditions; }
  QCheckBox* LeftOuterBox() const { return FLeftOuter; }
  QCheckBox* RightOuterBox() const { return FRightOuter; }
  QPushButton* OKButton() const { return FOK; }
  QPushButton* CancelButton() const { return FCancel; }

 public slots:
  // Writes the result into the model (when a parser was given) and closes
  // with OK; does nothing while the comparison is blank.
  void accept() override;

 protected:
  bool event(QEvent* Event) override;
  void resizeEvent(QResizeEvent* Event) override;

 private:
  void CalcMinWidth();
  // Centres the controls on the middle line of the current width.
  void LayoutControls();
  void UpdateOKButton();
  // Writes the join kind into every join definition between the two
  // tables and the comparison into the link's own definition.
  void ApplyToModel(const TVXLinkSubject& R) const;
  TVXTableDef* FindTableDef(const std::string& Alias) const;

  TVXSelectParser* FParser = nullptr;
  TVXLinkSubject FSubject;
  bool FHasSubject = false;
  int FMinWidth = SmallestWidth;

  QLabel* FCaption = nullptr;
  QLabel* FLeftField = nullptr;
  QComboBox* FConditions = nullptr;
  QLabel* FRightField = nullptr;
  QCheckBox* FLeftOuter = nullptr;
  QCheckBox* FRightOuter = nullptr;
  QPushButton* FOK = nullptr;
  QPushButton* FCancel = nullptr;
};

}  // namespace Vexar
