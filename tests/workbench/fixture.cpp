/*
 * Supplies the helpers and the WorkbenchTest fixture that the workbench tests share. SetUp clears
 * the settings, builds a sample database in the test's temporary folder, and opens it in a new
 * 1280 by 800 main window while messages are recorded. TearDown destroys the window, then removes
 * the direct connection and the message recorder. RowsOf reads query results straight from a
 * connection, ResultRows reads what the window's result model holds, and WaitFor processes events
 * until a condition holds or time runs out.
 */
#include "fixture.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QSettings>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTableView>

#include "apps/workbench/queryrunner.h"

namespace Vexar::Workbench {

QList<QList<QVariant>> RowsOf(const QSqlDatabase& Db, const QString& Sql, QString* Error) {
  QList<QList<QVariant>> Rows;
  QSqlQuery Q(Db);
  // On failure the rows come back empty, and the error text is filled in only when the caller
  // passed somewhere to put it.
  if (!Q.exec(Sql)) {
    if (Error)
      *Error = Q.lastError().text();
    return Rows;
  }
  while (Q.next()) {
    QList<QVariant> Row;
    for (int c = 0; c < Q.record().count(); ++c)
      Row << Q.value(c);
    Rows << Row;
  }
  return Rows;
}

QList<QList<QVariant>> ResultRows(TMainWindow& Window) {
  TResultModel* M = Window.Runner()->Model();
  // Each round fetches more rows until the model says it is at its end. The result of WaitFor is
  // not checked, so a model that never ends gives the rows fetched so far.
  WaitFor([&] {
    if (M->canFetchMore(QModelIndex()))
      M->fetchMore(QModelIndex());
    return M->AtEnd();
  });
  QList<QList<QVariant>> Rows;
  for (int r = 0; r < M->rowCount(); ++r)
    Rows << M->Row(r);
  return Rows;
}

bool WaitFor(const std::function<bool()>& Done, int TimeoutMs) {
  QElapsedTimer T;
  T.start();
  while (!Done()) {
    if (T.elapsed() > TimeoutMs)
      return false;
    // Events are processed for at most 10 ms per round, so the condition is checked again often.
    QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
  }
  return true;
}

QString SourceFile(const QString& Relative) {
  return QStringLiteral(VEXAR_SOURCE_DIR) + "/" + Relative;
}

// Every carriage return is dropped, so "a\r\nb" becomes "a\nb".
std::string Lf(std::string Text) {
  std::string R;
  for (char C : Text)
    if (C != '\r')
      R += C;
  return R;
}

void WorkbenchTest::SetUp() {
  ASSERT_TRUE(FDir.isValid());
  // Clearing QSettings keeps remembered databases, layouts and recent files from earlier tests out
  // of this one.
  QSettings().clear();
  FSamplePath = Path("shop.sqlite");
  ASSERT_EQ(EnsureSampleDatabase(FSamplePath), "");
  FMessages = std::make_unique<TRecordedMessages>();
  FWindow = std::make_unique<TMainWindow>();
  FWindow->resize(1280, 800);
  ASSERT_EQ(FWindow->OpenDatabase(Sample()), "");
}

void WorkbenchTest::TearDown() {
  // The window goes first, then the direct connection is removed.
  FWindow.reset();
  QSqlDatabase::removeDatabase("direct");
  FMessages.reset();
}

TConnectionSettings WorkbenchTest::Sample() const {
  TConnectionSettings S;
  S.DatabaseName = FSamplePath;
  return S;
}

QSqlDatabase WorkbenchTest::Direct() {
  if (QSqlDatabase::contains("direct"))
    return QSqlDatabase::database("direct");
  QSqlDatabase Db = QSqlDatabase::addDatabase("QSQLITE", "direct");
  Db.setDatabaseName(FSamplePath);
  // The result of open is not checked; a failure shows up in the queries that use this connection.
  Db.open();
  return Db;
}

}  // namespace Vexar::Workbench
