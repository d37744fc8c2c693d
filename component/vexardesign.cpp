// TCustomVexar at design time: the operator table as a property of text
// lines, which a form keeps and a form designer edits, the set-valued
// properties as a form sets them, and the fields of the appearance settings
// as properties of their own.
#include <QColor>
#include <QMetaEnum>
#include <QtDebug>

#include "component/operatorlines.h"
#include "component/vexar.h"
#include "parser/criterions.h"

namespace Vexar {

QStringList TCustomVexar::OperatorLines() const {
  return OperatorsToLines(*Operators());
}

// Lines that cannot be read are reported and left out; the rest of the table
// (and of the form that sets it) still loads.
void TCustomVexar::SetOperatorLines(const QStringList& Value) {
  TVXOperators Table;
  QStringList Errors;
  LinesToOperators(Value, Table, &Errors);
  for (const QString& E : Errors)
    qWarning().noquote() << objectName() + QStringLiteral(": Operators, ") + E;
  BeginReload();
  SetOperators(&Table);
  EndReload();
}

namespace {

bool OnlyKnownBits(const TCustomVexar* Self, int Value, int Known, const char* Property) {
  if ((Value & ~Known) == 0)
    return true;
  qWarning().noquote() << Self->objectName() + QStringLiteral(": ") + QLatin1String(Property) +
                              QStringLiteral(
                                  ", 0x%1 holds members that do not exist; it is ignored")
                                  .arg(uint(Value), 0, 16);
  return false;
}

}  // namespace

void TCustomVexar::SetOptionsProperty(TVXOptions Value) {
  constexpr int Known = vxoRowSelect | vxoDragFieldName | vxoHideSelection | vxoShowFieldTypes;
  if (OnlyKnownBits(this, Value.toInt(), Known, "Options"))
    SetOptions(Value);
}

void TCustomVexar::SetVisibleTabsProperty(TVXVisibleTabs Value) {
  if (OnlyKnownBits(this, Value.toInt(), AllTabs.toInt(), "VisibleTabs"))
    SetVisibleTabs(Value);
}

// ---------------------------------------------------------------------------
// The appearance settings on forms

namespace {

constexpr uint32_t SystemBit = 0x80000000u;

// "#rrggbb" for a plain colour (0x00BBGGRR), "system:N" for system colour N,
// the colour's number for anything else, so that every value reads back as
// itself.
QString ColorText(TColor Color) {
  const auto Bits = static_cast<uint32_t>(Color);
  if ((Bits & 0xFF000000u) == 0)
    return QColor(int(Bits & 0xFF), int((Bits >> 8) & 0xFF), int((Bits >> 16) & 0xFF)).name();
  if ((Bits & 0xFFFFFF00u) == SystemBit)
    return QStringLiteral("system:%1").arg(Bits & 0xFFu);
  return QString::number(Color);
}

// The colour Text gives (see ColorText; a colour name also does); false
// when it gives none.
bool TextColor(const QString& Text, TColor& Color) {
  const QString T = Text.trimmed();
  bool Ok = false;
  if (T.startsWith(QLatin1String("system:"))) {
    const uint Index = T.mid(7).toUInt(&Ok);
    if (!Ok || Index > 0xFF)
      return false;
    Color = static_cast<TColor>(SystemBit | Index);
    return true;
  }
  const int Number = T.toInt(&Ok);
  if (Ok) {
    Color = Number;
    return true;
  }
  const QColor C = QColor::fromString(T);
  if (!C.isValid())
    return false;
  Color = TColor(C.red() | (C.green() << 8) | (C.blue() << 16));
  return true;
}

void IgnoredValue(const TCustomVexar* Self, const char* Property, const QString& Why) {
  qWarning().noquote() << Self->objectName() + QStringLiteral(": ") + QLatin1String(Property) +
                              QStringLiteral(", ") + Why + QStringLiteral("; it is ignored");
}

template <class E>
bool IsEnumerator(const TCustomVexar* Self, E Value, const char* Property) {
  if (QMetaEnum::fromType<E>().valueToKey(Value))
    return true;
  IgnoredValue(Self, Property, QStringLiteral("%1 names no value").arg(int(Value)));
  return false;
}

}  // namespace

QString TCustomVexar::PaletteColor(TPaletteGet Get) const {
  return ColorText((FPalette.get()->*Get)());
}

void TCustomVexar::SetPaletteColor(const char* Property, TPaletteSet Set, const QString& Text) {
  TColor Color = 0;
  if (TextColor(Text, Color))
    (FPalette.get()->*Set)(Color);
  else
    IgnoredValue(this, Property, QStringLiteral("\"%1\" names no colour").arg(Text));
}

void TCustomVexar::SetStyleButtonStyle(ButtonStyleKind Value) {
  if (IsEnumerator(this, Value, "Style_ButtonStyle"))
    FStyle->SetButtonStyle(static_cast<TVXButtonStyle>(Value));
}

void TCustomVexar::SetStyleBorderKind(BorderKindKind Value) {
  if (IsEnumerator(this, Value, "Style_ObjectStyle_BorderKind"))
    FStyle->ObjectStyle()->SetBorderKind(static_cast<TVXBorderKind>(Value));
}

}  // namespace Vexar
