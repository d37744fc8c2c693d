/*
 * Builds the workbench window and links its parts: table names picked in the table list go into
 * the designer, the designer's statement goes to the SQL pane, and text applied from the pane is
 * checked by a separate parser before the designer loads it. Designer changes reach the pane
 * through an application-wide event filter that schedules a zero-delay sync, with a 700 ms timer
 * as backup. FShownSql holds the last text shown, so an unchanged statement is not pushed again.
 * Opening a database creates a newly named connection, rebuilds the designer when the dialect
 * changes and starts a new query runner whose signals drive the result status line. Window layout,
 * the last connection and recent files are kept in QSettings.
 */
#include "apps/workbench/mainwindow.h"

#include <QAbstractScrollArea>
#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QHeaderView>
#include <QLabel>
#include <QMenuBar>
#include <QMimeData>
#include <QPainter>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QSaveFile>
#include <QSettings>
#include <QSplitter>
#include <QStatusBar>
#include <QSvgGenerator>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>

#include "apps/workbench/connectiondialog.h"
#include "apps/workbench/highlighter.h"
#include "apps/workbench/queryrunner.h"
#include "apps/workbench/sqlcheck.h"
#include "apps/workbench/sqlpane.h"
#include "apps/workbench/tablelist.h"
#include "component/dragdata.h"
#include "component/ibvexar.h"
#include "component/messages.h"
#include "component/myvexar.h"
#include "component/vexar.h"

