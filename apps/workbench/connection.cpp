/*
 * Opens and closes named QtSql connections, describes settings, maps drivers and names to
 * dialects, and builds the sample shop database from a bundled script. OpenConnection first closes
 * any connection of the same name and removes it again on failure. Each function that holds a
 * QSqlDatabase handle keeps it in an inner block so it is gone before removeDatabase runs.
 * EnsureSampleDatabase splits the script with SplitScript, runs it on its own connection into a
 * per-process temporary file, and renames that into place; ReadResource registers the resources
 * once before any read.
 */
#include "apps/workbench/connection.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlError>
#include <QSqlQuery>
#include <QStandardPaths>

// The scripts are resources of the static library the executable links;
// its resources are registered on first use.
static void InitWorkbenchResources() {
  // Kept outside any namespace, as Q_INIT_RESOURCE requires.
  Q_INIT_RESOURCE(workbench);
}

namespace Vexar::Workbench {

namespace {

// How long SQLite waits for a lock held by another program before it reports
// the database as locked.
constexpr int SqliteBusyTimeoutMs = 2000;

// A fixed text stands in for a blank driver message, so callers can keep reading an empty result
// as success.
QString ErrorText(const QSqlError& E) {
  QString T = E.text().trimmed();
  return T.isEmpty() ? QStringLiteral("Unknown database error") : T;
}

// The statements of a script: split at semicolons outside quotes, with "--"
// comments left out.
QStringList SplitScript(const QString& Script) {
  // Inside quotes each character, ";" and "--" included, is copied until the same quote closes it;
  // in 'it''s' the doubled quote closes and reopens, giving the same text.
  QStringList Statements;
  QString Current;
  QChar Quote;
  for (qsizetype i = 0; i < Script.size(); ++i) {
    const QChar C = Script[i];
    if (!Quote.isNull()) {
      Current += C;
      if (C == Quote)
        Quote = QChar();
      continue;
    }
    // The comment is skipped up to its newline and replaced by one, so the break still separates
    // words; i then sits on the newline, which the loop's ++i passes.
    if (C == '-' && i + 1 < Script.size() && Script[i + 1] == '-') {
      while (i < Script.size() && Script[i] != '\n')
        ++i;
      Current += '\n';
      continue;
    }
    // The opening quote falls through and is appended below.
    if (C == '\'' || C == '"')
      Quote = C;
    // Blank pieces, such as those from ";;" or a stretch holding only comments, are dropped.
    if (C == ';') {
      if (!Current.trimmed().isEmpty())
        Statements << Current.trimmed();
      Current.clear();
      continue;
    }
    Current += C;
  }
  // A last statement without a closing semicolon is kept.
  if (!Current.trimmed().isEmpty())
    Statements << Current.trimmed();
  return Statements;
}

QString ReadResource(const QString& Name) {
  // The static local runs InitWorkbenchResources once, on the first call, with C++'s thread-safe
  // static initialisation.
  static const bool Registered = (InitWorkbenchResources(), true);
  Q_UNUSED(Registered);
  QFile F(Name);
  // A resource that cannot be opened reads as empty, which callers take as missing.
  if (!F.open(QIODevice::ReadOnly))
    return QString();
  return QString::fromUtf8(F.readAll());
}

}  // namespace

QString TConnectionSettings::Description() const {
  if (Driver == "QSQLITE")
    return QStringLiteral("SQLite: %1").arg(QDir::toNativeSeparators(DatabaseName));
  // Host "db", port 3306 and database "shop" give "MySQL: db:3306/shop"; without a host just
  // "MySQL: shop". Any driver but QIBASE gets the MySQL label.
  QString Where = Host.isEmpty() ? QString() : Host + (Port ? ":" + QString::number(Port) : "");
  QString Kind = Driver == "QIBASE" ? QStringLiteral("Firebird") : QStringLiteral("MySQL");
  return Kind + ": " + (Where.isEmpty() ? DatabaseName : Where + "/" + DatabaseName);
}

QStringList SupportedDrivers() {
  return {"QSQLITE", "QMYSQL", "QIBASE"};
}

TDialect DialectForDriver(const QString& Driver) {
  // QMARIADB is matched here too, though SupportedDrivers lists only QMYSQL.
  if (Driver == "QMYSQL" || Driver == "QMARIADB")
    return TDialect::MySQL;
  if (Driver == "QIBASE")
    return TDialect::Firebird;
  return TDialect::Generic;
}

std::optional<TDialect> DialectByName(const QString& Name) {
  const QString N = Name.trimmed().toLower();
  if (N == "generic" || N == "sql" || N == "sqlite")
    return TDialect::Generic;
  if (N == "mysql" || N == "mariadb")
    return TDialect::MySQL;
  if (N == "firebird")
    return TDialect::Firebird;
  if (N == "interbase")
    return TDialect::InterBase;
  return std::nullopt;
}

QString DialectName(TDialect Dialect) {
  switch (Dialect) {
    case TDialect::MySQL:
      return "mysql";
    case TDialect::Firebird:
      return "firebird";
    case TDialect::InterBase:
      return "interbase";
    case TDialect::Generic:
      break;
  }
  // The return after the switch covers Generic and any value outside the enum.
  return "generic";
}

QString OpenConnection(const TConnectionSettings& Settings, const QString& Name) {
  // Closing first frees the name before addDatabase registers it again.
  CloseConnection(Name);
  if (!QSqlDatabase::isDriverAvailable(Settings.Driver))
    return QStringLiteral("The database driver %1 is not installed (available: %2)")
        .arg(Settings.Driver, QSqlDatabase::drivers().join(", "));
  const bool Sqlite = Settings.Driver == "QSQLITE";
  if (Sqlite) {
    const QFileInfo Info(Settings.DatabaseName);
    if (Settings.DatabaseName.isEmpty() || !Info.exists())
      return QStringLiteral("No such database file: %1").arg(Settings.DatabaseName);
    if (!Info.isFile())
      return QStringLiteral("Not a database file: %1").arg(Settings.DatabaseName);
  }
  QString Error;
  {
    QSqlDatabase Db = QSqlDatabase::addDatabase(Settings.Driver, Name);
    Db.setDatabaseName(Settings.DatabaseName);
    if (!Settings.Host.isEmpty())
      Db.setHostName(Settings.Host);
    if (Settings.Port > 0)
      Db.setPort(Settings.Port);
    if (!Settings.User.isEmpty())
      Db.setUserName(Settings.User);
    if (!Settings.Password.isEmpty())
      Db.setPassword(Settings.Password);
    QString Options = Settings.Options;
    if (Sqlite) {
      // The busy timeout goes after the caller's own options, joined by ";":
      // "QSQLITE_OPEN_READONLY" becomes "QSQLITE_OPEN_READONLY;QSQLITE_BUSY_TIMEOUT=2000".
      const QString Busy = QStringLiteral("QSQLITE_BUSY_TIMEOUT=%1").arg(SqliteBusyTimeoutMs);
      Options = Options.isEmpty() ? Busy : Options + ";" + Busy;
    }
    Db.setConnectOptions(Options);
    if (!Db.open()) {
      Error = ErrorText(Db.lastError());
    } else if (Sqlite) {
      // Opening succeeds on any file; the first read tells a database.
      QSqlQuery Probe(Db);
      if (!Probe.exec("SELECT count(*) FROM sqlite_master"))
        Error = QStringLiteral("%1: %2").arg(Settings.DatabaseName, ErrorText(Probe.lastError()));
    }
  }
  // Db and Probe are out of scope here, so CloseConnection removes a connection no handle still
  // uses.
  if (!Error.isEmpty())
    CloseConnection(Name);
  return Error;
}

void CloseConnection(const QString& Name) {
  // database(Name, false) fetches the handle without reopening it; the inner block releases it
  // before removeDatabase.
  if (!QSqlDatabase::contains(Name))
    return;
  {
    QSqlDatabase Db = QSqlDatabase::database(Name, false);
    Db.close();
  }
  QSqlDatabase::removeDatabase(Name);
}

QString SampleDatabasePath() {
  return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation) + "/shop.sqlite";
}

