/*
 * Loads the library's named bitmaps from compiled-in Qt resources, checks each against the size
 * table and caches the result in QPixmapCache under a "vexar:" key. The first VexarBitmap call
 * registers the resources once; a bitmap that fails to load or has the wrong size is replaced by a
 * framed placeholder, so callers never get a null picture.
 */
#include "component/diagram/bitmaps.h"

#include <QColor>
#include <QPainter>
#include <QPixmapCache>
#include <QSet>
#include <QString>
#include <cstring>

// Registers the resources of the library; harmless when they are already
// registered (a shared library registers them when it is loaded).
static void InitVexarBitmaps() {
  // This sits outside the namespace because Q_INIT_RESOURCE cannot be used inside one.
  Q_INIT_RESOURCE(vexarbitmaps);
}

namespace Vexar {

namespace {

struct TBitmapSize {
  const char* Name;
  int Size;
};

constexpr TBitmapSize Sizes[] = {
    {"BTN1", 12},     {"BTN2", 12},       {"BTN3", 12},       {"BOX1", 12},      {"BOX2", 12},
    {"BOX3", 12},     {"UNCHECKBMP", 16}, {"CHECKBMP", 16},   {"INPUTNULL", 16}, {"INPUTPARAM", 16},
    {"TABLEBMP", 16}, {"FIELDBMP", 16},   {"DRAGCURSOR", 16}, {"ADD", 16},       {"ADD_ALL", 16},
    {"REMOVE", 16},   {"REMOVE_ALL", 16},
};

QPixmap Missing(const QString& Name, const QSize& Size) {
  // Names already reported are remembered, so each missing bitmap warns only once, even when the
  // cache drops the placeholder and it is built again.
  static QSet<QString> Warned;
  if (!Warned.contains(Name)) {
    Warned.insert(Name);
    qWarning("Vexar: the bitmap %s is missing from the library's resources", qPrintable(Name));
  }
  QPixmap P(Size);
  P.fill(Qt::transparent);
  QPainter G(&P);
  G.setPen(QColor(0x80, 0x80, 0x80));
  // Subtracting one keeps the one-pixel frame inside the picture: a 12 x 12 placeholder is framed
  // from (0,0) to (11,11).
  G.drawRect(0, 0, Size.width() - 1, Size.height() - 1);
  return P;
}

}  // namespace

QSize VexarBitmapSize(const char* Name) {
  for (const TBitmapSize& S : Sizes)
    if (Name && std::strcmp(S.Name, Name) == 0)
      return QSize(S.Size, S.Size);
  return QSize(16, 16);
}

QPixmap VexarBitmap(const char* Name) {
  static const bool Initialized = (InitVexarBitmaps(), true);
  (void)Initialized;
  const QString Key = QStringLiteral("vexar:") + QString::fromLatin1(Name ? Name : "");
  QPixmap Picture;
  if (QPixmapCache::find(Key, &Picture))
    return Picture;
  const QSize Size = VexarBitmapSize(Name);
  if (!Name || !Picture.load(QStringLiteral(":/vexar/bitmaps/%1.png").arg(QLatin1String(Name))) ||
      Picture.size() != Size)
    Picture = Missing(Key.mid(6), Size);
  QPixmapCache::insert(Key, Picture);
  return Picture;
}

}  // namespace Vexar
