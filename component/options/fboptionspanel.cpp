/*
 * Builds the Firebird panel, with labelled edit boxes for FIRST and SKIP. Each edit writes its
 * number into the parser's FBOptions through the base's WriteOption, and ShowOptions fills the
 * boxes back from those options. Retranslate loads the captions from resource strings and moves
 * both edit boxes to one left edge that clears the wider caption. The constructor calls
 * Retranslate last, so the captions and positions are set once all four widgets exist.
 */
#include "component/options/fboptionspanel.h"

#include <QLabel>
#include <QLineEdit>
#include <algorithm>

#include "dialects/ibparser.h"
#include "parser/resource.h"

namespace Vexar {

namespace {

// Places of the controls; the edit boxes keep their default size. The edit
// boxes move right of 30 only as far as a wider caption needs.
constexpr QPoint FirstLabelPos(8, 8);
// Each edit box sits 2 above its label's top, so the text lines up; SKIP is one 24-pixel row below
// FIRST.
constexpr QPoint FirstEditPos(30, 6);
constexpr QPoint SkipLabelPos(8, 32);
constexpr QPoint SkipEditPos(30, 30);
constexpr QSize EditSize(121, 21);
// Space kept between the wider caption's right end and the edit boxes.
constexpr int CaptionGap = 4;

}  // namespace

TVXFBOptionsPanel::TVXFBOptionsPanel(QWidget* Parent) : TVXOptionsPanel(Parent) {
  FFirstLabel = new QLabel(this);
  FFirstLabel->setObjectName("FirstLabel");
  FFirstLabel->move(FirstLabelPos);
  FFirstEdit = new QLineEdit(this);
  FFirstEdit->setObjectName("FirstEdit");
  FFirstEdit->setGeometry(QRect(FirstEditPos, EditSize));
  FSkipLabel = new QLabel(this);
  FSkipLabel->setObjectName("SkipLabel");
  FSkipLabel->move(SkipLabelPos);
  FSkipEdit = new QLineEdit(this);
  FSkipEdit->setObjectName("SkipEdit");
  FSkipEdit->setGeometry(QRect(SkipEditPos, EditSize));
  // With the buddy set, a mnemonic in the caption moves focus to its edit box.
  FFirstLabel->setBuddy(FFirstEdit);
  FSkipLabel->setBuddy(FSkipEdit);

  connect(FFirstEdit, &QLineEdit::textChanged, this, [this] { HandleFirstEditChange(); });
  connect(FSkipEdit, &QLineEdit::textChanged, this, [this] { HandleSkipEditChange(); });
  Retranslate();
}

void TVXFBOptionsPanel::HandleFirstEditChange() {
  WriteOption([this](TVXIBSelectParser* P) {
    bool Valid = false;
    // The number is written whatever Valid says; HasFirst is set only when the text read as a
    // number and that number is 0.
    const int Value = TextAsInteger(FFirstEdit->text(), &Valid);
    P->FBOptions()->SetFirst(Value);
    // Only a number the user typed as such keeps the word at 0.
    P->FBOptions()->SetHasFirst(Valid && Value == 0);
  });
}

void TVXFBOptionsPanel::HandleSkipEditChange() {
  WriteOption(
      [this](TVXIBSelectParser* P) { P->FBOptions()->SetSkip(TextAsInteger(FSkipEdit->text())); });
}

// A number is shown when the statement writes its word.
void TVXFBOptionsPanel::ShowOptions(const TVXIBSelectParser* Parser) {
  const TVXFBOptions* O = Parser ? Parser->FBOptions() : nullptr;
  // FIRST is shown for any positive number, and for 0 only with HasFirst, so First 0 without
  // HasFirst gives an empty box.
  const bool ShowFirst = O && (O->First() > 0 || (O->HasFirst() && O->First() == 0));
  ShowText(FFirstEdit, ShowFirst ? QString::number(O->First()) : QString());
  // SKIP has no flag for 0: only a positive number is shown.
  ShowText(FSkipEdit, O && O->Skip() > 0 ? QString::number(O->Skip()) : QString());
}

void TVXFBOptionsPanel::Retranslate() {
  FFirstLabel->setText(QString::fromStdString(LoadResString(rsWindowFirst)));
  // adjustSize must come before the widths are read below, or the old captions' widths would place
  // the edits.
  FFirstLabel->adjustSize();
  FSkipLabel->setText(QString::fromStdString(LoadResString(rsWindowSkip)));
  FSkipLabel->adjustSize();
  // A 40-pixel caption gives 8 + 4 + 40 = 52, which moves the edits to x 52; a 10-pixel caption
  // gives 22, and the edits stay at 30.
  const int Left =
      std::max(FirstEditPos.x(), FirstLabelPos.x() + CaptionGap +
                                     std::max(FFirstLabel->width(), FSkipLabel->width()));
  FFirstEdit->move(Left, FirstEditPos.y());
  FSkipEdit->move(Left, SkipEditPos.y());
}

}  // namespace Vexar
