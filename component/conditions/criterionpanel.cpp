/*
 * Draws and drives a scrollable panel of condition rows, where each row is either a group (a
 * filter word heading nested rows) or a single condition built from elements such as the number
 * button, aggregates, field, operator and arguments. RefreshRows and BuildRows rebuild the rows
 * from the parser's criteria. DisplayRows flattens them in display order, and painting gives each
 * row one FRowHeight strip, offset by the scroll bars. Mouse and keyboard handlers keep a hover
 * element, an active element with the focus frame, and a hot button; clicks open popup menus or
 * the value editor. A menu records the row and element kind it was opened for, and its commands
 * find the element again through MenuTarget. RowDestroyed and ElementDestroyed clear the panel's
 * pointers into a row or element that goes away; until Activate adds the root row, RefreshRows and
 * Clear leave the rows alone.
 */
#include "component/conditions/criterionpanel.h"

#include <QAction>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <algorithm>

#include "component/conditions/criterioneditor.h"
#include "component/messages.h"
#include "component/vexar.h"
#include "parser/criterions.h"
#include "parser/resource.h"
#include "parser/selectparser.h"
#include "platform/exception.h"

namespace Vexar {

namespace {

// Throws on a null component, so a panel is never built without one; the later FVexar calls rely
// on this.
TCustomVexar* RequireVexar(TCustomVexar* Vexar) {
  if (!Vexar)
    throw Exception(LoadResString(rsWherePanelInvalidPanelParent));
  return Vexar;
}

// Only the family changes; size and the other attributes stay at the QFont defaults.
QFont PlainDrawFont() {
  QFont F;
  F.setFamily("Arial");
  return F;
}

// Takes the font by value and returns the changed copy, so the font passed in stays plain.
QFont BoldUnderlined(QFont F) {
  F.setBold(true);
  F.setUnderline(true);
  return F;
}

// Example: "Sales & Costs" becomes "Sales && Costs", which the menu shows with a single ampersand
// and no hot key.
QString MenuText(const std::string& S) {
  // A menu takes "&" as the mark of a hot key; the item shows the text as it is.
  return QString::fromStdString(S).replace('&', "&&");
}

}  // namespace

// Starts with an empty row list; no root row exists until Activate adds it.
TVXCriterionPanel::TVXCriterionPanel(TCustomVexar* Vexar, QWidget* Parent)
    : QAbstractScrollArea(Parent),
      FVexar(RequireVexar(Vexar)),
      FRows(std::make_unique<TVXCriterionRows>(this, nullptr)),
      FDrawFont(PlainDrawFont()),
      FBoldFont(BoldUnderlined(FDrawFont)),
      FPlainMetrics(FDrawFont),
      FBoldMetrics(FBoldFont) {
  setFrameShape(QFrame::NoFrame);
  // The one-pixel border that shows the keyboard focus.
  setViewportMargins(1, 1, 1, 1);
  setFocusPolicy(Qt::StrongFocus);
  // Tracking makes mouseMoveEvent arrive with no button held, which the hover element, cursor and
  // hot button depend on.
  viewport()->setMouseTracking(true);
  viewport()->setAcceptDrops(true);
  viewport()->setBackgroundRole(QPalette::Window);
  viewport()->setAutoFillBackground(true);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  CreateMenus();
  // A child of the viewport, so its position is in viewport coordinates and scrollContentsBy can
  // shift it along with the content.
  FValueEditor = new TVXValueEditor(this, viewport());
  FValueEditor->hide();
  // The list may reach beyond the panel: it lives on the component.
  FFieldList = new TVXFieldList(this, FVexar);
  FFieldList->hide();
}

TVXCriterionPanel::~TVXCriterionPanel() {
  // Cleared before the rows go, so a RowDestroyed call for the edited row finds no edit row and
  // does not hide the editors.
  FEditRow = nullptr;
  // The list's parent is the component, not the panel, so deleting the panel would not remove it;
  // it is deleted here.
  delete FFieldList.data();
  FRows->Clear();
}

void TVXCriterionPanel::CreateMenus() {
  FButtonMenu = new QMenu(this);
  FGroupMenu = new QMenu(this);
  FAggregateMenu = new QMenu(this);
  FOperatorMenu = new QMenu(this);
  FEditorMenu = new QMenu(this);
  // Wraps a command method for a QAction. Before the command runs inside GuardedCall,
  // FHoverElement is reset from the recorded row and kind, because the commands act on
  // FHoverElement, just as keyPressEvent sets it before calling them.
  const auto Command = [this](void (TVXCriterionPanel::*Run)()) {
    return [this, Run] {
      GuardedCall(this, [this, Run] {
        FHoverElement = MenuTarget();
        (this->*Run)();
      });
    };
  };
  FAddAction = FButtonMenu->addAction(MenuText(LoadResString(rsWherePanelAddCondition)));
  connect(FAddAction, &QAction::triggered, this, Command(&TVXCriterionPanel::AddCondition));
  FComposeAction =
      FButtonMenu->addAction(MenuText(LoadResString(rsWherePanelMakeComposeCondition)));
  connect(FComposeAction, &QAction::triggered, this,
          Command(&TVXCriterionPanel::MakeCompositCondition));
  FDeleteAction = FButtonMenu->addAction(MenuText(LoadResString(rsWherePanelDeleteCondition)));
  connect(FDeleteAction, &QAction::triggered, this, Command(&TVXCriterionPanel::DeleteCondition));
  FButtonMenu->addSeparator();
  FExpandAction = FButtonMenu->addAction(MenuText(LoadResString(rsWherePanelExpandCondition)));
  connect(FExpandAction, &QAction::triggered, this, Command(&TVXCriterionPanel::ExpandCollapse));

  // Does the same for menus whose triggered signal passes the chosen action, so the handler can
  // read that action's data.
  const auto Choice = [this](void (TVXCriterionPanel::*Run)(QAction*)) {
    return [this, Run](QAction* Action) {
      GuardedCall(this, [this, Run, Action] {
        FHoverElement = MenuTarget();
        (this->*Run)(Action);
      });
    };
  };
  connect(FGroupMenu, &QMenu::triggered, this, Choice(&TVXCriterionPanel::SelectGroupFuncs));
  connect(FAggregateMenu, &QMenu::triggered, this, Choice(&TVXCriterionPanel::SelectAgrFuncs));
  connect(FOperatorMenu, &QMenu::triggered, this, Choice(&TVXCriterionPanel::SelectOperator));
  // Unlike the other entries, this one does not reset FHoverElement from MenuTarget.
  connect(FEditorMenu->addAction(MenuText(LoadResString(rsWherePanelInsertField))),
          &QAction::triggered, this, [this] { GuardedCall(this, [this] { InsertField(); }); });
}

bool TVXCriterionPanel::AggregatesShown() const {
  // False when no parser is attached, since the aggregate list is then null, or when the list is
  // empty.
  const TStringList* A = GetAggregates();
  return FShowAggregates && A && A->Count() > 0;
}

TVXOperators* TVXCriterionPanel::GetOperators() const {
  // Null while no parser is attached; callers check for this.
  return FParser ? FParser->Operators() : nullptr;
}

TStringList* TVXCriterionPanel::GetAggregates() const {
  return FParser ? FParser->Aggregates() : nullptr;
}

// Discards every row, then adds the root group row with the "all" filter word and moves the focus
// frame to that word.
void TVXCriterionPanel::Activate() {
  FRows->Clear();
  TVXCriterionRow* Root = FRows->Add();
  Root->SetGroupOperator(GetFilterAsString(cfAll));
  FActiveElement = Root->Controls(vxeGroupWord);
  FGroupMenu->clear();
  // Rebuilds the group menu with the four filters; each action carries its filter as int data.
  for (const TVXCriterionFilter F : {cfAll, cfAny, cfNone, cfNotAll}) {
    QAction* A = FGroupMenu->addAction(MenuText(GetFilterAsString(F)));
    A->setData(static_cast<int>(F));
  }
  FActivated = true;
  UpdateScrollRanges();
}

void TVXCriterionPanel::Clear() {
  // The editor closes without committing, unlike RefreshRows, so anything typed is dropped.
  CancelEditor();
  CloseFieldList(false);
  // Keeps the root row and resets only its children and its filter word.
  if (TVXCriterionRow* Root = RootRow()) {
    Root->Rows()->Clear();
    Root->SetGroupOperator(GetFilterAsString(cfAll));
    FActiveElement = Root->Controls(vxeGroupWord);
  }
  FHoverElement = nullptr;
  FDropElement = nullptr;
  UpdateScrollRanges();
  viewport()->update();
}

void TVXCriterionPanel::RefreshRows() {
  // What the user typed reaches the model before the rows are rebuilt from it.
  CloseFieldList(false);
  CommitEditor();
  TVXCriterionRow* Root = RootRow();
  if (!Root)
    return;
  // Only the root's children are replaced; the root row and its group word survive the rebuild.
  Root->Rows()->Clear();
  FHoverElement = nullptr;
  FDropElement = nullptr;
  // Without a parser, the root keeps its previous filter word and gets no children.
  if (FParser) {
    TVXCriterions* C = ClauseItems();
    Root->SetGroupOperator(GetFilterAsString(C->Filter()));
    BuildRows(C, Root->Rows());
  }
  // If no element is active after the rebuild, the focus frame falls back to the root's group
  // word.
  if (!FActiveElement)
    FActiveElement = Root->Controls(vxeGroupWord);
  UpdateScrollRanges();
  viewport()->update();
}

// Adds one row per criterion, in list order and recursing into composites. Example: the list [a,
// (b, c)] gives a row for a, then a group row whose filter comes from the sub-list, with rows for
// b and c beneath it. Every row is linked to its criterion and starts expanded.
void TVXCriterionPanel::BuildRows(TVXCriterions* List, TVXCriterionRows* Rows) {
  for (int i = 0; i < List->Count(); ++i) {
    TVXCriterion* K = List->Items(i);
    TVXCriterionRow* W = Rows->Add();
    if (K->IsComposite()) {
      W->SetGroupOperator(GetFilterAsString(K->SubItems()->Filter()));
      BuildRows(K->SubItems(), W->Rows());
    } else {
      FillConditionRow(W, K);
    }
    W->SetCriterion(K);
    W->SetExpanded(true);
  }
}

void TVXCriterionPanel::SetRowHeight(int Value) {
  // Unchanged values and values below 1 are ignored; ElementAt and paintEvent divide by the row
  // height, so it must stay positive.
  if (Value == FRowHeight || Value < 1)
    return;
  FRowHeight = Value;
  UpdateScrollRanges();
  viewport()->update();
}

int TVXCriterionPanel::TextWidth(std::string_view S, bool Bold) const {
  // Texts travel as the component's other texts do (UTF-8), so that a
  // width measured here is the width the value editor shows.
  const QString T = QString::fromUtf8(S.data(), static_cast<qsizetype>(S.size()));
  return (Bold ? FBoldMetrics : FPlainMetrics).horizontalAdvance(T);
}

void TVXCriterionPanel::SetHoverElement(TVXControl* Element) {
  // A negative top bound, which ElementRect also treats as no position, leaves FHoverTop
  // unchanged.
  FHoverElement = Element;
  if (Element && Element->Row()->GetTopBound() >= 0)
    FHoverTop = Element->Row()->GetTopBound();
}

// ---------------------------------------------------------------------------
// Rows that go

void TVXCriterionPanel::RowDestroyed(TVXCriterionRow* Row) {
  // The focus frame moves to the root's group word, or to nothing when the root itself is the row
  // going away.
  if (FActiveElement && FActiveElement->Row() == Row) {
    TVXCriterionRow* Root = RootRow();
    FActiveElement = Root && Root != Row ? Root->Controls(vxeGroupWord) : nullptr;
  }
  if (FHoverElement && FHoverElement->Row() == Row)
    FHoverElement = nullptr;
  if (FDropElement && FDropElement->Row() == Row)
    FDropElement = nullptr;
  if (FHotButton && FHotButton->Row() == Row)
    FHotButton = nullptr;
  if (FMenuRow == Row)
    FMenuRow = nullptr;
  // The editors are hidden without a commit. FClosingEditor stays true only while they hide,
  // around the focus change that hiding can cause.
  if (FEditRow == Row) {
    FEditRow = nullptr;
    FClosingEditor = true;
    FValueEditor->hide();
    if (FFieldList)
      FFieldList->hide();
    FClosingEditor = false;
  }
  // Forces DisplayRows to rebuild, so the flattened list no longer holds the row.
  FDisplayValid = false;
}

void TVXCriterionPanel::ElementDestroyed(TVXControl* Element) {
  TVXCriterionRow* Row = Element->Row();
  // The focus frame falls back to the operator element of the same row.
  if (FActiveElement == Element)
    FActiveElement = Row->Controls(vxeOperator);
  if (FHoverElement == Element)
    FHoverElement = nullptr;
  if (FDropElement == Element)
    FDropElement = nullptr;
  if (FHotButton == Element)
    FHotButton = nullptr;
  // The editor is cancelled only when it edits this very element, meaning the same row and the
  // same element kind.
  if (FEditRow == Row && FEditKind == Element->Kind())
    CancelEditor();
}

// ---------------------------------------------------------------------------
// Geometry

const std::vector<TVXCriterionRow*>& TVXCriterionPanel::DisplayRows() const {
  // Rebuilt lazily by walking from the root through GetNextRow. Each row stores its index and the
  // current generation, so a row whose stored generation differs from the panel's was not part of
  // the last build.
  if (!FDisplayValid) {
    FDisplay.clear();
    ++FDisplayGen;
    for (TVXCriterionRow* R = RootRow(); R; R = R->GetNextRow()) {
      R->FDisplayIndex = static_cast<int>(FDisplay.size());
      R->FDisplayGen = FDisplayGen;
      FDisplay.push_back(R);
    }
    FDisplayValid = true;
  }
  return FDisplay;
}

int TVXCriterionPanel::HPos() const {
  return horizontalScrollBar()->value();
}

int TVXCriterionPanel::VPos() const {
  return verticalScrollBar()->value();
}

// Returns a rectangle in viewport coordinates, or an empty one for a null element or a row with a
// negative top bound.
QRect TVXCriterionPanel::ElementRect(const TVXControl* Element) const {
  if (!Element)
    return {};
  const int Top = Element->Row()->GetTopBound();
  if (Top < 0)
    return {};
  return QRect(Element->Left - HPos(), Top - VPos(), Element->Width, FRowHeight);
}

// Maps the point to content coordinates and picks the row by integer division. Example: with a row
// height of 20, VPos 30 and y 15, Y is 45, so the index is 2 and *Top is 40 in content
// coordinates. It then takes the first element of positive width with Left <= X < Right.
TVXControl* TVXCriterionPanel::ElementAt(QPoint Pos, int* Top) const {
  const int Y = Pos.y() + VPos();
  if (Y < 0)
    return nullptr;
  const std::vector<TVXCriterionRow*>& Shown = DisplayRows();
  const size_t Index = static_cast<size_t>(Y / FRowHeight);
  if (Index >= Shown.size())
    return nullptr;
  TVXCriterionRow* Row = Shown[Index];
  if (Top)
    *Top = static_cast<int>(Index) * FRowHeight;
  const int X = Pos.x() + HPos();
  for (int i = 0; i < Row->ControlCount(); ++i) {
    TVXControl* E = Row->Controls(i);
    if (E->Width > 0 && E->Left <= X && X < E->Right())
      return E;
  }
  return nullptr;
}

// Counts rows and finds the widest right edge over the row tree. An expanded group is measured to
// its word's right edge plus the suffix text that DrawGroupCondition writes after it. The children
// of a collapsed group count only when All is true.
QRect TVXCriterionPanel::GetFullExtention(bool All) const {
  int Rows = 0;
  int Width = 0;
  const int Suffix = TextWidth(LoadResString(rsWherePanelFollowingMet), false);
  // The generic lambda receives itself as Self so that it can recurse.
  const auto Visit = [&](auto&& Self, const TVXCriterionRows* List) -> void {
    for (int i = 0; i < List->Count(); ++i) {
      const TVXCriterionRow* R = List->Items(i);
      ++Rows;
      int Right = R->LastControl()->Right();
      if (R->IsGroup())
        Right = R->Controls(vxeGroupWord)->Right() + (R->Expanded() ? Suffix : 0);
      Width = std::max(Width, Right);
      if (All || R->Expanded())
        Self(Self, R->Rows());
    }
  };
  Visit(Visit, FRows.get());
  // Example: 5 counted rows at height 18 give a height of 90.
  return QRect(0, 0, Width, Rows * FRowHeight);
}

// Each range ends at the content size minus the viewport size, clamped to 0. Page steps are at
// least 1, a single vertical step is one row, and a single horizontal step is one indent.
void TVXCriterionPanel::UpdateScrollRanges() {
  const QRect E = GetFullExtention(false);
  const QSize View = viewport()->size();
  verticalScrollBar()->setRange(0, std::max(0, E.height() - View.height()));
  verticalScrollBar()->setPageStep(std::max(1, View.height()));
  verticalScrollBar()->setSingleStep(FRowHeight);
  horizontalScrollBar()->setRange(0, std::max(0, E.width() - View.width()));
  horizontalScrollBar()->setPageStep(std::max(1, View.width()));
  horizontalScrollBar()->setSingleStep(FIndent);
}

void TVXCriterionPanel::scrollContentsBy(int Dx, int Dy) {
  // Dx and Dy are the content's shift, so moving the editor by the same amount keeps it over its
  // element.
  if (FValueEditor->isVisible())
    FValueEditor->move(FValueEditor->pos() + QPoint(Dx, Dy));
  viewport()->update();
}

void TVXCriterionPanel::resizeEvent(QResizeEvent* Event) {
  QAbstractScrollArea::resizeEvent(Event);
  UpdateScrollRanges();
  update();
}

// ---------------------------------------------------------------------------
// Painting

TVXButtonStyle TVXCriterionPanel::ButtonStyle() const {
  // Falls back to flat buttons when the component has no style.
  return FVexar->Style() ? FVexar->Style()->ButtonStyle() : vxsFlat;
}

bool TVXCriterionPanel::RowSelect() const {
  return FVexar->Options().testFlag(vxoRowSelect);
}

QColor TVXCriterionPanel::BackgroundColor() const {
  return viewport()->palette().color(QPalette::Window);
}

QColor TVXCriterionPanel::RowColor(const TVXCriterionRow* Row) const {
  // The active row gets the highlight colour only when the row-select option is on.
  if (RowSelect() && FActiveElement && FActiveElement->Row() == Row)
    return ColorToQColor(FVexar->Palette()->ActiveCondition(), this);
  return BackgroundColor();
}

// Paints only the rows that overlap the dirty rectangle. Example: with a row height of 20, VPos 50
// and a dirty top of 0, painting starts at row 2, and the loop stops at the first row whose top
// lies below the dirty bottom.
void TVXCriterionPanel::paintEvent(QPaintEvent* Event) {
  QPainter P(viewport());
  P.setFont(FDrawFont);
  const std::vector<TVXCriterionRow*>& Shown = DisplayRows();
  const QRect Dirty = Event->rect();
  const int First = std::max(0, (Dirty.top() + VPos()) / FRowHeight);
  for (size_t i = static_cast<size_t>(First); i < Shown.size(); ++i) {
    const int Top = static_cast<int>(i) * FRowHeight - VPos();
    if (Top > Dirty.bottom())
      break;
    DrawRow(P, Shown[i], Top);
  }
}

void TVXCriterionPanel::DrawRow(QPainter& P, TVXCriterionRow* Row, int Top) {
  const TVXPalette* Pal = FVexar->Palette();
  const QColor ItemText = ColorToQColor(Pal->ConditionItemText(), this);
  const int Dx = -HPos();
  const int ClientWidth = viewport()->width();
  const bool Active = FActiveElement && FActiveElement->Row() == Row;
  P.fillRect(QRect(0, Top, ClientWidth, FRowHeight), RowColor(Row));
  if (RowSelect() && Active) {
    P.setPen(Qt::black);
    P.drawRect(0, Top, ClientWidth - 1, FRowHeight - 1);
  }
  P.setPen(ItemText);
  const TVXControl* Button = Row->Controls(vxeButton);
  DrawButton(P, Row, Top, FHotButton == Button ? FHotStyle : ButtonStyle());

  const auto Rect = [&](const TVXControl* E) {
    return QRect(E->Left + Dx, Top, E->Width, FRowHeight);
  };
  const int Flags = Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine;
  // Condition rows: the loop starts at index 1 because the button was drawn above. Zero-width
  // elements are skipped, and the texts take the error colour when the row is not valid.
  if (!Row->IsGroup()) {
    P.setFont(FBoldFont);
    const QColor Text = Row->Valid() ? ItemText : ColorToQColor(Pal->ConditionErrorText(), this);
    const TVXOperator* Op = Row->Operator();
    for (int i = 1; i < Row->ControlCount(); ++i) {
      const TVXControl* E = Row->Controls(i);
      if (E->Width <= 0)
        continue;
      const QRect R = Rect(E);
      if (E == FActiveElement || E == FDropElement)
        DrawActiveElement(P, R, true, E);
      P.setPen(Text);
      P.drawText(R, Flags, QString::fromStdString(E->Text()));
      // Between two adjacent argument elements, the operator's Relate text is centred in the gap
      // in the plain font; the font then switches back to bold for the next element.
      if (i >= vxeFirstArgument && i + 1 < Row->ControlCount() && Op) {
        const TVXControl* Next = Row->Controls(i + 1);
        P.setFont(FDrawFont);
        P.setPen(ItemText);
        P.drawText(QRect(E->Right() + Dx, Top, Next->Left - E->Right(), FRowHeight),
                   Qt::AlignCenter | Qt::TextSingleLine, QString::fromStdString(Op->Relate()));
        P.setFont(FBoldFont);
      }
    }
    P.setFont(FDrawFont);
    return;
  }
  // Group rows: only the word can carry the focus frame. An expanded group shows the word and its
  // suffix, while a collapsed one shows a blank where the word goes.
  const TVXControl* Word = Row->Controls(vxeGroupWord);
  if (Word == FActiveElement)
    DrawActiveElement(P, Rect(Word), true, Word);
  if (Row->Expanded()) {
    DrawGroupCondition(P, Word->Text(), Word->Left + Dx, Top);
  } else {
    P.setFont(FBoldFont);
    P.setPen(ItemText);
    P.drawText(Rect(Word), Flags, " ");
    P.setFont(FDrawFont);
  }
}

void TVXCriterionPanel::DrawGroupCondition(QPainter& P, const std::string& Text, int X, int Top) {
  const int Flags = Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine;
  const QRect R(X, Top, viewport()->width() - X, FRowHeight);
  P.setFont(FBoldFont);
  P.setPen(ColorToQColor(FVexar->Palette()->ConditionItemText(), this));
  P.drawText(R, Flags, QString::fromStdString(Text));
  // The suffix starts W pixels after the word, measured with the bold metrics the word is drawn
  // in.
  const int W = TextWidth(Text, true);
  P.setFont(FDrawFont);
  P.setPen(ColorToQColor(FVexar->Palette()->ConditionText(), this));
  P.drawText(R.adjusted(W, 0, 0, 0), Flags,
             QString::fromStdString(LoadResString(rsWherePanelFollowingMet)));
}

// The number button: a pill whose left and top edges are drawn with one pen
// and the right and bottom edges with another, so that it looks flat
// (grey), raised (white, black) or pressed (black, white).
void TVXCriterionPanel::DrawButton(QPainter& P, TVXCriterionRow* Row, int Top,
                                   TVXButtonStyle Style) {
  const TVXControl* E = Row->Controls(vxeButton);
  const int X0 = E->Left - HPos();
  const int W = E->Width;
  const int H = FRowHeight;
  const int HH = H / 2;
  const int B = Top + H;
  const QColor Grey(0x80, 0x80, 0x80);
  // vxs3DLook gives white then black, and vxsRaise gives black then white.
  const QColor PenA = Style == vxs3DLook ? Qt::white : Style == vxsRaise ? Qt::black : Grey;
  const QColor PenB = Style == vxs3DLook ? Qt::black : Style == vxsRaise ? Qt::white : Grey;
  const QPen TextPen = P.pen();
  P.save();
  P.setRenderHint(QPainter::Antialiasing, false);
  P.setPen(PenA);
  // Qt angles are in sixteenths of a degree: this arc spans 90 to 270 degrees, the pill's left
  // half, and the line after it is the top edge.
  P.drawArc(QRect(QPoint(X0 + 2, Top + 2), QPoint(X0 + H - 3, B - 3)), 90 * 16, 180 * 16);
  P.drawLine(X0 + HH, Top + 2, X0 + W - HH + 1, Top + 2);
  P.setPen(PenB);
  // This arc spans 270 to 450 degrees, the right half, and the next line is the bottom edge.
  P.drawArc(QRect(QPoint(X0 + W - H + 2, Top + 2), QPoint(X0 + W - 3, B - 3)), 270 * 16, 180 * 16);
  P.drawLine(X0 + W - HH, B - 3, X0 + HH - 2, B - 3);
  P.setPen(TextPen);
  // The row's number is drawn with the caller's pen, saved in TextPen before the button's pens
  // replace it; an empty number becomes a blank.
  std::string Number = Row->GetFullIndex();
  if (Number.empty())
    Number = " ";
  P.drawText(QRect(QPoint(X0 + HH, Top), QPoint(X0 + W - HH - 1, B - 1)),
             Qt::AlignCenter | Qt::TextSingleLine, QString::fromStdString(Number));
  P.restore();
}

// A frame one pixel outside the element: grey on the left and top and white
// on the right and bottom when sunken (the focus or a drop target), or in
// the row's background colour to erase one.
void TVXCriterionPanel::DrawActiveElement(QPainter& P, const QRect& R, bool Sunken,
                                          const TVXControl* Element) {
  // Nothing is drawn while the value editor is visible or for an element with no width.
  if (R.width() < 1 || FValueEditor->isVisible())
    return;
  const int L = R.left() - 1;
  // The frame runs from one pixel left of the element to one past its right edge, and is inset 2
  // pixels from the row's top and bottom.
  const int Rt = R.left() + R.width() + 1;
  const int T = R.top() + 2;
  const int B = R.top() + R.height() - 2;
  P.save();
  P.setPen(Sunken ? QColor(0x80, 0x80, 0x80) : RowColor(Element->Row()));
  P.drawLine(L, B, L, T);
  P.drawLine(L, T, Rt, T);
  if (Sunken)
    P.setPen(Qt::white);
  P.drawLine(Rt, T, Rt, B);
  P.drawLine(Rt, B, L, B);
  P.restore();
}

// Repaints from Left - 1 across Width + 3 pixels, which covers the frame DrawActiveElement draws
// on both sides of the element. WholeRow repaints the full strip, which the row-select highlight
// needs.
void TVXCriterionPanel::UpdateElement(const TVXControl* Element, bool WholeRow) {
  if (!Element)
    return;
  const int Top = Element->Row()->GetTopBound();
  if (Top < 0)
    return;
  const int Y = Top - VPos();
  if (WholeRow)
    viewport()->update(0, Y, viewport()->width(), FRowHeight);
  else
    viewport()->update(Element->Left - 1 - HPos(), Y, Element->Width + 3, FRowHeight);
}

void TVXCriterionPanel::UpdateButton(const TVXControl* Element) {
  UpdateElement(Element, false);
}

// ---------------------------------------------------------------------------
// Events

bool TVXCriterionPanel::event(QEvent* Event) {
  bool Result = false;
  GuardedCall(this, [&] {
    // Tab and Backtab are keys of the focus frame too, while there is one.
    if (Event->type() == QEvent::KeyPress && FActiveElement) {
      auto* Key = static_cast<QKeyEvent*>(Event);
      if (Key->key() == Qt::Key_Tab || Key->key() == Qt::Key_Backtab) {
        keyPressEvent(Key);
        Result = true;
        return;
      }
    }
    Result = QAbstractScrollArea::event(Event);
    // The panel's own paint event draws a dotted frame in the one-pixel viewport margin while the
    // panel has the focus.
    if (Event->type() == QEvent::Paint && hasFocus()) {
      QPainter P(this);
      QPen Pen(Qt::black);
      Pen.setStyle(Qt::DotLine);
      P.setPen(Pen);
      P.drawRect(rect().adjusted(0, 0, -1, -1));
    }
  });
  return Result;
}

bool TVXCriterionPanel::viewportEvent(QEvent* Event) {
  bool Result = false;
  GuardedCall(this, [&] {
    Result = QAbstractScrollArea::viewportEvent(Event);
    // The scroll ranges depend on the viewport's size, which changes after
    // the panel's own resize (scroll bars come and go).
    if (Event->type() == QEvent::Resize)
      UpdateScrollRanges();
  });
  return Result;
}

void TVXCriterionPanel::focusInEvent(QFocusEvent* Event) {
  // Both the panel, for its focus frame, and the viewport, for the active element, are repainted.
  QAbstractScrollArea::focusInEvent(Event);
  update();
  viewport()->update();
}

void TVXCriterionPanel::focusOutEvent(QFocusEvent* Event) {
  QAbstractScrollArea::focusOutEvent(Event);
  update();
  viewport()->update();
}

void TVXCriterionPanel::leaveEvent(QEvent* Event) {
  QAbstractScrollArea::leaveEvent(Event);
  // While the left button is held, the hot button is kept for mouseReleaseEvent to reset.
  if (FHotButton && !FLeftDown) {
    UpdateButton(FHotButton);
    FHotButton = nullptr;
  }
}

// Ignored while an editor is open. The hover element changes only when no button is held, so a
// drag keeps the element from the press for mouseReleaseEvent to compare against.
void TVXCriterionPanel::mouseMoveEvent(QMouseEvent* Event) {
  QAbstractScrollArea::mouseMoveEvent(Event);
  if (EditorOpen())
    return;
  int Top = 0;
  TVXControl* E = ElementAt(Event->position().toPoint(), &Top);
  const bool Held = Event->buttons() != Qt::NoButton;
  if (E != FHoverElement) {
    if (FHotButton) {
      UpdateButton(FHotButton);
      FHotButton = nullptr;
    }
    if (!Held) {
      FHoverElement = E;
      FHoverTop = Top;
      if (E)
        viewport()->setCursor(Qt::PointingHandCursor);
      else
        viewport()->unsetCursor();
      // A flat button lights up in the 3D look while the pointer is over it.
      if (E && E->Kind() == vxeButton && ButtonStyle() == vxsFlat) {
        FHotButton = E;
        FHotStyle = vxs3DLook;
        UpdateButton(E);
      }
    }
  } else if (Held && E && E->Kind() == vxeButton) {
    FHotButton = E;
    FHotStyle = vxsRaise;
    UpdateButton(E);
  }
}

void TVXCriterionPanel::mousePressEvent(QMouseEvent* Event) {
  QAbstractScrollArea::mousePressEvent(Event);
  if (Event->button() != Qt::LeftButton)
    return;
  FLeftDown = true;
  // The field list closes and any open edit is committed before this click is handled.
  CloseFieldList(true);
  CommitEditor();
  setFocus(Qt::MouseFocusReason);
  if (!FHoverElement)
    return;
  // Pressing a button only shows it pressed; any other element becomes the active one at once, and
  // the release decides whether a click follows.
  if (FHoverElement->Kind() == vxeButton) {
    FHotButton = FHoverElement;
    FHotStyle = vxsRaise;
    UpdateButton(FHoverElement);
  } else if (FHoverElement != FActiveElement) {
    FActiveElement = FHoverElement;
    viewport()->update();
  }
}

void TVXCriterionPanel::mouseReleaseEvent(QMouseEvent* Event) {
  QAbstractScrollArea::mouseReleaseEvent(Event);
  if (Event->button() != Qt::LeftButton)
    return;
  FLeftDown = false;
  if (EditorOpen() || !FHoverElement)
    return;
  int Top = 0;
  TVXControl* E = ElementAt(Event->position().toPoint(), &Top);
  if (FHotButton) {
    UpdateButton(FHotButton);
    FHotButton = nullptr;
  }
  // A release over an element other than the one pressed updates the hover element but clicks
  // nothing.
  if (E != FHoverElement) {
    // A press that ends elsewhere is no click.
    FHoverElement = E;
    FHoverTop = Top;
    return;
  }
  if (E->Kind() == vxeButton)
    ButtonClick(E);
  else
    TextClick(E);
}

TVXControl* TVXCriterionPanel::MenuTarget() const {
  // Null once RowDestroyed has cleared FMenuRow, or when the row no longer has an element of the
  // recorded kind.
  if (!FMenuRow || FMenuKind >= FMenuRow->ControlCount())
    return nullptr;
  return FMenuRow->Controls(FMenuKind);
}

void TVXCriterionPanel::PopupAt(QMenu* Menu, TVXControl* Element) {
  // The row and kind are recorded even when the menu is empty and not shown.
  FMenuRow = Element->Row();
  FMenuKind = Element->Kind();
  viewport()->unsetCursor();
  if (Menu->isEmpty())
    return;
  const QRect R = ElementRect(Element);
  // The menu opens just below the element's left edge, in global coordinates.
  Menu->popup(viewport()->mapToGlobal(QPoint(R.left(), R.bottom() + 1)));
}

void TVXCriterionPanel::ButtonClick(TVXControl* Element) {
  TVXCriterionRow* Row = Element->Row();
  const bool Root = Row == RootRow();
  // "Compose" applies only to condition rows. Delete and expand never apply to the root, and
  // expand applies only to groups, with its text switching between expand and collapse.
  FComposeAction->setEnabled(!Row->IsGroup());
  FDeleteAction->setEnabled(!Root);
  FExpandAction->setEnabled(!Root && Row->IsGroup());
  FExpandAction->setText(MenuText(LoadResString(Row->Expanded() ? rsWherePanelCollapseCondition
                                                                : rsWherePanelExpandCondition)));
  PopupAt(FButtonMenu, Element);
}

void TVXCriterionPanel::TextClick(TVXControl* Element) {
  TVXCriterionRow* Row = Element->Row();
  const int Kind = Element->Kind();
  // In a group row only the word reacts: an expanded group opens the filter menu, and a collapsed
  // one expands.
  if (Row->IsGroup()) {
    if (Kind != vxeGroupWord)
      return;
    if (Row->Expanded()) {
      PopupAt(FGroupMenu, Element);
    } else {
      Row->SetExpanded(true);
      UpdateScrollRanges();
      viewport()->update();
    }
    return;
  }
  if (Kind == vxeAggregate1 || Kind == vxeAggregate2) {
    if (!AggregatesShown())
      return;
    // Rebuilt on each open. The first entry has no text, and each aggregate entry carries its own
    // name as data.
    FAggregateMenu->clear();
    FAggregateMenu->addAction(QString())->setData(QString());
    const TStringList* A = GetAggregates();
    for (int i = 0; i < A->Count(); ++i)
      FAggregateMenu->addAction(MenuText(A->Strings(i)))
          ->setData(QString::fromStdString(A->Strings(i)));
    PopupAt(FAggregateMenu, Element);
  } else if (Kind == vxeOperator) {
    HandlePopupOpersMenu();
    PopupAt(FOperatorMenu, Element);
  } else if (Kind == vxeField || Kind >= vxeFirstArgument) {
    OpenEditor(Element);
  }
  viewport()->unsetCursor();
}

// ---------------------------------------------------------------------------
// Keyboard

void TVXCriterionPanel::keyPressEvent(QKeyEvent* Event) {
  // With no active element, keys go to the base class.
  if (!FActiveElement) {
    QAbstractScrollArea::keyPressEvent(Event);
    return;
  }
  Event->accept();
  TVXControl* A = FActiveElement;
  TVXCriterionRow* RA = A->Row();
  const bool Ctrl = Event->modifiers().testFlag(Qt::ControlModifier);
  const int Key = Event->key();
  switch (Key) {
    case Qt::Key_Left:
    case Qt::Key_Right:
      // Ctrl+Left or Ctrl+Right on a group row toggles the group instead of moving the focus.
      if (Ctrl && RA->IsGroup()) {
        FHoverElement = A;
        ExpandCollapse();
        return;
      }
      MoveFocus(nullptr, Key, 0);
      return;
    case Qt::Key_Up:
    case Qt::Key_Down:
      MoveFocus(nullptr, Key, 0);
      return;
    case Qt::Key_Return:
    // Enter acts like a click on the active element.
    case Qt::Key_Enter:
      FHoverElement = A;
      FHoverTop = RA->GetTopBound();
      TextClick(A);
      return;
    case Qt::Key_Insert:
      FHoverElement = A;
      // Insert adds a condition, and Ctrl+Insert on a condition row makes it composite.
      if (Ctrl && !RA->IsGroup())
        MakeCompositCondition();
      else
        AddCondition();
      return;
    case Qt::Key_Delete:
      // Only Ctrl+Delete deletes; a plain Delete is accepted and ignored, as is every other key.
      if (Ctrl) {
        FHoverElement = A;
        DeleteCondition();
      }
      return;
    default:
      return;
  }
}

// Moves the focus frame for Key from the active element (Target: the
// element already chosen, or null to choose it here). Hidden elements and
// elements after a group's word are passed over with the same key.
void TVXCriterionPanel::MoveFocus(TVXControl* Target, int Key, int Depth) {
  TVXControl* A = FActiveElement;
  // The depth cap bounds the recursion over hidden elements.
  if (!A || Depth > 10000)
    return;
  TVXCriterionRow* RA = A->Row();
  TVXControl* N = Target;
  if (!N) {
    switch (Key) {
      case Qt::Key_Left:
        // Left from one of the first two elements goes to the last element of the previous row.
        if (A->Kind() < 2) {
          if (TVXCriterionRow* P = RA->GetPreviousRow())
            N = P->LastControl();
        } else {
          N = RA->Controls(A->Kind() - 1);
        }
        break;
      case Qt::Key_Right:
        // Right from the last element goes to the next row's element at the group-word index.
        if (A->Kind() >= RA->ControlCount() - 1) {
          if (TVXCriterionRow* P = RA->GetNextRow())
            N = P->Controls(vxeGroupWord);
        } else {
          N = RA->Controls(A->Kind() + 1);
        }
        break;
      case Qt::Key_Up:
      case Qt::Key_Down: {
        TVXCriterionRow* P = Key == Qt::Key_Up ? RA->GetPreviousRow() : RA->GetNextRow();
        if (!P)
          break;
        // Up and Down keep the element kind, or fall back to the last element. In a group they
        // land on the word, and a hidden target continues as Right.
        N = A->Kind() < P->ControlCount() ? P->Controls(A->Kind()) : P->LastControl();
        if (P->IsGroup() && N->Kind() != vxeGroupWord)
          N = P->Controls(vxeGroupWord);
        if (N->Width == 0)
          Key = Qt::Key_Right;
        break;
      }
      default:
        break;
    }
  }
  if (!N) {
    // Passing over hidden elements led nowhere: the frame goes back to the
    // element the key started from, never staying on a hidden one.
    if (Depth > 0 && FMoveOrigin) {
      FActiveElement = FMoveOrigin;
      FHoverElement = FMoveOrigin;
      UpdateElement(FMoveOrigin, RowSelect());
    }
    return;
  }
  // Only the first call of a key press records the origin that the frame returns to.
  if (Depth == 0)
    FMoveOrigin = A;
  const bool OtherRow = N->Row() != RA;
  // With row select on and a change of row, both whole rows are repainted so the highlight moves.
  UpdateElement(A, RowSelect() && OtherRow);
  UpdateElement(N, RowSelect() && OtherRow);
  FActiveElement = N;
  FHoverElement = N;
  // Hidden elements, and elements after a group's word, are passed over by moving again with the
  // same key.
  if (N->Width == 0 || (N->Row()->IsGroup() && N->Kind() != vxeGroupWord)) {
    MoveFocus(nullptr, Key, Depth + 1);
    return;
  }
  ScrollIntoView(ElementRect(N));
}

// Scrolls by the smallest amount that shows the row and the focus frame, which needs 1 pixel on
// the left and 2 on the right. Example: with a view height of 100, a top of 90 and a row height of
// 20, the bottom is 110, so the view scrolls down 10.
void TVXCriterionPanel::ScrollIntoView(const QRect& R) {
  const int T = R.top();
  const int Bottom = R.top() + FRowHeight;
  const int L = R.left() - 1;
  const int Right = R.left() + R.width() + 2;
  const QSize View = viewport()->size();
  if (View.height() < Bottom)
    verticalScrollBar()->setValue(VPos() + Bottom - View.height());
  if (T < 0)
    verticalScrollBar()->setValue(VPos() + T);
  if (View.width() < Right)
    horizontalScrollBar()->setValue(HPos() + Right - View.width());
  if (L < 0)
    horizontalScrollBar()->setValue(HPos() + L);
}

void TVXCriterionPanel::Changed() {
  // Signals listeners that the conditions have changed.
  emit ConditionsChanged();
}

}  // namespace Vexar
