/*
 * Reads table and view names and column lists through QtSql and turns the columns into the
 * designer's field types. ListTables and ListViews pass the driver's name lists through Sorted.
 * ReadColumns goes through RecordOf and FieldTypeOf. TSchemaCache::DataSet fetches its named
 * connection without opening it, builds a TDataSet from ReadColumns and keeps it in FSets under
 * the table name.
 */
#include "apps/workbench/catalog.h"

#include <QSqlField>
#include <QSqlRecord>
#include <algorithm>

namespace Vexar::Workbench {

namespace {

// Drops names beginning with sqlite_ and sorts the rest ignoring case, so "orders" lands between
// "Customers" and "Products"; the list is taken by value, so the caller's copy is untouched.
QStringList Sorted(QStringList Names) {
  Names.removeIf([](const QString& N) { return N.startsWith("sqlite_"); });
  std::sort(Names.begin(), Names.end(), [](const QString& A, const QString& B) {
    return A.compare(B, Qt::CaseInsensitive) < 0;
  });
  return Names;
}

// The record of Table; names the driver folds (Firebird keeps unquoted names
// in upper case) are tried in upper and lower case too.
QSqlRecord RecordOf(const QSqlDatabase& Db, const QString& Table) {
  // The name as given is tried first, and each fold only when it differs from it: "Orders" tries
  // "Orders", "ORDERS", then "orders", while "ORDERS" skips the upper-case try.
  QSqlRecord R = Db.record(Table);
  if (R.isEmpty() && Table.toUpper() != Table)
    R = Db.record(Table.toUpper());
  if (R.isEmpty() && Table.toLower() != Table)
    R = Db.record(Table.toLower());
  return R;
}

}  // namespace

QStringList ListTables(const QSqlDatabase& Db) {
  return Sorted(Db.tables(QSql::Tables));
}

QStringList ListViews(const QSqlDatabase& Db) {
  return Sorted(Db.tables(QSql::Views));
}

QList<TColumnInfo> ReadColumns(const QSqlDatabase& Db, const QString& Table) {
  QList<TColumnInfo> Columns;
  // An empty name or a closed connection gives an empty list, which DataSet reads as no such
  // table.
  if (Table.isEmpty() || !Db.isOpen())
    return Columns;
  const QSqlRecord R = RecordOf(Db, Table);
  for (int i = 0; i < R.count(); ++i) {
    const QSqlField F = R.field(i);
    // TypeName is the Qt value type's name lower-cased, e.g. "qstring" or "int", not the column
    // type declared in the database.
    Columns.append(
        {F.name(), QString::fromLatin1(F.metaType().name()).toLower(), FieldTypeOf(F.metaType())});
  }
  return Columns;
}

// Signed and unsigned variants share one field type; any other type id gives ftUnknown.
TFieldType FieldTypeOf(QMetaType Type) {
  switch (Type.id()) {
    case QMetaType::Bool:
      return ftBoolean;
    case QMetaType::Short:
    case QMetaType::UShort:
      return ftSmallint;
    case QMetaType::Int:
    case QMetaType::UInt:
      return ftInteger;
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
      return ftLargeint;
    case QMetaType::Float:
    case QMetaType::Double:
      return ftFloat;
    case QMetaType::QDate:
      return ftDate;
    case QMetaType::QTime:
      return ftTime;
    case QMetaType::QDateTime:
      return ftDateTime;
    case QMetaType::QByteArray:
      return ftBlob;
    case QMetaType::QString:
      return ftString;
    default:
      return ftUnknown;
  }
}

// A hit returns the kept set even if the database has changed since; only Clear or
// SetConnectionName drop it.
TDataSet* TSchemaCache::DataSet(const std::string& Table) {
  auto It = FSets.find(Table);
  if (It != FSets.end())
    return It->second.get();
  const QSqlDatabase Db = QSqlDatabase::database(FConnectionName, false);
  const QList<TColumnInfo> Columns = ReadColumns(Db, QString::fromStdString(Table));
  if (Columns.isEmpty())
    return nullptr;  // unknown now; asked again next time
  auto Set = std::make_unique<TDataSet>();
  for (const TColumnInfo& C : Columns)
    Set->Fields().Add(C.Name.toStdString(), C.Type);
  // The find above missed, so emplace inserts; the pointer stays valid while the map owns the
  // unique_ptr.
  return FSets.emplace(Table, std::move(Set)).first->second.get();
}

}  // namespace Vexar::Workbench
