// Running a statement without blocking the window: a worker thread with a
// connection of its own executes it and hands the rows over in pages; the
// result model asks for the next page only when the view scrolls to its end,
// and stops taking rows at a limit, so a result of millions of rows neither
// freezes the window nor fills the memory. Cancel interrupts the engine where
// the driver allows it (SQLite, MySQL) and in any case discards what the
// cancelled run still delivers.
#pragma once

#include <QAbstractTableModel>
#include <QElapsedTimer>
#include <QList>
#include <QObject>
#include <QStringList>
#include <QVariant>
#include <atomic>
#include <memory>
#include <mutex>

#include "apps/workbench/connection.h"

class QTimer;

class QSqlQuery;
class QThread;

namespace Vexar::Workbench {

using TRow = QList<QVariant>;

// The rows fetched so far of the last run.
class TResultModel : public QAbstractTableModel {
  Q_OBJECT

 public:
  explicit TResultModel(QObject* Parent = nullptr) : QAbstractTableModel(Parent) {}

  int rowCount(const QModelIndex& Parent = QModelIndex()) const override;
  int columnCount(const QModelIndex& Parent = QModelIndex()) const override;
  QVariant data(const QModelIndex& Index, int Role = Qt::DisplayRole) const override;
  QVariant headerData(int Section, Qt::Orientation Orientation,
                      int Role = Qt::DisplayRole) const override;
  bool canFetchMore(const QModelIndex& Parent) const override;
  void fetchMore(const QModelIndex& Parent) override;

  void Reset(const QStringList& Columns);
  void Clear() { Reset({}); }
  void Append(const QList<TRow>& Rows, bool AtEnd);
  void SetWaiting(bool Waiting) { FWaiting = Waiting; }
  bool AtEnd() const { return FAtEnd; }
  bool Truncated() const { return FTruncated; }
  const TRow& Row(int Index) const { return FRows[Index]; }

  // Rows kept at most; beyond it the result is cut and the status says so.
  static constexpr int MaxRows = 200000;

 signals:
  void MoreRequested();

 private:
  QStringList FColumns;
  QList<TRow> FRows;
  bool FAtEnd = true;
  bool FWaiting = false;
  bool FTruncated = false;
};

class TQueryWorker;

class TQueryRunner : public QObject {
  Q_OBJECT

 public:
  static constexpr int PageSize = 500;

  // Runs statements on a connection of its own made from Settings.
  explicit TQueryRunner(const TConnectionSettings& Settings, QObject* Parent = nullptr);
  ~TQueryRunner() override;

  TResultModel* Model() const { return FModel; }
  bool Busy() const { return FBusy; }
  // The main connection, used to ask a MySQL server to stop a running query.
  void SetControlConnection(const QString& Name) { FControlConnection = Name; }

  void Run(const QString& Sql);
  void Cancel();

 signals:
  void BusyChanged(bool Busy);
  // The first page arrived (or the run failed: Error is the database's text,
  // or "Cancelled"); ElapsedMs is the time from Run until then.
  void Finished(const QString& Error, qint64 ElapsedMs);
  // The model holds more rows, or has reached the end.
  void RowsChanged();

 private:
  void HandleStarted(quint64 Run, const QStringList& Columns, qint64 ElapsedMs);
  void HandleRows(quint64 Run, const QList<TRow>& Rows, bool AtEnd);
  void HandleFailed(quint64 Run, const QString& Error);
  void SetBusy(bool Busy);
  void InterruptAgainWhileStale();

  QThread* FThread = nullptr;
  QTimer* FInterruptTimer = nullptr;
  TQueryWorker* FWorker = nullptr;
  TResultModel* FModel = nullptr;
  QString FControlConnection;
  quint64 FRun = 0;
  bool FBusy = false;
  QElapsedTimer FElapsedTimer;  // from Run to the first page: what the user waits for
};

// Lives in the runner's thread; every slot runs there.
class TQueryWorker : public QObject {
  Q_OBJECT

 public:
  explicit TQueryWorker(const TConnectionSettings& Settings);
  ~TQueryWorker() override;

  void Execute(quint64 Run, const QString& Sql, int PageSize);
  void Fetch(quint64 Run, int Count);
  void Close();
  // From any thread: stops the statement the engine is running, where the driver allows.
  void Interrupt(const QString& ControlConnection);
  // From any thread: the run whose work is still wanted; older ones stop.
  void SetCurrentRun(quint64 Run) { FCurrentRun = Run; }
  // From any thread: the engine is still working for a run nobody wants. An
  // interruption that came just before the engine started is not seen by
  // every engine, so the runner repeats it while this holds.
  bool WorksForAStaleRun() const {
    const quint64 Busy = FEngineRun;
    return Busy != 0 && Busy != FCurrentRun;
  }

 signals:
  void Started(quint64 Run, const QStringList& Columns, qint64 ElapsedMs);
  void Rows(quint64 Run, const QList<Vexar::Workbench::TRow>& Rows, bool AtEnd);
  void Failed(quint64 Run, const QString& Error);

 private:
  QString Open();
  void SendPage(quint64 Run, int Count);

  TConnectionSettings FSettings;
  QString FName;
  bool FOpen = false;
  std::unique_ptr<QSqlQuery> FQuery;
  quint64 FQueryRun = 0;
  std::atomic<quint64> FCurrentRun{0};
  std::atomic<quint64> FEngineRun{0};  // the run the engine works for, 0 when idle
  // What Interrupt needs, guarded: the SQLite and Firebird handles and the
  // MySQL connection id.
  std::mutex FHandleLock;
  void* FSqliteHandle = nullptr;
  quint64 FFirebirdHandle = 0;
  qlonglong FServerConnectionId = 0;
};

}  // namespace Vexar::Workbench