QString EnsureSampleDatabase(const QString& Path) {
  // An existing file at Path counts as done, whatever it holds.
  if (QFileInfo::exists(Path))
    return QString();
  const QString Script = ReadResource(":/workbench/shop-db.sql");
  if (Script.isEmpty())
    return QStringLiteral("The sample database script is missing from the program");
  if (!QDir().mkpath(QFileInfo(Path).absolutePath()))
    return QStringLiteral("Cannot create the folder of %1").arg(Path);
  // A name of this process's own: two workbenches starting for the first
  // time at once each make their own copy, and the first one in place wins.
  const QString Partial =
      QStringLiteral("%1.partial-%2").arg(Path).arg(QCoreApplication::applicationPid());
  // Clears a leftover from an earlier run that had the same process id.
  QFile::remove(Partial);
  const QString Name = QStringLiteral("vexar-sample-maker");
  QString Error;
  {
    QSqlDatabase Db = QSqlDatabase::addDatabase("QSQLITE", Name);
    Db.setDatabaseName(Partial);
    if (!Db.open()) {
      Error = ErrorText(Db.lastError());
    } else {
      // All statements commit together; a failed statement or a failed commit rolls back the whole
      // script, and Q.finish ends any active result before the commit.
      Db.transaction();
      QSqlQuery Q(Db);
      for (const QString& Statement : SplitScript(Script)) {
        if (!Q.exec(Statement)) {
          Error = ErrorText(Q.lastError());
          break;
        }
      }
      Q.finish();
      if (Error.isEmpty() && !Db.commit())
        Error = ErrorText(Db.lastError());
      if (!Error.isEmpty())
        Db.rollback();
    }
  }
  CloseConnection(Name);
  // A failed rename is fine when Path exists by now, for instance because another workbench put
  // its copy there first; the partial file is removed either way.
  if (Error.isEmpty() && !QFile::rename(Partial, Path) && !QFileInfo::exists(Path))
    Error = QStringLiteral("Cannot write %1").arg(Path);
  QFile::remove(Partial);
  if (!Error.isEmpty())
    return QStringLiteral("The sample database could not be made: %1").arg(Error);
  return QString();
}

QString SampleStatement() {
  return ReadResource(":/workbench/shop.sql");
}

}  // namespace Vexar::Workbench
