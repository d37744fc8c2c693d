// The workbench window: the table list on the left, the query designer in
// the middle, below it the SQL pane and the results of the last run. It owns
// the connection to the database (one QtSql connection for the catalogue and
// one in the query runner's thread for running statements) and creates the
// designer of the dialect that fits the database.
#pragma once

#include <QMainWindow>
#include <QPointer>
#include <QStringList>
#include <memory>
#include <optional>

#include "apps/workbench/catalog.h"
#include "apps/workbench/connection.h"
#include "component/vexar.h"
#include "parser/selectparser.h"

class QLabel;
class QMenu;
class QProgressBar;
class QPushButton;
class QSplitter;
class QTableView;
class QTimer;

namespace Vexar::Workbench {

class TQueryRunner;
class TSqlPane;
class TTableList;

class TMainWindow : public QMainWindow {
  Q_OBJECT

 public:
  static constexpr int MaxRecentFiles = 8;

  explicit TMainWindow(QWidget* Parent = nullptr);
  ~TMainWindow() override;

  // Connects to a database. Dialect, when given, replaces the one the
  // driver implies. A failure shows the driver's message, returns it and
  // leaves the current connection and designer as they were.
  QString OpenDatabase(const TConnectionSettings& Settings,
                       std::optional<TDialect> Dialect = std::nullopt);
  // Makes the sample database on first use and opens it.
  QString OpenSampleDatabase(std::optional<TDialect> Dialect = std::nullopt);
  // Opens what the settings remember as the last database, or the sample.
  QString OpenStartDatabase();
  bool HasConnection() const { return !FConnectionName.isEmpty(); }
  const TConnectionSettings& Connection() const { return FSettings; }
  TDialect Dialect() const { return FDialect; }

  // Reads Text with the designer's dialect: an error is shown in the SQL
  // pane at its line and column, the designer and the typed text untouched;
  // otherwise the designer loads the statement. True when it was loaded.
  bool ApplySql(const QString& Text);
  // Adds a table to the diagram as a drop from the table list would.
  void AddTable(const QString& Name);
  // Shows the designer's current statement in the SQL pane (called after
  // every change in the designer, and from a timer for changes made while a
  // dialog of the designer was open).
  void SyncSqlPane();

  // Runs the designer's statement (the pane's typed text is applied first).
  void Run();
  void CancelRun();
  // Processes events until no statement runs, at most TimeoutMs; true when idle.
  bool WaitUntilIdle(int TimeoutMs);

  bool LoadSqlFile(const QString& FileName);
  bool SaveSqlFile(const QString& FileName);
  const QString& FileName() const { return FFileName; }
  QStringList RecentFiles() const;

  // Saves a picture of the diagram area (PNG or SVG, by the file's suffix).
  bool ExportDiagram(const QString& FileName);
  // Lays the window out and saves a picture of it.
  bool SaveScreenshot(const QString& FileName);

  TCustomVexar* Vexar() const { return FVexar; }
  TTableList* Tables() const { return FTables; }
  TSqlPane* SqlPane() const { return FSqlPane; }
  QTableView* ResultView() const { return FResultView; }
  QLabel* ResultStatus() const { return FResultStatus; }
  TQueryRunner* Runner() const { return FRunner.get(); }
  // The widget that holds the diagram: the work area when the designer has one.
  QWidget* DiagramWidget() const;

 protected:
  void closeEvent(QCloseEvent* Event) override;
  bool eventFilter(QObject* Watched, QEvent* Event) override;

 private:
  void CreateActions();
  void CreateDesigner(TDialect Dialect);
  void ReloadTables();
  void ShowError(const QString& Text);
  void HandleRunFinished(const QString& Error, qint64 ElapsedMs);
  void UpdateResultStatus();
  void UpdateTitle();
  void AddRecentFile(const QString& FileName);
  void FillRecentMenu();
  void RestoreLayout();
  void SaveLayout();
  void RememberConnection();
  void OpenDatabaseFile();
  void ShowConnectionDialog();
  void OpenSqlFileDialog();
  bool SaveSqlFileDialog();
  void ExportDiagramDialog(const QString& Suffix);
  bool IsInDesigner(const QObject* Object) const;
  void ScheduleSync();

  TConnectionSettings FSettings;
  QString FConnectionName;
  int FConnectionCount = 0;
  TDialect FDialect = TDialect::Generic;
  TSchemaCache FSchema;
  std::unique_ptr<TVXSelectParser> FChecker;
  std::unique_ptr<TQueryRunner> FRunner;

  QSplitter* FMainSplitter = nullptr;
  QSplitter* FCenterSplitter = nullptr;
  QWidget* FDesignerHost = nullptr;
  QPointer<TCustomVexar> FVexar;
  TTableList* FTables = nullptr;
  TSqlPane* FSqlPane = nullptr;
  QTableView* FResultView = nullptr;
  QLabel* FResultStatus = nullptr;
  QProgressBar* FBusy = nullptr;
  QPushButton* FCancelButton = nullptr;
  QMenu* FRecentMenu = nullptr;
  QTimer* FSyncTimer = nullptr;
  bool FSyncScheduled = false;
  QString FShownSql;
  QString FFileName;
  QString FRunStatus;
  qint64 FRunElapsed = 0;
  int FAddedTables = 0;
};

}  // namespace Vexar::Workbench
