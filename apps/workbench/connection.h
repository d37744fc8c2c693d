// The database side of the workbench: what a connection is made of, opening
// one through QtSql with a clear message when it fails, the sample shop
// database, and the dialect of the query designer that goes with a driver.
#pragma once

#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <optional>

namespace Vexar::Workbench {

// The dialects the workbench can design statements in.
enum class TDialect { Generic, MySQL, Firebird, InterBase };

struct TConnectionSettings {
  QString Driver = "QSQLITE";  // QSQLITE, QMYSQL (MySQL and MariaDB) or QIBASE (Firebird)
  QString DatabaseName;        // the file for SQLite and embedded Firebird, else the database
  QString Host;
  int Port = 0;  // 0: the driver's default
  QString User;
  QString Password;
  QString Options;  // the driver's connect options, e.g. UNIX_SOCKET=/path for MySQL

  // A short text for the window's title and status bar.
  QString Description() const;
  bool operator==(const TConnectionSettings&) const = default;
};

// The drivers the workbench offers, in the order the connection dialog lists them.
QStringList SupportedDrivers();
// The dialect that fits a driver's database: generic SQL for SQLite.
TDialect DialectForDriver(const QString& Driver);
// "generic" (or "sql"), "mysql", "firebird", "interbase"; empty for another name.
std::optional<TDialect> DialectByName(const QString& Name);
QString DialectName(TDialect Dialect);

// Opens a connection with the given name, replacing one of that name. On
// failure the connection is removed again and the driver's message is
// returned; on success the result is empty. An SQLite file must exist and be
// a database: QtSql would otherwise create an empty file, or open a text file
// and fail only at the first query.
QString OpenConnection(const TConnectionSettings& Settings, const QString& Name);
// Closes and removes the connection of that name, if there is one.
void CloseConnection(const QString& Name);

// Where the sample shop database lives: the user's data folder.
QString SampleDatabasePath();
// Makes the sample database at Path from the script that ships with the
// workbench, unless a file is already there (it is never overwritten). The
// script runs in one transaction into a temporary file that is renamed when
// it is complete, so a failure never leaves a half-made database behind, and
// a database another program made meanwhile is kept.
// Empty on success, else the reason.
QString EnsureSampleDatabase(const QString& Path);
// The sample statement shown with the sample database.
QString SampleStatement();

}  // namespace Vexar::Workbench
