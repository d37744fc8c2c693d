#include "designer/vexarplugin.h"

#include <QPainter>
#include <QPixmap>
#include <QtDesigner/QDesignerFormEditorInterface>
#include <QtDesigner/QDesignerFormWindowInterface>
#include <QtDesigner/QExtensionManager>

#include "component/ibvexar.h"
#include "component/myvexar.h"
#include "component/vexar.h"
#include "designer/operatorstaskmenu.h"
#include "designer/propertysheet.h"

namespace Vexar {

TVXDesignerWidget::TVXDesignerWidget(const QString& ClassName, const QString& IncludeFile,
                                     const QString& ToolTip, QChar Letter, TFactory Factory,
                                     QObject* Parent)
    : QObject(Parent),
      FClassName(ClassName),
      FIncludeFile(IncludeFile),
      FToolTip(ToolTip),
      FLetter(Letter),
      FFactory(std::move(Factory)) {}

QIcon TVXDesignerWidget::icon() const {
  return ComponentIcon(FLetter);
}

// The object name is the class name without its namespace and leading T;
// the size is the component's own initial size. The colours of the palette
// are text that is never translated, edited on one line; their tool tip
// tells the forms a colour takes.
QString TVXDesignerWidget::domXml() const {
  QString Object = FClassName.section(QStringLiteral("::"), -1);
  if (Object.startsWith(u'T'))
    Object.remove(0, 1);
  static const char* const Colors[] = {"ActiveCondition",   "ProcClient",      "TableClient",
                                       "ConditionItemText", "ConditionText",   "ItemText",
                                       "SelectedItemText",  "InactiveCaption", "ActiveCaption"};
  const QString ColorTip = tr("A colour: #rrggbb, a colour name, system:N for system colour N, "
                              "or the colour's number")
                               .toHtmlEscaped();
  QString Specifications;
  for (const char* Color : Colors) {
    const QString Name = QStringLiteral("Palette_") + QLatin1String(Color);
    Specifications += QStringLiteral(
                          "    <stringpropertyspecification name=\"%1\" notr=\"true\" "
                          "type=\"singleline\"/>\n"
                          "    <tooltip name=\"%1\">%2</tooltip>\n")
                          .arg(Name, ColorTip);
  }
  return QStringLiteral(
             "<ui language=\"c++\">\n"
             " <widget class=\"%1\" name=\"%2\">\n"
             "  <property name=\"geometry\">\n"
             "   <rect><x>0</x><y>0</y><width>300</width><height>340</height></rect>\n"
             "  </property>\n"
             " </widget>\n"
             " <customwidgets>\n"
             "  <customwidget>\n"
             "   <class>%1</class>\n"
             "   <propertyspecifications>\n"
             "%3"
             "   </propertyspecifications>\n"
             "  </customwidget>\n"
             " </customwidgets>\n"
             "</ui>\n")
      .arg(FClassName, Object, Specifications);
}

// A form window builds its widgets inside itself (loading, pasting,
// dropping from the widget box), so a component for a form being edited
// finds the window above its parent. Designer's preview builds the form
// again through this same plug-in, without a form window; so do the widget
// box's drag picture and a form builder in an application. Those get
// working components, with their diagram and panels.
QWidget* TVXDesignerWidget::createWidget(QWidget* Parent) {
  return FFactory(Parent, QDesignerFormWindowInterface::findFormWindow(Parent) != nullptr);
}

// The task menu and the property sheet serve all three components: they
// are registered once per form editor's extension manager, by whichever
// component is initialised first for it. The mark on the manager also keeps
// a second copy of the plug-in (from another plug-in folder) from adding
// its menu entry again.
void TVXDesignerWidget::initialize(QDesignerFormEditorInterface* Core) {
  if (!Core || !Core->extensionManager())
    return;
  QExtensionManager* Manager = Core->extensionManager();
  if (Manager->property("VexarTaskMenu").toBool())
    return;
  Manager->setProperty("VexarTaskMenu", true);
  Manager->registerExtensions(new TVXOperatorsTaskMenuFactory(Manager),
                              Q_TYPEID(QDesignerTaskMenuExtension));
  Manager->registerExtensions(new TVXPropertySheetFactory(Manager),
                              Q_TYPEID(QDesignerPropertySheetExtension));
}

TVXDesignerCollection::TVXDesignerCollection(QObject* Parent) : QObject(Parent) {
  const QString Header = QStringLiteral("component/%1.h");
  FWidgets << new TVXDesignerWidget(
      QStringLiteral("Vexar::TSQLVexar"), Header.arg("vexar"),
      tr("Query designer for generic SQL SELECT statements"), u'S',
      [](QWidget* P, bool Designing) -> QWidget* {
        return Designing ? new TSQLVexar(P, TVXDesigning{}) : new TSQLVexar(P);
      },
      this);
  FWidgets << new TVXDesignerWidget(
      QStringLiteral("Vexar::TInterBaseVexar"), Header.arg("ibvexar"),
      tr("Query designer for InterBase and Firebird SELECT statements"), u'I',
      [](QWidget* P, bool Designing) -> QWidget* {
        return Designing ? new TInterBaseVexar(P, TVXDesigning{}) : new TInterBaseVexar(P);
      },
      this);
  FWidgets << new TVXDesignerWidget(
      QStringLiteral("Vexar::TMySQLVexar"), Header.arg("myvexar"),
      tr("Query designer for MySQL SELECT statements"), u'M',
      [](QWidget* P, bool Designing) -> QWidget* {
        return Designing ? new TMySQLVexar(P, TVXDesigning{}) : new TMySQLVexar(P);
      },
      this);
}

QIcon ComponentIcon(QChar Letter) {
  QPixmap Picture(24, 24);
  Picture.fill(Qt::transparent);
  QPainter P(&Picture);
  const auto Box = [&P](const QRect& R) {
    P.setPen(QColor(40, 40, 40));
    P.setBrush(Qt::white);
    P.drawRect(R);
    P.fillRect(R.x() + 1, R.y() + 1, R.width() - 1, 3, QColor(0, 0, 128));
    P.setPen(QColor(120, 120, 120));
    for (int y = R.y() + 6; y < R.bottom() - 1; y += 3)
      P.drawLine(R.x() + 2, y, R.right() - 2, y);
  };
  Box(QRect(1, 1, 9, 13));
  Box(QRect(14, 5, 9, 13));
  P.setPen(QPen(Qt::black, 1));
  P.drawLine(10, 8, 14, 11);
  QFont F = P.font();
  F.setPixelSize(9);
  F.setBold(true);
  P.setFont(F);
  P.setPen(QColor(128, 0, 0));
  P.drawText(QRect(0, 14, 12, 10), Qt::AlignCenter, QString(Letter));
  P.end();
  return QIcon(Picture);
}

}  // namespace Vexar
