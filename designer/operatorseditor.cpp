/*
 * A dialog for editing a table of operators: the list on the left picks an operator and the
 * Features box on the right shows and edits its fields. Edits go to the dialog's own copy of the
 * table. The user's typing only marks the current operator modified; the edits are written back to
 * it when another row is chosen, when a row is added, or on OK, and a plain refill drops them.
 * Every signal handler runs through GuardedCall, and the SQL label shows a preview that is rebuilt
 * on every text change.
 */
#include "designer/operatorseditor.h"

#include <QGroupBox>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSignalBlocker>
#include <algorithm>

#include "component/messages.h"

namespace Vexar {

namespace {

constexpr QSize ClientSize(407, 304);
constexpr int FormFontPixels = 11;
constexpr int LabelHeight = 16;

QString Q(const std::string& S) {
  return QString::fromStdString(S);
}

QLabel* MakeLabel(QWidget* Parent, const char* Name, const QString& Text, const QRect& R) {
  auto* L = new QLabel(Text, Parent);
  L->setObjectName(QString::fromLatin1(Name));
  L->setGeometry(R);
  return L;
}

}  // namespace

// The dialog starts with an empty table of its own, so FillList shows no rows and hides the
// Features box until SetOperators gives it a table.
TVXOperatorsEditor::TVXOperatorsEditor(QWidget* Parent)
    : QDialog(Parent), FOperators(std::make_unique<TVXOperators>()) {
  setObjectName("VXOperatorsEditor");
  setWindowTitle(tr("Operator properties"));
  QFont F = font();
  F.setPixelSize(FormFontPixels);
  setFont(F);
  setFixedSize(ClientSize);
  BuildControls();
  FillList();
}

TVXOperatorsEditor::~TVXOperatorsEditor() = default;

void TVXOperatorsEditor::BuildControls() {
  FOperatorsBox = new QGroupBox(tr(" Available operators "), this);
  FOperatorsBox->setObjectName("gbOperators");
  FOperatorsBox->setGeometry(8, 8, 129, 249);
  FList = new QListWidget(FOperatorsBox);
  FList->setObjectName("lbOperators");
  FList->setGeometry(6, 17, 117, 226);

  FAdd = new QPushButton(tr("Add operator"), this);
  FAdd->setObjectName("buAdd");
  FAdd->setGeometry(177, 16, 89, 25);
  FDelete = new QPushButton(tr("Delete operator"), this);
  FDelete->setObjectName("buDelete");
  FDelete->setGeometry(273, 16, 81, 25);
  // Buttons grow to show their whole caption.
  for (QPushButton* B : {FAdd, FDelete})
    B->resize(std::max(B->width(), B->sizeHint().width()), B->height());
  // Stays off until ShowOperator finds a current operator and UpdateDeleteButton runs.
  FDelete->setEnabled(false);

  FFeatures = new QGroupBox(tr(" Features "), this);
  FFeatures->setObjectName("gbFeatures");
  FFeatures->setGeometry(144, 48, 257, 209);
  FFeatures->hide();
  const auto Edit = [this](const char* Name, const QRect& R) {
    auto* E = new QLineEdit(FFeatures);
    E->setObjectName(QString::fromLatin1(Name));
    E->setGeometry(R);
    return E;
  };
  QLabel* Labels[] = {
      MakeLabel(FFeatures, "laName", tr("Operator name"), QRect(8, 24, 97, LabelHeight)),
      MakeLabel(FFeatures, "laCaption", tr("Display name: "), QRect(8, 52, 97, LabelHeight)),
      MakeLabel(FFeatures, "laCount", tr("Count of operands:"), QRect(8, 80, 97, LabelHeight))};
  // The edit column starts at 105, or as far right as a wider caption
  // needs; the edit boxes keep their right edge.
  int Column = 105;
  // Example: a caption whose size hint is 110 pixels wide, at x = 8, moves Column to 122, so the
  // name box is 128 wide and still ends at 250.
  for (QLabel* L : Labels)
    Column = std::max(Column, L->x() + L->sizeHint().width() + 4);
  for (QLabel* L : Labels)
    L->resize(Column - L->x(), LabelHeight);
  FName = Edit("edName", QRect(Column, 20, 250 - Column, 21));
  FCaption = Edit("edCaption", QRect(Column, 48, 250 - Column, 21));
  FCount = Edit("edCount", QRect(Column, 75, 57, 21));
  // The validator limits what can be typed, but the box can still be empty or hold a partial
  // value, so OperandsInBox checks the text again.
  FCount->setValidator(new QIntValidator(1, MaxOperands, FCount));
  MakeLabel(FFeatures, "laPrefix", tr("Prefix"), QRect(4, 112, 80, LabelHeight));
  FPrefix = Edit("edPrefix", QRect(4, 128, 80, 21));
  MakeLabel(FFeatures, "laRelate", tr("Relate"), QRect(88, 112, 80, LabelHeight));
  FRelate = Edit("edRelate", QRect(88, 128, 80, 21));
  MakeLabel(FFeatures, "laPostfix", tr("Postfix"), QRect(172, 112, 80, LabelHeight));
  FPostfix = Edit("edPostfix", QRect(172, 128, 80, 21));
  QLabel* SQLCaption =
      MakeLabel(FFeatures, "laSQLCaption", tr("SQL expression:"), QRect(8, 160, 241, LabelHeight));
  SQLCaption->setAlignment(Qt::AlignCenter);
  FSQL = MakeLabel(FFeatures, "laSQL", QString(), QRect(8, 184, 241, 19));
  FSQL->setAlignment(Qt::AlignCenter);
  QFont Mono(QStringLiteral("Courier New"), 10, QFont::Bold);
  Mono.setStyleHint(QFont::TypeWriter);
  FSQL->setFont(Mono);
  FSQL->setTextFormat(Qt::PlainText);

  FOK = new QPushButton(tr("OK"), this);
  FOK->setObjectName("buOK");
  FOK->setGeometry(103, 270, 100, 25);
  FOK->setDefault(true);
  FCancel = new QPushButton(tr("Cancel"), this);
  FCancel->setObjectName("buCancel");
  FCancel->setGeometry(215, 270, 100, 25);

  // FFilling keeps a refill from being taken for the user choosing a row.
  connect(FList, &QListWidget::currentRowChanged, this, [this] {
    if (!FFilling)
      GuardedCall(this, [this] { lbOperatorsClick(); });
  });
  // textEdited comes only from the user's typing and marks the operator modified; textChanged also
  // comes from setText, so a shown operator refreshes the preview without counting as an edit.
  for (QLineEdit* E : {FName, FCaption, FCount, FPrefix, FRelate, FPostfix}) {
    connect(E, &QLineEdit::textEdited, this,
            [this, E] { GuardedCall(this, [this, E] { ChangeData(E, true); }); });
    connect(E, &QLineEdit::textChanged, this,
            [this, E] { GuardedCall(this, [this, E] { ChangeData(E, false); }); });
  }
  connect(FAdd, &QPushButton::clicked, this,
          [this] { GuardedCall(this, [this] { buAddClick(); }); });
  connect(FDelete, &QPushButton::clicked, this,
          [this] { GuardedCall(this, [this] { buDeleteClick(); }); });
  connect(FOK, &QPushButton::clicked, this, &TVXOperatorsEditor::accept);
  connect(FCancel, &QPushButton::clicked, this, &TVXOperatorsEditor::reject);
}

// Assigning the table to itself is skipped. Either way, the refill drops any edits that were not
// stored.
void TVXOperatorsEditor::SetOperators(const TVXOperators* Value) {
  if (Value != FOperators.get())
    FOperators->Assign(Value);
  FillList();
}

void TVXOperatorsEditor::FillList() {
  {
    // While the list is filled, row signals are blocked so that lbOperatorsClick cannot store
    // edits to a row index that no longer matches.
    const QSignalBlocker Blocker(FList);
    FList->clear();
    for (int i = 0; i < FOperators->Count(); ++i)
      FList->addItem(Q(FOperators->Items(i)->Name()));
  }
  // These are reset before the row is set, so that the row signal stores nothing from the old
  // table.
  FCurrentIndex = -1;
  FModified = false;
  FList->setCurrentRow(FOperators->Count() > 0 ? 0 : -1);
  // This runs even when setting the row sent no signal, as happens for an empty table whose row
  // was already -1.
  ShowOperator(FList->currentRow());
}

void TVXOperatorsEditor::lbOperatorsClick() {
  // The edits are stored to the row that was shown before, and only if the user typed something.
  if (FModified && FCurrentIndex >= 0 && FCurrentIndex < FOperators->Count())
    StoreEdits(FCurrentIndex);
  ShowOperator(FList->currentRow());
}

void TVXOperatorsEditor::ShowOperator(int Index) {
  FCurrentIndex = Index >= 0 && Index < FOperators->Count() ? Index : -1;
  FModified = false;
  UpdateDeleteButton();
  FFeatures->setVisible(FCurrentIndex != -1);
  if (FCurrentIndex == -1)
    return;
  const TVXOperator* Op = FOperators->Items(FCurrentIndex);
  // The operator's Count holds one less than its operand count: a Count of 1 shows as 2.
  FCount->setText(QString::number(Op->Count() + 1));
  FName->setText(Q(Op->Name()));
  FCaption->setText(Q(Op->Caption()));
  FPrefix->setText(Q(Op->Prefix()));
  FRelate->setText(Q(Op->Relate()));
  FPostfix->setText(Q(Op->Postfix()));
  UpdatePreview();
}

// A count box without a number of operands stands for two operands.
void TVXOperatorsEditor::StoreEdits(int Index) {
  TVXOperator* Op = FOperators->Items(Index);
  Op->SetName(FName->text().toStdString());
  Op->SetCaption(FCaption->text().toStdString());
  Op->SetRelate(FRelate->text().toStdString());
  Op->SetPrefix(FPrefix->text().toStdString());
  Op->SetPostfix(FPostfix->text().toStdString());
  const int Operands = OperandsInBox();
  // A box holding 3 stores a Count of 2; an empty or out-of-range box stores a Count of 1, which
  // is two operands.
  Op->SetCount(Operands > 0 ? Operands - 1 : 1);
}

int TVXOperatorsEditor::OperandsInBox() const {
  bool Ok = false;
  const int N = FCount->text().trimmed().toInt(&Ok);
  // Any text that is not a number from 1 to MaxOperands gives 0, which callers read as two
  // operands.
  return Ok && N >= 1 && N <= MaxOperands ? N : 0;
}

void TVXOperatorsEditor::ChangeData(QLineEdit* Sender, bool Edited) {
  if (Edited) {
    FModified = true;
    return;  // the change itself reports too
  }
  // A programmatic setText of the name also lands here, so the list row always shows the name
  // box's text.
  if (Sender == FName && FCurrentIndex >= 0 && FCurrentIndex < FList->count())
    FList->item(FCurrentIndex)->setText(FName->text());
  UpdatePreview();
}

QString TVXOperatorsEditor::Preview() const {
  if (FCurrentIndex == -1)
    return QString();
  const int Operands = OperandsInBox();
  const int N = (Operands > 0 ? Operands : 2) - 2;
  QString R = QStringLiteral("??? ") + FName->text() + FPrefix->text();
  for (int i = 0; i <= N; ++i) {
    R += QStringLiteral(" ??? ");
    if (i < N)
      R += FRelate->text();
  }
  return R + FPostfix->text();
}

void TVXOperatorsEditor::UpdatePreview() {
  FSQL->setText(Preview());
}

void TVXOperatorsEditor::buAddClick() {
  if (FRestrictions.testFlag(erAdd))
    return;
  TVXOperator* Op = FOperators->Add();
  {
    const QSignalBlocker Blocker(FList);
    FList->addItem(Q(Op->Name()));
  }
  // This row change is not blocked, so the edits of the operator shown before are stored before
  // the new operator appears.
  FList->setCurrentRow(FList->count() - 1);  // runs lbOperatorsClick
}

// The deleted operator's edits go with it; the operator that takes its
// place in the list (or the new last one) is shown whole.
void TVXOperatorsEditor::buDeleteClick() {
  if (FCurrentIndex == -1 || FRestrictions.testFlag(erDelete))
    return;
  const int Index = FCurrentIndex;
  // Both are cleared first, so nothing can store edits into the slot the deleted operator leaves
  // behind.
  FModified = false;
  FCurrentIndex = -1;
  FOperators->Delete(Index);
  {
    const QSignalBlocker Blocker(FList);
    delete FList->takeItem(Index);
    FList->setCurrentRow(std::min(Index, FList->count() - 1));
  }
  ShowOperator(FList->currentRow());
}

void TVXOperatorsEditor::UpdateDeleteButton() {
  FDelete->setEnabled(!FRestrictions.testFlag(erDelete) && FCurrentIndex != -1);
}

void TVXOperatorsEditor::SetRestrictions(TVXEditRestrictions Value) {
  FAdd->setEnabled(!Value.testFlag(erAdd));
  // Under erAdd the name is locked too.
  FName->setEnabled(!Value.testFlag(erName) && !Value.testFlag(erAdd));
  for (QLineEdit* E : {FCount, FPrefix, FRelate, FPostfix})
    E->setEnabled(!Value.testFlag(erArgument));
  FRestrictions = Value;
  UpdateDeleteButton();
}

void TVXOperatorsEditor::accept() {
  GuardedCall(this, [this] {
    // Typing that has not been stored yet is written to the operator before the dialog closes;
    // Cancel skips this and leaves the edits unstored.
    if (FModified && FCurrentIndex >= 0 && FCurrentIndex < FOperators->Count())
      StoreEdits(FCurrentIndex);
    FModified = false;
    QDialog::accept();
  });
}

bool TVXOperatorsEditor::event(QEvent* Event) {
  bool Result = false;
  // Every event the dialog gets goes through GuardedCall, the same way its signal handlers do.
  GuardedCall(this, [&] { Result = QDialog::event(Event); });
  return Result;
}

}  // namespace Vexar
