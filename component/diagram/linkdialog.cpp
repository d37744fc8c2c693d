/*
 * A modal dialog that edits one diagram link between two tables: its comparison and which side
 * keeps all its rows. Edit builds the dialog, and SetSubject fills it from the statement's own
 * join definition, falling back to the link's values, then sizes it to its texts. On OK, accept
 * writes the join kind to every join of the table pair and the comparison to the matching
 * definition, and only then does Edit copy Result back into the caller's link. SetSubject must run
 * before accept, which refuses a dialog that has no subject.
 */
#include "component/diagram/linkdialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <algorithm>

#include "component/messages.h"
#include "parser/resource.h"
#include "parser/selectparser.h"
#include "platform/exception.h"

namespace Vexar {

namespace {

// The dialog's client area at creation and the controls' places in it
// (left, top, width, height); the horizontal places are recomputed from the
// width whenever it changes.
constexpr int InitialWidth = 341;
constexpr int ClientHeight = 130;
constexpr QRect CaptionRect(0, 0, 333, 25);
constexpr QRect LeftFieldRect(75, 32, 62, 16);
constexpr QRect ConditionsRect(144, 32, 49, 21);
constexpr QRect RightFieldRect(200, 32, 72, 16);
constexpr QRect LeftOuterRect(0, 64, 169, 17);
constexpr QRect RightOuterRect(182, 64, 147, 17);
constexpr QRect OKRect(80, 96, 75, 25);
constexpr QRect CancelRect(195, 96, 75, 25);

constexpr int FormFontPixels = 11;
constexpr int LabelFontPixels = 13;

QString Q(const std::string& S) {
  return QString::fromStdString(S);
}

QFont PixelFont(const QFont& Base, int Pixels, bool Bold) {
  QFont F(Base);
  F.setPixelSize(Pixels);
  F.setBold(Bold);
  return F;
}

// The same join seen from its other table: which side keeps all its rows
// swaps, and so does the direction of an ordering comparison.
TVXJoinKind Mirrored(TVXJoinKind Kind) {
  // Inner and full outer joins read the same from either side, so they come back unchanged.
  switch (Kind) {
    case vxjLOuterJoin:
      return vxjROuterJoin;
    case vxjROuterJoin:
      return vxjLOuterJoin;
    default:
      return Kind;
  }
}

bool IsBlank(const QString& S) {
  return S.trimmed().isEmpty();
}

}  // namespace

TVXLinkPropertiesDialog::TVXLinkPropertiesDialog(QWidget* Parent) : QDialog(Parent) {
  setObjectName("fmLinkProp");
  setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
  setWindowTitle(tr("Link properties"));
  // The form font is set first, because each control's PixelFont call starts from the dialog's
  // font().
  setFont(PixelFont(font(), FormFontPixels, false));

  FCaption = new QLabel(this);
  FCaption->setObjectName("laCaption");
  FCaption->setAlignment(Qt::AlignCenter);
  FCaption->setFont(PixelFont(font(), LabelFontPixels, true));
  FCaption->setGeometry(CaptionRect);

  FLeftField = new QLabel(this);
  FLeftField->setObjectName("laLeftField");
  FLeftField->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  FLeftField->setFont(PixelFont(font(), LabelFontPixels, false));
  FLeftField->setGeometry(LeftFieldRect);

  FConditions = new QComboBox(this);
  FConditions->setObjectName("cbConditions");
  FConditions->setEditable(true);
  FConditions->setInsertPolicy(QComboBox::NoInsert);
  FConditions->setCompleter(nullptr);  // what the user types stays as typed
  for (const char* C : Comparisons)
    FConditions->addItem(QString::fromLatin1(C));
  FConditions->setGeometry(ConditionsRect);

  FRightField = new QLabel(this);
  FRightField->setObjectName("laRightField");
  FRightField->setFont(PixelFont(font(), LabelFontPixels, false));
  FRightField->setGeometry(RightFieldRect);

  FLeftOuter = new QCheckBox(this);
  FLeftOuter->setObjectName("chLeftOuter");
  FLeftOuter->setGeometry(LeftOuterRect);
  FRightOuter = new QCheckBox(this);
  FRightOuter->setObjectName("chRightOuter");
  FRightOuter->setLayoutDirection(Qt::LeftToRight);
  FRightOuter->setGeometry(RightOuterRect);

  FOK = new QPushButton(tr("OK"), this);
  FOK->setObjectName("buOK");
  FOK->setDefault(true);
  FOK->setGeometry(OKRect);
  FCancel = new QPushButton(tr("Cancel"), this);
  FCancel->setObjectName("buCancel");
  FCancel->setGeometry(CancelRect);

  setTabOrder(FOK, FCancel);
  setTabOrder(FCancel, FConditions);
  setTabOrder(FConditions, FLeftOuter);
  setTabOrder(FLeftOuter, FRightOuter);

  connect(FOK, &QPushButton::clicked, this, &TVXLinkPropertiesDialog::accept);
  connect(FCancel, &QPushButton::clicked, this, &TVXLinkPropertiesDialog::reject);
  // Every edit of the comparison text enables OK only while the text is not blank.
  connect(FConditions, &QComboBox::editTextChanged, this, [this] { UpdateOKButton(); });

  resize(InitialWidth, ClientHeight);
  // Only the width can change; SetSubject raises the minimum once the texts are known.
  setFixedHeight(ClientHeight);
  setMinimumWidth(FMinWidth);
}

bool TVXLinkPropertiesDialog::Edit(QWidget* Parent, TVXSelectParser* Parser, TVXLinkSubject& Link) {
  TVXLinkPropertiesDialog Dialog(Parent);
  // SetSubject can throw before the dialog is shown. Link is replaced only on acceptance, after
  // accept has already written the model.
  Dialog.SetSubject(Parser, Link);
  if (Dialog.exec() != QDialog::Accepted)
    return false;
  Link = Dialog.Result();
  return true;
}

int TVXLinkPropertiesDialog::ComparisonIndexOf(const std::string& Comparison) {
  for (int i = 0; i < ComparisonCount; ++i)
    if (Comparison == Comparisons[i])
      return i;
  // -1 marks a text that is not in Comparisons; SetSubject passes it on so that no item is
  // selected.
  return -1;
}

// Returns the first table whose qualifier equals Alias, or null when there is no parser.
TVXTableDef* TVXLinkPropertiesDialog::FindTableDef(const std::string& Alias) const {
  if (!FParser)
    return nullptr;
  const TVXTableDefs* Tables = FParser->TableDefs();
  for (int i = 0; i < Tables->Count(); ++i)
    if (Tables->Items(i)->Qualifier() == Alias)
      return Tables->Items(i);
  return nullptr;
}

// The link's definition hangs on table 1 (the usual place: links made on the
// diagram add it there) or, for a join read from the other side, on table 2
// with the two fields exchanged.
TVXJoinDef* TVXLinkPropertiesDialog::FindJoinDef(bool& Reversed) const {
  Reversed = false;
  if (!FHasSubject)
    return nullptr;
  const TVXLinkSubject& S = FSubject;
  if (const TVXTableDef* T1 = FindTableDef(S.Alias1))
    if (TVXJoinDef* J = T1->JoinDefs()->Find(S.FieldName1, S.Alias2, S.FieldName2))
      return J;
  if (const TVXTableDef* T2 = FindTableDef(S.Alias2))
    if (TVXJoinDef* J = T2->JoinDefs()->Find(S.FieldName2, S.Alias1, S.FieldName1)) {
      Reversed = true;
      return J;
    }
  return nullptr;
}

void TVXLinkPropertiesDialog::SetSubject(TVXSelectParser* Parser, const TVXLinkSubject& Link) {
  if (Link.TableName1.empty() || Link.TableName2.empty() || Link.FieldName1.empty() ||
      Link.FieldName2.empty())
    throw Exception(LoadResString(rsLinkPropInvalidLink));
  // These are stored before FindJoinDef is called, because it reads them.
  FParser = Parser;
  FSubject = Link;
  FHasSubject = true;

  // The statement's own join definition decides what is shown; the link's
  // values stand in only where the model has none.
  std::string Comparison = Link.Comparison;
  TVXJoinKind Kind = Link.JoinKind;
  bool Reversed = false;
  if (const TVXJoinDef* J = FindJoinDef(Reversed)) {
    // A definition found on table 2 is mirrored so the dialog shows it from table 1's side. For
    // example, a left outer join stored on table 2 shows as right outer and ticks the second box.
    Comparison = Reversed ? std::string(MirroredComparison(J->Comparison())) : J->Comparison();
    Kind = Reversed ? Mirrored(J->JoinKind()) : J->JoinKind();
  }

  const std::string& T1 = Link.TableName1;
  const std::string& T2 = Link.TableName2;
  FCaption->setText(
      Q(LoadResString(rsLinkPropJoinTables) + T1 + " " + LoadResString(rsLinkPropAnd) + " " + T2));
  FLeftField->setText(Q(Link.FieldName1));
  FRightField->setText(Q(Link.FieldName2));
  const std::string IncludeAll = LoadResString(rsLinkPropIncludeAllFrom) + " ";
  FLeftOuter->setText(Q(IncludeAll + T1));
  FRightOuter->setText(Q(IncludeAll + T2));
  FLeftOuter->setChecked(Kind == vxjLOuterJoin || Kind == vxjFOuterJoin);
  FRightOuter->setChecked(Kind == vxjROuterJoin || Kind == vxjFOuterJoin);

  const int Index = ComparisonIndexOf(Comparison);
  // Index -1 clears the selection; setEditText then still shows a comparison that is not in the
  // list.
  FConditions->setCurrentIndex(Index);
  FConditions->setEditText(Q(Comparison));
  UpdateOKButton();

  // Sizing comes after the texts are set because CalcMinWidth measures them. Here the dialog only
  // grows, never shrinks.
  CalcMinWidth();
  setMinimumWidth(FMinWidth);
  if (FMinWidth > width())
    resize(FMinWidth, ClientHeight);
  LayoutControls();
}

// Each check box is as wide as its caption plus its indicator; the field
// labels are as wide as their texts. The dialog must hold both check boxes
// either side of the middle, both labels either side of the list, and the
// caption.
void TVXLinkPropertiesDialog::CalcMinWidth() {
  const QFontMetrics CheckMetrics(FLeftOuter->font());
  const auto CheckWidth = [&](QCheckBox* Box) {
    // The style's size hint is used whenever it is wider than the text plus 20.
    return std::max(CheckMetrics.horizontalAdvance(Box->text()) + 20, Box->sizeHint().width());
  };
  const int W1 = CheckWidth(FLeftOuter);
  FLeftOuter->resize(W1, FLeftOuter->height());
  const int W2 = CheckWidth(FRightOuter);
  FRightOuter->resize(W2, FRightOuter->height());
  // The boxes sit 4 pixels either side of the middle, so the width must hold twice the wider box
  // plus 28, which covers that 8-pixel gap.
  const int A = std::max(W1, W2) * 2 + 28;

  for (QLabel* L : {FLeftField, FRightField})
    L->resize(QFontMetrics(L->font()).horizontalAdvance(L->text()), L->height());
  // For example, labels 50 and 70 wide around a 49-wide list need 70 * 2 + 49 + 22 = 211.
  const int B = std::max(FLeftField->width(), FRightField->width()) * 2 + FConditions->width() + 22;

  const int C = QFontMetrics(FCaption->font()).horizontalAdvance(FCaption->text()) + 22;
  // SmallestWidth is the floor, even when all the texts are short.
  FMinWidth = std::max({C, B, A, SmallestWidth});
}

void TVXLinkPropertiesDialog::LayoutControls() {
  // For example, with W = 341 and CW = 49, the list starts at 146, the left label ends at 145 and
  // the right label starts at 196.
  const int W = width();
  const int CW = FConditions->width();
  FCaption->setGeometry(0, CaptionRect.top(), W, CaptionRect.height());
  FLeftField->move((W - CW) / 2 - 1 - FLeftField->width(), FLeftField->y());
  FRightField->move((CW + W) / 2 + 1, FRightField->y());
  FConditions->move((W - CW) / 2, FConditions->y());
  FLeftOuter->move(W / 2 - 4 - FLeftOuter->width(), FLeftOuter->y());
  FRightOuter->move(W / 2 + 4, FRightOuter->y());
  // OK and Cancel sit 40 pixels apart, centred on the middle.
  FOK->move(W / 2 - 20 - FOK->width(), FOK->y());
  FCancel->move(W / 2 + 20, FCancel->y());
}

void TVXLinkPropertiesDialog::resizeEvent(QResizeEvent* Event) {
  QDialog::resizeEvent(Event);
  // The layout is redone after every resize, because all horizontal places derive from the width.
  LayoutControls();
}

bool TVXLinkPropertiesDialog::event(QEvent* Event) {
  bool Result = false;
  // Result stays false unless QDialog::event returns inside the guarded call.
  GuardedCall(this, [&] { Result = QDialog::event(Event); });
  return Result;
}

void TVXLinkPropertiesDialog::UpdateOKButton() {
  FOK->setEnabled(!IsBlank(FConditions->currentText()));
}

TVXLinkSubject TVXLinkPropertiesDialog::Result() const {
  // Names and aliases pass through from the subject; only the kind and the comparison come from
  // the controls.
  TVXLinkSubject R = FSubject;
  const bool Left = FLeftOuter->isChecked();
  const bool Right = FRightOuter->isChecked();
  // Both boxes ticked give a full outer join, and neither gives an inner join.
  R.JoinKind = Left && Right ? vxjFOuterJoin
               : Left        ? vxjLOuterJoin
               : Right       ? vxjROuterJoin
                             : vxjInnerJoin;
  // The text is trimmed, which matches the blank test that UpdateOKButton applies.
  R.Comparison = FConditions->currentText().trimmed().toStdString();
  return R;
}

void TVXLinkPropertiesDialog::ApplyToModel(const TVXLinkSubject& R) const {
  if (!FParser)
    return;
  // Every join between the two tables takes the kind, seen from its own
  // left table, so that all links of the pair and the statement agree.
  const auto SetKinds = [](TVXTableDef* From, const std::string& ToAlias, TVXJoinKind Kind) {
    if (!From)
      return;
    TVXJoinDefs* Joins = From->JoinDefs();
    for (int i = 0; i < Joins->Count(); ++i)
      if (Joins->Items(i)->JoinAlias() == ToAlias)
        Joins->Items(i)->SetJoinKind(Kind);
  };
  SetKinds(FindTableDef(R.Alias1), R.Alias2, R.JoinKind);
  // For example, a left outer join from table 1 turns table 2's joins to table 1 into right outer
  // ones.
  SetKinds(FindTableDef(R.Alias2), R.Alias1, Mirrored(R.JoinKind));

  bool Reversed = false;
  // The comparison goes only to the one definition FindJoinDef finds, mirrored when that
  // definition hangs on table 2.
  if (TVXJoinDef* J = FindJoinDef(Reversed))
    J->SetComparison(Reversed ? std::string(MirroredComparison(R.Comparison)) : R.Comparison);
}

void TVXLinkPropertiesDialog::accept() {
  GuardedCall(this, [this] {
    // Without a subject this throws inside GuardedCall instead of closing the dialog.
    if (!FHasSubject)
      throw Exception(LoadResString(rsLinkPropInvalidLink));
    // Blank text leaves the dialog open and the model untouched.
    if (IsBlank(FConditions->currentText()))
      return;
    // The model is written before the dialog closes, so exec only returns Accepted once the joins
    // agree with the controls.
    ApplyToModel(Result());
    QDialog::accept();
  });
}

}  // namespace Vexar