namespace Vexar::Workbench {

namespace {

// Period of the backup sync, which catches designer changes the event filter does not see.
constexpr int SyncIntervalMs = 700;
const char* const Caption = "Vexar Workbench";

QString ToQ(const std::string& S) {
  return QString::fromStdString(S);
}

}  // namespace

// The widget tree is built before any designer exists, because CreateDesigner adds the designer to
// FDesignerHost's layout, so the host and its zero-margin layout must already be there.
TMainWindow::TMainWindow(QWidget* Parent) : QMainWindow(Parent) {
  setObjectName("WorkbenchWindow");
  FMainSplitter = new QSplitter(Qt::Horizontal, this);
  FMainSplitter->setObjectName("MainSplitter");
  FTables = new TTableList(FMainSplitter);
  FTables->setObjectName("TableList");
  FCenterSplitter = new QSplitter(Qt::Vertical, FMainSplitter);
  FCenterSplitter->setObjectName("CenterSplitter");
  FDesignerHost = new QWidget(FCenterSplitter);
  FDesignerHost->setObjectName("DesignerHost");
  auto* HostLayout = new QVBoxLayout(FDesignerHost);
  HostLayout->setContentsMargins(0, 0, 0, 0);
  FSqlPane = new TSqlPane(FCenterSplitter);
  FSqlPane->setObjectName("SqlPane");

  auto* ResultBox = new QWidget(FCenterSplitter);
  auto* ResultLayout = new QVBoxLayout(ResultBox);
  ResultLayout->setContentsMargins(0, 0, 0, 0);
  ResultLayout->setSpacing(2);
  auto* StatusRow = new QHBoxLayout;
  FResultStatus = new QLabel(ResultBox);
  FResultStatus->setObjectName("ResultStatus");
  FResultStatus->setTextInteractionFlags(Qt::TextSelectableByMouse);
  FResultStatus->setWordWrap(true);
  FBusy = new QProgressBar(ResultBox);
  FBusy->setObjectName("Busy");
  // A range of 0..0 makes the bar an indeterminate busy indicator; it is shown only while the
  // runner reports BusyChanged(true).
  FBusy->setRange(0, 0);
  FBusy->setMaximumWidth(120);
  FBusy->setVisible(false);
  FCancelButton = new QPushButton(tr("Cancel"), ResultBox);
  FCancelButton->setObjectName("CancelButton");
  FCancelButton->setVisible(false);
  StatusRow->addWidget(FResultStatus, 1);
  StatusRow->addWidget(FBusy);
  StatusRow->addWidget(FCancelButton);
  ResultLayout->addLayout(StatusRow);
  FResultView = new QTableView(ResultBox);
  FResultView->setObjectName("ResultView");
  FResultView->setAlternatingRowColors(true);
  FResultView->verticalHeader()->setDefaultSectionSize(FResultView->fontMetrics().height() + 6);
  ResultLayout->addWidget(FResultView, 1);

  FCenterSplitter->addWidget(FDesignerHost);
  FCenterSplitter->addWidget(FSqlPane);
  FCenterSplitter->addWidget(ResultBox);
  // Stretch factors 3:1:2 share extra height between the diagram, the SQL pane and the results;
  // setSizes gives the starting split of 430, 150 and 220 pixels.
  FCenterSplitter->setStretchFactor(0, 3);
  FCenterSplitter->setStretchFactor(1, 1);
  FCenterSplitter->setStretchFactor(2, 2);
  FCenterSplitter->setSizes({430, 150, 220});
  FMainSplitter->addWidget(FTables);
  FMainSplitter->addWidget(FCenterSplitter);
  // Only the centre column grows when the window widens; the table list keeps its width.
  FMainSplitter->setStretchFactor(1, 1);
  FMainSplitter->setSizes({230, 1050});
  setCentralWidget(FMainSplitter);
  resize(1280, 800);

  statusBar()->setObjectName("StatusBar");  // made now, so the layout does not change later
  // CreateDesigner needs FSqlPane to exist, since it resets the pane's highlighter and text; the
  // generic designer stays until a database picks a dialect.
  CreateActions();
  CreateDesigner(TDialect::Generic);

  // Both slots that change the designer run through GuardedCall, as ApplySql's own call into the
  // designer does.
  connect(FTables, &TTableList::TableActivated, this,
          [this](const QString& Name) { GuardedCall(this, [&] { AddTable(Name); }); });
  connect(FSqlPane, &TSqlPane::ApplyRequested, this,
          [this](const QString& Text) { GuardedCall(this, [&] { ApplySql(Text); }); });
  connect(FCancelButton, &QPushButton::clicked, this, [this] { CancelRun(); });

  // The timer sync is cheap when nothing changed: SyncSqlPane returns once the statement equals
  // FShownSql.
  FSyncTimer = new QTimer(this);
  FSyncTimer->setInterval(SyncIntervalMs);
  connect(FSyncTimer, &QTimer::timeout, this, [this] { SyncSqlPane(); });
  FSyncTimer->start();
  // Filters the events of every object in the application, so the designer's child widgets are
  // seen too; eventFilter narrows them down with IsInDesigner.
  qApp->installEventFilter(this);

  // Saved window and splitter state overrides the default sizes set above.
  RestoreLayout();
  UpdateTitle();
}

// Teardown order matters. The filter goes first so no late event schedules a sync. The runner goes
// before the connection is closed, because its destructor interrupts through that control
// connection. The named connection is closed last.
TMainWindow::~TMainWindow() {
  qApp->removeEventFilter(this);
  FRunner.reset();
  // The designer may point at the data sets of the schema cache.
  delete FVexar;
  FSchema.Clear();
  if (!FConnectionName.isEmpty())
    CloseConnection(FConnectionName);
}

// ---------------------------------------------------------------------------
// Menus

void TMainWindow::CreateActions() {
  QMenu* File = menuBar()->addMenu(tr("&File"));
  File->addAction(tr("Open &Database..."), this, [this] { OpenDatabaseFile(); });
  File->addAction(tr("&Connect..."), this, [this] { ShowConnectionDialog(); });
  File->addAction(tr("Sa&mple Database"), this, [this] { OpenSampleDatabase(); });
  File->addSeparator();
  File->addAction(tr("&Open SQL..."), QKeySequence::Open, this, [this] { OpenSqlFileDialog(); });
  // Save falls back to Save As when no file name is known yet; Save As always asks.
  File->addAction(tr("&Save SQL"), QKeySequence::Save, this, [this] {
    if (FFileName.isEmpty())
      SaveSqlFileDialog();
    else
      SaveSqlFile(FFileName);
  });
  File->addAction(tr("Save SQL &As..."), QKeySequence::SaveAs, this,
                  [this] { SaveSqlFileDialog(); });
  // Filled by FillRecentMenu at the end of this method and again after each AddRecentFile.
  FRecentMenu = File->addMenu(tr("&Recent Files"));
  File->addSeparator();
  File->addAction(tr("Export Diagram as &PNG..."), this, [this] { ExportDiagramDialog("png"); });
  File->addAction(tr("Export Diagram as S&VG..."), this, [this] { ExportDiagramDialog("svg"); });
  File->addSeparator();
  File->addAction(tr("&Quit"), QKeySequence::Quit, this, [this] { close(); });

  QMenu* Query = menuBar()->addMenu(tr("&Query"));
  QAction* RunAction = Query->addAction(tr("&Run"), this, [this] { Run(); });
  RunAction->setObjectName("RunAction");
  RunAction->setShortcut(QKeySequence(Qt::Key_F5));
  QAction* CancelAction = Query->addAction(tr("&Cancel"), this, [this] { CancelRun(); });
  CancelAction->setShortcut(QKeySequence(Qt::SHIFT | Qt::Key_F5));
  // Applies the pane's text to the designer without running it.
  Query->addAction(tr("&Apply SQL"), this, [this] { ApplySql(FSqlPane->Text()); });

  QMenu* Help = menuBar()->addMenu(tr("&Help"));
  Help->addAction(tr("&About"), this, [this] {
    ShowMessage(this, vxmInformation, Caption,
                tr("Vexar Workbench %1: compose SQL SELECT statements with the mouse.")
                    .arg(ToQ(TCustomVexar::Version()))
                    .toStdString());
  });
  FillRecentMenu();
}

// ---------------------------------------------------------------------------
// The designer

// One designer per dialect: generic SQL, MySQL, or the InterBase family set
// to the server the database is.
void TMainWindow::CreateDesigner(TDialect Dialect) {
  // FVexar is a QPointer, so it reads null once the designer is destroyed; deleting it also takes
  // it out of the host's layout.
  delete FVexar;
  TCustomVexar* V = nullptr;
  switch (Dialect) {
    case TDialect::MySQL:
      V = new TMySQLVexar(FDesignerHost);
      break;
    case TDialect::Firebird:
    // Firebird and InterBase share TInterBaseVexar and differ only in the server passed to
    // SetSQLServer.
    case TDialect::InterBase: {
      auto* IB = new TInterBaseVexar(FDesignerHost);
      IB->SetSQLServer(Dialect == TDialect::Firebird ? qssFireBird : qssInterBase);
      V = IB;
      break;
    }
    case TDialect::Generic:
      V = new TSQLVexar(FDesignerHost);
      break;
  }
  V->setObjectName("Designer");
  // The designer asks for a table's fields through this callback; the data set comes from the
  // schema cache and the params argument is left untouched.
  V->OnGetTableFields = [this](const std::string& Name, TDataSet*& DataSet, TParams*&) {
    DataSet = FSchema.DataSet(Name);
  };
  FDesignerHost->layout()->addWidget(V);
  FVexar = V;
  FDialect = Dialect;
  // FChecker is a second parser of the same dialect that ApplySql uses to check text before the
  // designer sees it; CopyVocabulary brings it in line with the designer's parser.
  FChecker = MakeParser(Dialect);
  CopyVocabulary(*V->Parser(), *FChecker);
  FSqlPane->Highlighter()->SetDialect(Dialect, V->Parser());
  // Clearing FShownSql with the pane makes the next sync show the new designer's statement even
  // when it equals the old text.
  FShownSql.clear();
  FSqlPane->SetText(QString());
}

// Looks up children by object name: WorkArea first, then WorkAreaHost, then the designer itself.
// The result is null only when no designer exists.
QWidget* TMainWindow::DiagramWidget() const {
  if (!FVexar)
    return nullptr;
  if (auto* Area = FVexar->findChild<QWidget*>("WorkArea"))
    return Area;
  if (auto* Host = FVexar->findChild<QWidget*>("WorkAreaHost"))
    return Host;
  return FVexar;
}

// The checker parses first, so a statement that does not parse never reaches the designer; the
// error is placed in the pane at Check.Line and Check.Column.
bool TMainWindow::ApplySql(const QString& Text) {
  const std::string Statement = Text.toStdString();
  const TSqlCheck Check = CheckStatement(*FChecker, Statement);
  if (!Check.Ok) {
    FSqlPane->ShowError(Check.Message, Check.Line, Check.Column);
    return false;
  }
  // Loaded is set only after SetSQL returns. If that call does not complete, the method returns
  // false and the pane keeps the typed text.
  bool Loaded = false;
  GuardedCall(this, [&] {
    FVexar->SetSQL(Statement);
    Loaded = true;
  });
  if (!Loaded)
    return false;
  // The pane then shows the designer's own rendering of the statement, not the typed text.
  // FShownSql matches it, so the next sync does nothing.
  FShownSql = ToQ(FVexar->GetSQL());
  FSqlPane->SetText(FShownSql);
  return true;
}

// A table is added the way the table list's drag would add it: as a drop on
// the work area. A designer without a diagram (or one that refuses the drop)
// gets the table in its model directly.
void TMainWindow::AddTable(const QString& Name) {
  if (Name.isEmpty() || !FVexar)
    return;
  QWidget* Area = FVexar->findChild<QWidget*>("WorkArea");
  if (Area) {
    QWidget* Target = Area;
    // For a scroll area the drag events go to its viewport, where the scroll area receives mouse
    // and drop events.
    if (auto* Scroll = qobject_cast<QAbstractScrollArea*>(Area))
      Target = Scroll->viewport();
    // Each added table lands at a new offset in a cycle of 8. The first goes to (24,24), the
    // second to (60,52), the eighth to (276,220), and the ninth back to (24,24).
    const int Step = FAddedTables++ % 8;
    const QPoint Pos(24 + Step * 36, 24 + Step * 28);
    QMimeData Data;
    // SetDraggedTable fills the mime data, so the work area gets the same payload as a real drag
    // from the table list.
    SetDraggedTable(&Data, Name.toStdString());
    // Move and drop are sent only if the enter event was accepted; a refused enter falls through
    // to the direct model path below.
    QDragEnterEvent Enter(Pos, Qt::CopyAction, &Data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(Target, &Enter);
    if (Enter.isAccepted()) {
      QDragMoveEvent Move(Pos, Qt::CopyAction, &Data, Qt::LeftButton, Qt::NoModifier);
      QCoreApplication::sendEvent(Target, &Move);
      QDropEvent Drop(QPointF(Pos), Qt::CopyAction, &Data, Qt::LeftButton, Qt::NoModifier);
      QCoreApplication::sendEvent(Target, &Drop);
      SyncSqlPane();
      return;
    }
  }
  // This path adds a table definition straight to the parser's table list; its alias comes from
  // the definitions' GetUniqueAlias for this name.
  TVXTableDefs* Defs = FVexar->Parser()->TableDefs();
  const std::string Table = Name.toStdString();
  TVXTableDef* Def = Defs->Add();
  Def->SetName(Table);
  Def->SetAlias(Defs->GetUniqueAlias(Table, false));
  // Both paths end with a sync, so the pane shows the new statement at once rather than at the
  // next timer tick.
  SyncSqlPane();
}

void TMainWindow::SyncSqlPane() {
  // The flag is cleared first, so a change made during this sync can schedule another one.
  FSyncScheduled = false;
  if (!FVexar)
    return;
  QString Sql;
  try {
    Sql = ToQ(FVexar->GetSQL());
  } catch (...) {
    return;  // a model in the middle of a change; the next sync shows it
  }
  // Unchanged text is not pushed to the pane again.
  if (Sql == FShownSql)
    return;
  FShownSql = Sql;
  FSqlPane->ShowStatement(Sql);
}

// Folds a burst of events into one sync: the zero-delay single shot runs after the current events
// are handled, and FSyncScheduled drops further requests until then.
void TMainWindow::ScheduleSync() {
  if (FSyncScheduled)
    return;
  FSyncScheduled = true;
  QTimer::singleShot(0, this, [this] { SyncSqlPane(); });
}

// Walks the parent chain, so any widget nested in the designer counts.
bool TMainWindow::IsInDesigner(const QObject* Object) const {
  for (const QObject* O = Object; O; O = O->parent())
    if (O == FVexar)
      return true;
  return false;
}

// Every mouse release, key release or drop inside the designer may have
// changed the statement; the pane is brought up to date once events settle.
bool TMainWindow::eventFilter(QObject* Watched, QEvent* Event) {
  // FocusOut covers an edit finished by leaving a field in the designer.
  switch (Event->type()) {
    case QEvent::MouseButtonRelease:
    case QEvent::KeyRelease:
    case QEvent::Drop:
    case QEvent::FocusOut:
      if (FVexar && IsInDesigner(Watched))
        ScheduleSync();
      break;
    default:
      break;
  }
  // The filter never consumes events; it only watches them and passes them on.
  return QMainWindow::eventFilter(Watched, Event);
}

// ---------------------------------------------------------------------------
// Databases

QString TMainWindow::OpenDatabase(const TConnectionSettings& Settings,
                                  std::optional<TDialect> Dialect) {
  // Each connection gets a new name built from the window's address in hex and a rising counter,
  // such as vexar-main-<hex>-3 for the third. The new connection can therefore open while the old
  // one still exists.
  const QString Name = QStringLiteral("vexar-main-%1-%2")
                           .arg(reinterpret_cast<quintptr>(this), 0, 16)
                           .arg(++FConnectionCount);
  // A failed open returns before anything is torn down, so the old connection, runner and designer
  // stay as they were.
  const QString Error = OpenConnection(Settings, Name);
  if (!Error.isEmpty()) {
    ShowError(tr("Cannot open the database.\n%1").arg(Error));
    return Error;
  }
  // Switch over: the old runner and designer go before the old connection.
  FRunner.reset();
  // An explicit dialect wins over the one DialectForDriver derives from the driver.
  const TDialect NewDialect = Dialect.value_or(DialectForDriver(Settings.Driver));
  if (FVexar)
    FVexar->Clear();
  FSchema.SetConnectionName(Name);
  // The designer is rebuilt only when the dialect changes or none exists; otherwise the cleared
  // designer is kept and the pane is synced.
  if (NewDialect != FDialect || !FVexar)
    CreateDesigner(NewDialect);
  else
    SyncSqlPane();
  // The old connection is closed only after the runner that used it is gone and the schema cache
  // has moved to the new name.
  if (!FConnectionName.isEmpty())
    CloseConnection(FConnectionName);
  FConnectionName = Name;
  FSettings = Settings;
  FRunner = std::make_unique<TQueryRunner>(Settings);
  // The runner's interrupt uses this window's connection as its control connection, for example to
  // send KILL QUERY on MySQL.
  FRunner->SetControlConnection(Name);
  FResultView->setModel(FRunner->Model());
  // These connections end when the runner is reset, since it is their sender.
  connect(FRunner.get(), &TQueryRunner::Finished, this,
          [this](const QString& E, qint64 Ms) { HandleRunFinished(E, Ms); });
  connect(FRunner.get(), &TQueryRunner::RowsChanged, this, [this] { UpdateResultStatus(); });
  connect(FRunner.get(), &TQueryRunner::BusyChanged, this, [this](bool Busy) {
    FBusy->setVisible(Busy);
    FCancelButton->setVisible(Busy);
  });
  // FRunStatus is cleared so a message from the previous database does not outrank the new
  // results.
  FRunStatus.clear();
  FResultStatus->setText(tr("Press F5 to run the statement."));
  ReloadTables();
  RememberConnection();
  UpdateTitle();
  statusBar()->showMessage(Settings.Description());
  return QString();
}

QString TMainWindow::OpenSampleDatabase(std::optional<TDialect> Dialect) {
  const QString Path = SampleDatabasePath();
  // An error from preparing the sample file stops here, before any connection is tried.
  const QString Error = EnsureSampleDatabase(Path);
  if (!Error.isEmpty()) {
    ShowError(Error);
    return Error;
  }
  TConnectionSettings S;
  // Forces the SQLite driver; the dialect follows DialectForDriver unless one is passed.
  S.Driver = "QSQLITE";
  S.DatabaseName = Path;
  return OpenDatabase(S, Dialect);
}

QString TMainWindow::OpenStartDatabase() {
  QSettings Store;
  TConnectionSettings S;
  // Reads the fields stored by RememberConnection.
  S.Driver = Store.value("database/driver").toString();
  S.DatabaseName = Store.value("database/name").toString();
  S.Host = Store.value("database/host").toString();
  S.Port = Store.value("database/port").toInt();
  S.User = Store.value("database/user").toString();
  S.Options = Store.value("database/options").toString();
  // A server asks for its password each time; only local files reopen unasked.
  if (S.Driver == "QSQLITE" && !S.DatabaseName.isEmpty() && QFileInfo::exists(S.DatabaseName)) {
    const QString Error = OpenDatabase(S);
    // On success the empty string is returned. A failed reopen, already reported by OpenDatabase,
    // falls back to the sample database.
    if (Error.isEmpty())
      return Error;
  }
  return OpenSampleDatabase();
}

void TMainWindow::RememberConnection() {
  QSettings Store;
  // The password is not among the stored fields.
  Store.setValue("database/driver", FSettings.Driver);
  Store.setValue("database/name", FSettings.DatabaseName);
  Store.setValue("database/host", FSettings.Host);
  Store.setValue("database/port", FSettings.Port);
  Store.setValue("database/user", FSettings.User);
  Store.setValue("database/options", FSettings.Options);
}

void TMainWindow::ReloadTables() {
  // Passing false looks the connection up without opening it.
  const QSqlDatabase Db = QSqlDatabase::database(FConnectionName, false);
  const QString Name = FConnectionName;
  // Column reading is deferred: the callback captures the connection name by value and looks the
  // connection up each time the list asks for a table's columns.
  FTables->SetTables(ListTables(Db), ListViews(Db), [Name](const QString& Table) {
    return ReadColumns(QSqlDatabase::database(Name, false), Table);
  });
}

void TMainWindow::ShowError(const QString& Text) {
  // The status bar shows only the last line of a multi-line message, such as the driver's text
  // after "Cannot open the database."; the dialog shows all of it.
  statusBar()->showMessage(Text.section('\n', -1));
  ShowMessage(this, vxmError, Caption, Text.toStdString());
}

void TMainWindow::OpenDatabaseFile() {
  // Starts in the folder of the current database file.
  const QString File = QFileDialog::getOpenFileName(
      this, tr("Open SQLite database"), QFileInfo(FSettings.DatabaseName).absolutePath(),
      tr("SQLite databases (*.sqlite *.sqlite3 *.db);;All files (*)"));
  if (File.isEmpty())
    return;
  TConnectionSettings S;
  // Only DatabaseName is set; the other fields keep TConnectionSettings' defaults.
  S.DatabaseName = File;
  OpenDatabase(S);
}

void TMainWindow::ShowConnectionDialog() {
  // The dialog starts from the current settings; a rejected dialog changes nothing.
  TConnectionDialog Dialog(FSettings, this);
  if (Dialog.exec() == QDialog::Accepted)
    OpenDatabase(Dialog.Settings());
}

// ---------------------------------------------------------------------------
// Running

void TMainWindow::Run() {
  if (!FRunner) {
    ShowError(tr("No database is open."));
    return;
  }
  // Typed text is applied first. If it does not parse, the error stays in the pane and nothing
  // runs.
  if (FSqlPane->IsEdited() && !ApplySql(FSqlPane->Text()))
    return;
  SyncSqlPane();
  // The statement comes from the designer, not the pane, and is trimmed so whitespace-only output
  // counts as empty.
  const QString Sql = ToQ(FVexar->GetSQL()).trimmed();
  if (Sql.isEmpty()) {
    FResultStatus->setText(tr("Nothing to run: add a table to the diagram first."));
    return;
  }
  // FRunStatus is cleared so row counts show once rows arrive.
  FRunStatus.clear();
  FResultStatus->setText(tr("Running..."));
  FRunner->Run(Sql);
}

void TMainWindow::CancelRun() {
  // Does nothing when no statement runs, so closing an idle window sends no interrupt.
  if (FRunner && FRunner->Busy())
    FRunner->Cancel();
}

bool TMainWindow::WaitUntilIdle(int TimeoutMs) {
  QElapsedTimer Timer;
  Timer.start();
  // Runs the event loop in slices of up to 20 ms so the runner's queued signals arrive and Busy
  // can drop. The last processEvents delivers what the final slice left. The method returns false
  // only if TimeoutMs ran out while still busy.
  while (FRunner && FRunner->Busy() && Timer.elapsed() < TimeoutMs)
    QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
  QCoreApplication::processEvents();
  return !FRunner || !FRunner->Busy();
}

void TMainWindow::HandleRunFinished(const QString& Error, qint64 ElapsedMs) {
  // An empty Error means success; UpdateResultStatus then shows the counts and FRunElapsed.
  FRunElapsed = ElapsedMs;
  FRunStatus = Error;
  UpdateResultStatus();
}

void TMainWindow::UpdateResultStatus() {
  // An error or "Cancelled" outranks the row counts until the next run clears it.
  if (!FRunStatus.isEmpty()) {
    FResultStatus->setText(FRunStatus);
    return;
  }
  const TResultModel* M = FRunner ? FRunner->Model() : nullptr;
  if (!M)
    return;
  const int Rows = M->rowCount();
  QString Text;
  // There are three cases: the model stopped at its row limit, all rows are fetched, or more wait
  // to be fetched on scroll. For example, 250 rows fetched to the end in 37 ms read "250 rows in
  // 37 ms".
  if (M->Truncated())
    Text = tr("The first %L1 rows (the rest is not fetched)").arg(Rows);
  else if (M->AtEnd())
    Text = Rows == 1 ? tr("1 row") : tr("%L1 rows").arg(Rows);
  else
    Text = tr("%L1 rows so far; more are fetched as you scroll").arg(Rows);
  FResultStatus->setText(Text + tr(" in %L1 ms").arg(FRunElapsed));
}

// ---------------------------------------------------------------------------
// Files

bool TMainWindow::LoadSqlFile(const QString& FileName) {
  QFile F(FileName);
  if (!F.open(QIODevice::ReadOnly)) {
    ShowError(tr("Cannot open %1: %2").arg(FileName, F.errorString()));
    return false;
  }
  const QString Text = QString::fromUtf8(F.readAll());
  // The file becomes current and recent even when its text does not parse.
  FFileName = FileName;
  AddRecentFile(FileName);
  UpdateTitle();
  // The text stays in the pane even when it does not read: nothing is lost.
  FSqlPane->SetText(Text);
  // The result tells whether the designer took the statement.
  return ApplySql(Text);
}

bool TMainWindow::SaveSqlFile(const QString& FileName) {
  // What is saved is what the pane shows: the designer's statement, or the text typed.
  SyncSqlPane();
  QSaveFile F(FileName);
  QByteArray Data = FSqlPane->Text().toUtf8();
  // A non-empty file always ends with a newline; an empty pane writes an empty file.
  if (!Data.isEmpty() && !Data.endsWith('\n'))
    Data.append('\n');
  // QSaveFile writes to a temporary file and replaces the target only on commit, so a failed write
  // leaves the existing file as it was.
  if (!F.open(QIODevice::WriteOnly) || F.write(Data) != Data.size() || !F.commit()) {
    ShowError(tr("Cannot save %1: %2").arg(FileName, F.errorString()));
    return false;
  }
  FFileName = FileName;
  AddRecentFile(FileName);
  UpdateTitle();
  statusBar()->showMessage(tr("Saved %1").arg(QDir::toNativeSeparators(FileName)), 4000);
  return true;
}

void TMainWindow::OpenSqlFileDialog() {
  const QString File = QFileDialog::getOpenFileName(this, tr("Open SQL"), FFileName,
                                                    tr("SQL files (*.sql);;All files (*)"));
  if (!File.isEmpty())
    LoadSqlFile(File);
}

bool TMainWindow::SaveSqlFileDialog() {
  QString File = QFileDialog::getSaveFileName(this, tr("Save SQL"), FFileName,
                                              tr("SQL files (*.sql);;All files (*)"));
  if (File.isEmpty())
    return false;
  // A name typed without a suffix gets .sql, so "report" becomes "report.sql".
  if (QFileInfo(File).suffix().isEmpty())
    File += ".sql";
  return SaveSqlFile(File);
}

QStringList TMainWindow::RecentFiles() const {
  return QSettings().value("recentFiles").toStringList();
}

void TMainWindow::AddRecentFile(const QString& FileName) {
  // Paths are stored absolute, so one file reached by different relative paths is listed once. It
  // moves to the front, and the list is cut to MaxRecentFiles.
  const QString Path = QFileInfo(FileName).absoluteFilePath();
  QStringList Files = RecentFiles();
  Files.removeAll(Path);
  Files.prepend(Path);
  while (Files.size() > MaxRecentFiles)
    Files.removeLast();
  QSettings().setValue("recentFiles", Files);
  FillRecentMenu();
}

void TMainWindow::FillRecentMenu() {
  FRecentMenu->clear();
  const QStringList Files = RecentFiles();
  for (const QString& F : Files)
    FRecentMenu->addAction(QDir::toNativeSeparators(F), this, [this, F] { LoadSqlFile(F); });
  FRecentMenu->setEnabled(!Files.isEmpty());
}

// ---------------------------------------------------------------------------
// Pictures

bool TMainWindow::ExportDiagram(const QString& FileName) {
  QWidget* Diagram = DiagramWidget();
  if (!Diagram)
    return false;
  bool Ok = false;
  // The suffix is compared case-insensitively, so .svg and .SVG give SVG and anything else gives
  // PNG.
  if (QFileInfo(FileName).suffix().compare("svg", Qt::CaseInsensitive) == 0) {
    QSvgGenerator Svg;
    Svg.setFileName(FileName);
    Svg.setSize(Diagram->size());
    // The view box matches the widget's size, so one SVG unit is one widget pixel.
    Svg.setViewBox(QRect(QPoint(0, 0), Diagram->size()));
    Svg.setTitle(tr("Query diagram"));
    // The SVG's description carries the designer's statement.
    Svg.setDescription(ToQ(FVexar->GetSQL()));
    QPainter Painter;
    if (Painter.begin(&Svg)) {
      // Renders the diagram and its children through the painter; success depends on end()
      // completing the file.
      Diagram->render(&Painter, QPoint(), QRegion(), QWidget::DrawChildren);
      Ok = Painter.end();
    }
  } else {
    // grab renders the widget to a pixmap, which is saved as PNG whatever the suffix.
    Ok = Diagram->grab().save(FileName, "PNG");
  }
  if (!Ok)
    ShowError(tr("Cannot write %1").arg(FileName));
  return Ok;
}

bool TMainWindow::SaveScreenshot(const QString& FileName) {
  // Shows the window if needed, lets the layout settle, waits up to 15 s for a running statement
  // and syncs the pane, so the picture shows current text and results.
  if (!isVisible())
    show();
  QCoreApplication::processEvents();
  WaitUntilIdle(15000);
  SyncSqlPane();
  QCoreApplication::processEvents();
  // QPixmap::save picks the format from the file's suffix.
  const bool Ok = grab().save(FileName);
  if (!Ok)
    ShowError(tr("Cannot write %1").arg(FileName));
  return Ok;
}

void TMainWindow::ExportDiagramDialog(const QString& Suffix) {
  const QString Filter = Suffix == "svg" ? tr("SVG pictures (*.svg)") : tr("PNG pictures (*.png)");
  QString File =
      QFileDialog::getSaveFileName(this, tr("Export diagram"), "diagram." + Suffix, Filter);
  if (File.isEmpty())
    return;
  if (QFileInfo(File).suffix().isEmpty())
    File += "." + Suffix;
  ExportDiagram(File);
}

// ---------------------------------------------------------------------------
// Window state

void TMainWindow::UpdateTitle() {
  // Gives a title such as "query.sql - Vexar Workbench - <connection description>"; each part is
  // left out when there is no file or no connection.
  QString Title = Caption;
  if (!FFileName.isEmpty())
    Title = QFileInfo(FFileName).fileName() + " - " + Title;
  if (HasConnection())
    Title += " - " + FSettings.Description();
  setWindowTitle(Title);
}

void TMainWindow::RestoreLayout() {
  QSettings Store;
  // Each key is restored only if present, so a first start keeps the constructor's default sizes.
  if (Store.contains("window/geometry"))
    restoreGeometry(Store.value("window/geometry").toByteArray());
  if (Store.contains("window/state"))
    restoreState(Store.value("window/state").toByteArray());
  if (Store.contains("window/mainSplitter"))
    FMainSplitter->restoreState(Store.value("window/mainSplitter").toByteArray());
  if (Store.contains("window/centerSplitter"))
    FCenterSplitter->restoreState(Store.value("window/centerSplitter").toByteArray());
}

void TMainWindow::SaveLayout() {
  QSettings Store;
  Store.setValue("window/geometry", saveGeometry());
  Store.setValue("window/state", saveState());
  Store.setValue("window/mainSplitter", FMainSplitter->saveState());
  Store.setValue("window/centerSplitter", FCenterSplitter->saveState());
}

void TMainWindow::closeEvent(QCloseEvent* Event) {
  CancelRun();
  SaveLayout();
  // The close is always accepted.
  Event->accept();
}

}  // namespace Vexar::Workbench
