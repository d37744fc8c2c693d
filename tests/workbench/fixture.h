// The workbench tests' fixture: a temporary folder, the sample database made
// in it, and a window on it whose messages are recorded instead of shown.
#pragma once

#include <gtest/gtest.h>

#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QTemporaryDir>
#include <QVariant>
#include <memory>

#include "apps/workbench/connection.h"
#include "apps/workbench/mainwindow.h"
#include "guitest.h"

namespace Vexar::Workbench {

// Every row of a statement run with QtSql directly, each as its values.
QList<QList<QVariant>> RowsOf(const QSqlDatabase& Db, const QString& Sql, QString* Error = nullptr);
// Every row the window's result view holds once all pages are fetched.
QList<QList<QVariant>> ResultRows(TMainWindow& Window);
// Waits, handling events, until Done holds or TimeoutMs passes.
bool WaitFor(const std::function<bool()>& Done, int TimeoutMs = 10000);
QString SourceFile(const QString& Relative);
// Text with line feeds only: the designer ends its lines with CR LF, the SQL pane with LF.
std::string Lf(std::string Text);

class WorkbenchTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;
  QString Path(const QString& Name) const { return FDir.filePath(Name); }
  // A sample database of the test's own.
  TConnectionSettings Sample() const;
  // A direct connection to the test's sample database.
  QSqlDatabase Direct();

  QTemporaryDir FDir;
  QString FSamplePath;
  std::unique_ptr<TRecordedMessages> FMessages;
  std::unique_ptr<TMainWindow> FWindow;
};

}  // namespace Vexar::Workbench
