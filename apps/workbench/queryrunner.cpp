/*
 * Runs SQL statements on a worker thread and feeds their rows page by page into a table model.
 * TQueryRunner lives in the GUI thread and owns the model, the thread and the worker. It numbers
 * each run and sends work to the worker by queued calls; every signal coming back carries the run
 * number, so the results of a cancelled or superseded run are dropped. The worker opens its own
 * connection on first use and keeps a forward-only query between pages. It records engine handles
 * under a mutex, so Interrupt, called from the GUI thread, can stop SQLite, Firebird or MySQL
 * work. The view triggers each next page through fetchMore.
 */
#include "apps/workbench/queryrunner.h"

#include <ibase.h>
#include <sqlite3.h>

#include <QColor>
#include <QSqlDatabase>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QThread>
#include <QTimer>
#include <cstring>

namespace Vexar::Workbench {

// ---------------------------------------------------------------------------
// TResultModel

int TResultModel::rowCount(const QModelIndex& Parent) const {
  return Parent.isValid() ? 0 : static_cast<int>(FRows.size());
}

int TResultModel::columnCount(const QModelIndex& Parent) const {
  return Parent.isValid() ? 0 : static_cast<int>(FColumns.size());
}

QVariant TResultModel::data(const QModelIndex& Index, int Role) const {
  // Rows shorter than the column count give empty cells instead of reading out of range.
  if (!Index.isValid() || Index.row() >= FRows.size())
    return QVariant();
  const TRow& R = FRows[Index.row()];
  if (Index.column() >= R.size())
    return QVariant();
  const QVariant& V = R[Index.column()];
  // NULL shows as the text NULL in grey; non-null values that are not strings are right-aligned.
  if (Role == Qt::DisplayRole)
    return V.isNull() ? QVariant(QStringLiteral("NULL")) : V;
  if (Role == Qt::ForegroundRole && V.isNull())
    return QColor(Qt::gray);
  if (Role == Qt::TextAlignmentRole && V.metaType().id() != QMetaType::QString && !V.isNull())
    return int(Qt::AlignRight | Qt::AlignVCenter);
  return QVariant();
}

QVariant TResultModel::headerData(int Section, Qt::Orientation Orientation, int Role) const {
  if (Role != Qt::DisplayRole)
    return QVariant();
  if (Orientation == Qt::Horizontal)
    return Section < FColumns.size() ? QVariant(FColumns[Section]) : QVariant();
  // The vertical header numbers rows from 1.
  return Section + 1;
}

bool TResultModel::canFetchMore(const QModelIndex& Parent) const {
  // No fetch starts while a page is pending, so scrolling cannot queue duplicate requests.
  return !Parent.isValid() && !FAtEnd && !FWaiting;
}

void TResultModel::fetchMore(const QModelIndex& Parent) {
  if (!canFetchMore(Parent))
    return;
  // FWaiting stays set until Append or SetWaiting(false) clears it.
  FWaiting = true;
  emit MoreRequested();
}

void TResultModel::Reset(const QStringList& Columns) {
  beginResetModel();
  FColumns = Columns;
  FRows.clear();
  // A reset with no columns is already at its end. With columns, FWaiting holds back fetchMore
  // until the first page arrives.
  FAtEnd = Columns.isEmpty();
  FWaiting = !Columns.isEmpty();  // the first page is on its way
  FTruncated = false;
  endResetModel();
}

void TResultModel::Append(const QList<TRow>& Rows, bool AtEnd) {
  FWaiting = false;
  qsizetype Take = Rows.size();
  // Rows beyond MaxRows are dropped, and the result is marked truncated and ended. For example,
  // with MaxRows minus 30 rows held and a page of 100 arriving, only 30 are taken.
  if (FRows.size() + Take > MaxRows) {
    Take = MaxRows - FRows.size();
    FTruncated = true;
    AtEnd = true;
  }
  // Take can be zero when the model is already full; no insert is signalled then.
  if (Take > 0) {
    beginInsertRows(QModelIndex(), static_cast<int>(FRows.size()),
                    static_cast<int>(FRows.size() + Take - 1));
    FRows.append(Rows.mid(0, Take));
    endInsertRows();
  }
  FAtEnd = AtEnd;
}

// ---------------------------------------------------------------------------
// TQueryWorker

TQueryWorker::TQueryWorker(const TConnectionSettings& Settings)
    : FSettings(Settings),
      FName(QStringLiteral("vexar-worker-%1").arg(reinterpret_cast<quintptr>(this), 0, 16)) {}

TQueryWorker::~TQueryWorker() {
  Close();
}

QString TQueryWorker::Open() {
  // Repeated calls do nothing once the connection is open.
  if (FOpen)
    return QString();
  const QString Error = OpenConnection(FSettings, FName);
  if (!Error.isEmpty())
    return Error;
  FOpen = true;
  QSqlDatabase Db = QSqlDatabase::database(FName, false);
  // The driver's native handle is read once, to set up interruption for the engine behind it.
  const QVariant Handle = Db.driver()->handle();
  // The lock guards the handle fields against Interrupt running in the GUI thread.
  std::lock_guard<std::mutex> Lock(FHandleLock);
  if (Handle.isValid() && qstrcmp(Handle.typeName(), "sqlite3*") == 0) {
    FSqliteHandle = *static_cast<void* const*>(Handle.constData());
    // SQLite forgets an interruption that came before the statement started;
    // the engine asks this handler as it works, so a stale run stops anyway.
    sqlite3_progress_handler(
        static_cast<sqlite3*>(FSqliteHandle), 1000,
        [](void* Worker) {
          return static_cast<TQueryWorker*>(Worker)->WorksForAStaleRun() ? 1 : 0;
        },
        this);
  }
  // For QIBASE the handle is copied only when its size matches isc_db_handle, and it is stored
  // widened to 64 bits.
  if (FSettings.Driver == "QIBASE" && Handle.isValid() &&
      Handle.metaType().sizeOf() == sizeof(isc_db_handle)) {
    isc_db_handle H{};
    std::memcpy(&H, Handle.constData(), sizeof H);
    FFirebirdHandle = static_cast<quint64>(H);
  }
  // The server's id for this connection is saved, so the control connection can stop the statement
  // with KILL QUERY.
  if (FSettings.Driver == "QMYSQL") {
    QSqlQuery Id(Db);
    if (Id.exec("SELECT CONNECTION_ID()") && Id.next())
      FServerConnectionId = Id.value(0).toLongLong();
  }
  return QString();
}

void TQueryWorker::Close() {
  // The query goes first, then the handles are cleared under the lock, then the connection closes,
  // so Interrupt never sees a handle of a closed connection.
  FQuery.reset();
  {
    std::lock_guard<std::mutex> Lock(FHandleLock);
    FSqliteHandle = nullptr;
    FFirebirdHandle = 0;
    FServerConnectionId = 0;
  }
  if (FOpen)
    CloseConnection(FName);
  FOpen = false;
}

// Called from the GUI thread. Each handle is recorded only for its own driver, so at most one
// mechanism applies.
void TQueryWorker::Interrupt(const QString& ControlConnection) {
  std::lock_guard<std::mutex> Lock(FHandleLock);
  if (FSqliteHandle)
    sqlite3_interrupt(static_cast<sqlite3*>(FSqliteHandle));
  if (FFirebirdHandle) {
    // The engine stops the attachment's running request with an error.
    ISC_STATUS_ARRAY Status;
    isc_db_handle H = static_cast<isc_db_handle>(FFirebirdHandle);
    fb_cancel_operation(Status, &H, fb_cancel_raise);
  }
  // KILL QUERY goes through the control connection, since the worker's own connection is the one
  // running the statement.
  if (FServerConnectionId && QSqlDatabase::contains(ControlConnection)) {
    QSqlQuery Kill(QSqlDatabase::database(ControlConnection, false));
    Kill.exec(QStringLiteral("KILL QUERY %1").arg(FServerConnectionId));
  }
}

namespace {
// Marks the worker busy for a run while the engine works, from before the
// connection opens until the page is sent.
class TEngineBusy {
 public:
  // Sets FEngineRun to the run on entry and back to 0 on exit, early returns included.
  TEngineBusy(std::atomic<quint64>& EngineRun, quint64 Run) : FEngineRun(EngineRun) {
    FEngineRun = Run;
  }
  ~TEngineBusy() { FEngineRun = 0; }
  TEngineBusy(const TEngineBusy&) = delete;
  TEngineBusy& operator=(const TEngineBusy&) = delete;

