/*
 * Builds the InterBase ROWS panel: three labelled edit boxes for the rows number, TO and BY, and
 * check boxes for percent and with-ties below them. Each control writes its value into the
 * parser's IBOptions through WriteOption whenever it changes. ShowOptions fills every control from
 * those options and sets the check boxes with their signals blocked. Retranslate loads the
 * captions and moves the three edit boxes to one left edge past the widest label; the check boxes
 * keep their place.
 */
#include "component/options/iboptionspanel.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QSignalBlocker>
#include <algorithm>

#include "dialects/ibparser.h"
#include "parser/resource.h"

namespace Vexar {

namespace {

// The three numbers in a column of labelled edit boxes, as on the Firebird
// panel, the two switches below them.
constexpr int LabelLeft = 8;
constexpr int EditLeft = 40;  // or further right, as far as a wider caption needs
constexpr int CaptionGap = 4;
constexpr int RowStep = 24;
constexpr int FirstRowTop = 6;
constexpr QSize EditSize(121, 21);
// 6 + 3 × 24 + 2 = 80: the third row's edit, at top 54 and 21 high, ends at 75, so the percent box
// starts just below it and the ties box at 104.
constexpr int BoxesTop = FirstRowTop + 3 * RowStep + 2;

void ShowChecked(QCheckBox* Box, bool Checked) {
  // Without the blocker, setChecked would emit toggled and run the click handler, writing the
  // shown value back into the options.
  const QSignalBlocker Blocker(Box);
  Box->setChecked(Checked);
}

}  // namespace

TVXIBOptionsPanel::TVXIBOptionsPanel(QWidget* Parent) : TVXOptionsPanel(Parent) {
  // Label and Edit are references to the members, so each call stores its widgets in the panel;
  // rows 0, 1 and 2 get tops 6, 30 and 54.
  const auto AddRow = [this](const char* Name, int Row, QLabel*& Label, QLineEdit*& Edit) {
    const int Top = FirstRowTop + Row * RowStep;
    Label = new QLabel(this);
    Label->setObjectName(QString::fromLatin1(Name) + "Label");
    // The label is 2 lower than its edit box, so the caption's text lines up with the edit's text.
    Label->move(LabelLeft, Top + 2);
    Edit = new QLineEdit(this);
    Edit->setObjectName(QString::fromLatin1(Name) + "Edit");
    Edit->setGeometry(QRect(QPoint(EditLeft, Top), EditSize));
    Label->setBuddy(Edit);
  };
  AddRow("Rows", 0, FRowsLabel, FRowsEdit);
  AddRow("To", 1, FToLabel, FToEdit);
  AddRow("By", 2, FByLabel, FByEdit);
  FPercentBox = new QCheckBox(this);
  FPercentBox->setObjectName("PercentBox");
  FPercentBox->move(LabelLeft, BoxesTop);
  FTiesBox = new QCheckBox(this);
  FTiesBox->setObjectName("TiesBox");
  FTiesBox->move(LabelLeft, BoxesTop + RowStep);

  connect(FRowsEdit, &QLineEdit::textChanged, this, [this] { HandleRowsFromEditChange(); });
  connect(FToEdit, &QLineEdit::textChanged, this, [this] { HandleRowsToEditChange(); });
  connect(FByEdit, &QLineEdit::textChanged, this, [this] { HandleRowsByEditChange(); });
  connect(FPercentBox, &QCheckBox::toggled, this, [this] { HandlePercentBoxClick(); });
  connect(FTiesBox, &QCheckBox::toggled, this, [this] { HandleTiesBoxClick(); });
  Retranslate();
}

void TVXIBOptionsPanel::HandleRowsFromEditChange() {
  WriteOption([this](TVXIBSelectParser* P) {
    bool Valid = false;
    // Rows is written whatever Valid says; HasRows is kept only for a typed number 0, so an empty
    // or unreadable box does not keep a ROWS 0 clause.
    const int Value = TextAsInteger(FRowsEdit->text(), &Valid);
    P->IBOptions()->SetRows(Value);
    // Only a number the user typed as such keeps the clause at 0.
    P->IBOptions()->SetHasRows(Valid && Value == 0);
  });
}

void TVXIBOptionsPanel::HandleRowsToEditChange() {
  WriteOption(
      [this](TVXIBSelectParser* P) { P->IBOptions()->SetRowsTo(TextAsInteger(FToEdit->text())); });
}

void TVXIBOptionsPanel::HandleRowsByEditChange() {
  WriteOption(
      [this](TVXIBSelectParser* P) { P->IBOptions()->SetRowsBy(TextAsInteger(FByEdit->text())); });
}

void TVXIBOptionsPanel::HandlePercentBoxClick() {
  WriteOption(
      [this](TVXIBSelectParser* P) { P->IBOptions()->SetPercent(FPercentBox->isChecked()); });
}

void TVXIBOptionsPanel::HandleTiesBoxClick() {
  WriteOption([this](TVXIBSelectParser* P) { P->IBOptions()->SetWithTies(FTiesBox->isChecked()); });
}

// A number is shown when the statement writes it: the rows number whenever
// the clause is written (also as 0), TO and BY when they are 1 or more.
void TVXIBOptionsPanel::ShowOptions(const TVXIBSelectParser* Parser) {
  const TVXIBOptions* O = Parser ? Parser->IBOptions() : nullptr;
  // The test is on the written script rather than on Rows, so a written clause with Rows 0 shows
  // "0"; with no parser, or an empty script, the box is cleared.
  const bool HasClause = O && !O->GetScript().empty();
  ShowText(FRowsEdit, HasClause ? QString::number(O->Rows()) : QString());
  ShowText(FToEdit, O && O->RowsTo() > 0 ? QString::number(O->RowsTo()) : QString());
  ShowText(FByEdit, O && O->RowsBy() > 0 ? QString::number(O->RowsBy()) : QString());
  ShowChecked(FPercentBox, O && O->Percent());
  ShowChecked(FTiesBox, O && O->WithTies());
}

void TVXIBOptionsPanel::Retranslate() {
  const auto Caption = [](TVXResString Id) { return QString::fromStdString(LoadResString(Id)); };
  FRowsLabel->setText(Caption(rsWindowRows));
  FToLabel->setText(Caption(rsWindowTo));
  FByLabel->setText(Caption(rsWindowBy));
  FPercentBox->setText(Caption(rsWindowPercent));
  FTiesBox->setText(Caption(rsWindowWithTies));
  // The sizes must be brought up to date before the label widths are read below; the check boxes
  // are sized too, so their new captions fit.
  for (QWidget* W :
       std::initializer_list<QWidget*>{FRowsLabel, FToLabel, FByLabel, FPercentBox, FTiesBox})
    W->adjustSize();
  // Label widths of 20, 10 and 50 give max(40, 32, 22, 62) = 62, so all three edits move to x 62;
  // short captions leave them at 40.
  const int Left = std::max({EditLeft, LabelLeft + CaptionGap + FRowsLabel->width(),
                             LabelLeft + CaptionGap + FToLabel->width(),
                             LabelLeft + CaptionGap + FByLabel->width()});
  // Only x changes: each edit keeps the row top AddRow gave it.
  for (QLineEdit* E : {FRowsEdit, FToEdit, FByEdit})
    E->move(Left, E->y());
}

}  // namespace Vexar
