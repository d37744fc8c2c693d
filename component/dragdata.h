// The MIME payloads that carry columns and tables between the views and in
// from the application. A dragged column is its box's alias and the column's
// name; a dragged table is its name. Names may hold dots and blanks, so the
// two parts of a column travel on separate lines, never joined by a dot.
#pragma once

#include <QByteArray>
#include <QMimeData>
#include <QString>
#include <optional>
#include <string>

namespace Vexar {

// A column of a box on the diagram.
inline constexpr const char* FieldMimeType = "application/x-vexar-field";
// A table (or stored procedure) named by the application's own table list.
inline constexpr const char* TableMimeType = "application/x-vexar-table";

struct TVXDraggedField {
  std::string Alias;
  std::string Column;
  // The dragged name as the receivers show it: alias + "." + column.
  std::string DottedName() const { return Alias.empty() ? Column : Alias + "." + Column; }
};

inline void SetDraggedField(QMimeData* Data, const TVXDraggedField& Field) {
  QByteArray Payload = QByteArray::fromStdString(Field.Alias);
  Payload.append('\n');
  Payload.append(QByteArray::fromStdString(Field.Column));
  Data->setData(FieldMimeType, Payload);
  Data->setText(QString::fromStdString(Field.DottedName()));
}

inline std::optional<TVXDraggedField> DraggedField(const QMimeData* Data) {
  if (!Data || !Data->hasFormat(FieldMimeType))
    return std::nullopt;
  const QByteArray Payload = Data->data(FieldMimeType);
  const qsizetype Break = Payload.indexOf('\n');
  if (Break < 0 || Break + 1 >= Payload.size())
    return std::nullopt;
  return TVXDraggedField{Payload.left(Break).toStdString(), Payload.mid(Break + 1).toStdString()};
}

inline void SetDraggedTable(QMimeData* Data, const std::string& TableName) {
  Data->setData(TableMimeType, QByteArray::fromStdString(TableName));
  Data->setText(QString::fromStdString(TableName));
}

inline std::optional<std::string> DraggedTable(const QMimeData* Data) {
  if (!Data || !Data->hasFormat(TableMimeType))
    return std::nullopt;
  const QByteArray Payload = Data->data(TableMimeType);
  if (Payload.isEmpty())
    return std::nullopt;
  return Payload.toStdString();
}

}  // namespace Vexar