 private:
  std::atomic<quint64>& FEngineRun;
};
}  // namespace

void TQueryWorker::Execute(quint64 Run, const QString& Sql, int PageSize) {
  FQuery.reset();
  // A run cancelled while this call waited in the queue is skipped.
  if (Run != FCurrentRun)
    return;
  const TEngineBusy Busy(FEngineRun, Run);
  const QString Error = Open();
  if (!Error.isEmpty()) {
    emit Failed(Run, Error);
    return;
  }
  FQuery = std::make_unique<QSqlQuery>(QSqlDatabase::database(FName, false));
  FQuery->setForwardOnly(true);
  FQueryRun = Run;
  // The run is checked again after opening, which can take time. A stale run is reported as
  // failed, and the runner ignores that because the number no longer matches.
  if (Run != FCurrentRun || !FQuery->exec(Sql)) {
    const QString Text = FQuery->lastError().text().trimmed();
    FQuery.reset();
    emit Failed(Run, Text.isEmpty() ? QStringLiteral("The statement failed") : Text);
    return;
  }
  QStringList Columns;
  const QSqlRecord R = FQuery->record();
  for (int i = 0; i < R.count(); ++i)
    Columns << R.fieldName(i);
  // A statement without a result set is reported as a failure.
  if (Columns.isEmpty()) {
    FQuery.reset();
    emit Failed(Run, QStringLiteral("The statement returns no rows"));
    return;
  }
  emit Started(Run, Columns, 0);
  SendPage(Run, PageSize);
}

void TQueryWorker::Fetch(quint64 Run, int Count) {
  if (!FQuery || Run != FQueryRun || Run != FCurrentRun)
    return;
  const TEngineBusy Busy(FEngineRun, Run);
  SendPage(Run, Count);
}

void TQueryWorker::SendPage(quint64 Run, int Count) {
  QList<TRow> Rows;
  Rows.reserve(Count);
  bool AtEnd = false;
  const int Columns = FQuery->record().count();
  // Reads until Count rows or the end; the run number is checked before each row, so a cancel
  // stops the read between rows.
  while (static_cast<int>(Rows.size()) < Count) {
    if (Run != FCurrentRun) {
      FQuery.reset();  // cancelled: nobody wants the rest
      return;
    }
    if (!FQuery->next()) {
      AtEnd = true;
      break;
    }
    TRow Row;
    Row.reserve(Columns);
    for (int c = 0; c < Columns; ++c)
      Row << FQuery->value(c);
    Rows << std::move(Row);
  }
  // At the end the query is dropped, and an error met while stepping turns the page into a failure
  // instead of a final page.
  if (AtEnd) {
    const QSqlError E = FQuery->lastError();
    FQuery.reset();
    if (E.isValid()) {
      emit Failed(Run, E.text().trimmed());
      return;
    }
  }
  // this-> reaches the Rows signal, which the local list named Rows hides.
  emit this->Rows(Run, Rows, AtEnd);
}

// ---------------------------------------------------------------------------
// TQueryRunner

TQueryRunner::TQueryRunner(const TConnectionSettings& Settings, QObject* Parent) : QObject(Parent) {
  // Registration lets QList<TRow> cross queued connections from the worker thread.
  qRegisterMetaType<QList<Vexar::Workbench::TRow>>();
  FModel = new TResultModel(this);
  FThread = new QThread(this);
  FThread->setObjectName("QueryWorker");
  // The worker has no parent so it can move to the thread; the destructor deletes it after the
  // thread ends.
  FWorker = new TQueryWorker(Settings);
  FWorker->moveToThread(FThread);
  connect(FWorker, &TQueryWorker::Started, this, &TQueryRunner::HandleStarted);
  connect(FWorker, &TQueryWorker::Rows, this, &TQueryRunner::HandleRows);
  connect(FWorker, &TQueryWorker::Failed, this, &TQueryRunner::HandleFailed);
  // The model's request becomes a queued Fetch tagged with the current run; a stale tag makes
  // Fetch return without reading.
  connect(FModel, &TResultModel::MoreRequested, this, [this] {
    TQueryWorker* W = FWorker;
    const quint64 Run = FRun;
    QMetaObject::invokeMethod(
        W, [W, Run] { W->Fetch(Run, PageSize); }, Qt::QueuedConnection);
  });
  // Repeats the interrupt every 100 ms while a cancelled run may still be in the engine.
  FInterruptTimer = new QTimer(this);
  FInterruptTimer->setInterval(100);
  connect(FInterruptTimer, &QTimer::timeout, this, &TQueryRunner::InterruptAgainWhileStale);
  FThread->start();
}

// The worker stops what it runs, closes its connection in its own thread and
// ends the thread; the window waits for that only as long as the engine
// takes to notice the interruption. An interruption that reached the engine
// just before its statement started is repeated until the thread ends.
TQueryRunner::~TQueryRunner() {
  // Bumping the run turns any queued Execute or Fetch into a no-op before Close runs.
  ++FRun;
  FWorker->SetCurrentRun(FRun);
  FWorker->Interrupt(FControlConnection);
  TQueryWorker* W = FWorker;
  QMetaObject::invokeMethod(
      W,
      [W] {
        W->Close();
        QThread::currentThread()->quit();
      },
      Qt::QueuedConnection);
  // Waits 100 ms at a time and repeats the interrupt between waits.
  while (!FThread->wait(100))
    FWorker->Interrupt(FControlConnection);
  delete FWorker;
}

void TQueryRunner::Run(const QString& Sql) {
  // A running statement is cancelled first, which also emits Finished with "Cancelled".
  if (FBusy)
    Cancel();
  const quint64 Run = ++FRun;
  // The worker learns the new number before the queued Execute arrives, so older queued work is
  // skipped.
  FWorker->SetCurrentRun(Run);
  FModel->Clear();
  FElapsedTimer.start();
  SetBusy(true);
  TQueryWorker* W = FWorker;
  QMetaObject::invokeMethod(
      W, [W, Run, Sql] { W->Execute(Run, Sql, PageSize); }, Qt::QueuedConnection);
}

void TQueryRunner::Cancel() {
  // The new number invalidates work in flight; the interrupt stops what the engine runs now, and
  // the timer repeats it for a statement that starts later.
  ++FRun;
  FWorker->SetCurrentRun(FRun);
  FWorker->Interrupt(FControlConnection);
  FInterruptTimer->start();
  // The cancelled page will never arrive, so the waiting flag is cleared here.
  FModel->SetWaiting(false);
  // Finished is emitted only if the run was still waiting for its first page.
  if (FBusy) {
    SetBusy(false);
    emit Finished(tr("Cancelled"), FElapsedTimer.elapsed());
  }
}

// The cancelled statement may have reached the engine only after the
// interruption; ask again until the worker is idle or works for a newer run.
void TQueryRunner::InterruptAgainWhileStale() {
  if (FWorker->WorksForAStaleRun())
    FWorker->Interrupt(FControlConnection);
  else
    FInterruptTimer->stop();
}

void TQueryRunner::HandleStarted(quint64 Run, const QStringList& Columns, qint64) {
  // Signals from any run but the current one are ignored.
  if (Run != FRun)
    return;
  FModel->Reset(Columns);
}

void TQueryRunner::HandleRows(quint64 Run, const QList<TRow>& Rows, bool AtEnd) {
  if (Run != FRun)
    return;
  FModel->Append(Rows, AtEnd);
  // Only the first page ends the busy state and emits Finished; later pages only emit RowsChanged.
  if (FBusy) {
    SetBusy(false);
    emit Finished(QString(), FElapsedTimer.elapsed());
  }
  emit RowsChanged();
}

void TQueryRunner::HandleFailed(quint64 Run, const QString& Error) {
  if (Run != FRun)
    return;
  // No page will arrive for this request, so the waiting flag is cleared.
  FModel->SetWaiting(false);
  if (FBusy) {
    SetBusy(false);
    emit Finished(Error, FElapsedTimer.elapsed());
  } else {
    emit Finished(Error, 0);  // a later page failed
  }
}

void TQueryRunner::SetBusy(bool Busy) {
  // BusyChanged is emitted only on a real change.
  if (FBusy == Busy)
    return;
  FBusy = Busy;
  emit BusyChanged(Busy);
}

}  // namespace Vexar::Workbench
