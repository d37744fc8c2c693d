// What the workbench reads of a database's catalogue: the names of its
// tables and views, their columns, and the columns as the data sets that
// the query designer asks for when it loads a statement.
#pragma once

#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <map>
#include <memory>
#include <string>

#include "platform/fields.h"

namespace Vexar::Workbench {

struct TColumnInfo {
  QString Name;
  QString TypeName;  // as the driver reports it, for display
  TFieldType Type = ftUnknown;
};

// Tables and views, each sorted by name; the database's own system tables are left out.
QStringList ListTables(const QSqlDatabase& Db);
QStringList ListViews(const QSqlDatabase& Db);
// The columns of a table or view in their order; empty when there is no such table.
QList<TColumnInfo> ReadColumns(const QSqlDatabase& Db, const QString& Table);

// The designer's field type for a value type of QtSql.
TFieldType FieldTypeOf(QMetaType Type);

// The data sets handed to the designer, one per table, made on first request
// and kept (the designer may point at them) until the cache is cleared.
class TSchemaCache {
 public:
  explicit TSchemaCache(QString ConnectionName = QString())
      : FConnectionName(std::move(ConnectionName)) {}
  // The data set of Table, or null when the database has no such table.
  TDataSet* DataSet(const std::string& Table);
  void Clear() { FSets.clear(); }
  void SetConnectionName(const QString& Name) {
    FConnectionName = Name;
    FSets.clear();
  }

 private:
  QString FConnectionName;
  std::map<std::string, std::unique_ptr<TDataSet>> FSets;
};

}  // namespace Vexar::Workbench
