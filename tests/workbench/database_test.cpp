// The database side: the sample database, opening databases that cannot be
// opened, a locked database, and the table list with its filter and columns.
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QSqlQuery>
#include <QTreeWidget>

#include "apps/workbench/catalog.h"
#include "apps/workbench/tablelist.h"
#include "component/vexar.h"
#include "fixture.h"

namespace Vexar::Workbench {
namespace {

// Exercises the workbench's database side: building the sample database, refusing databases that
// cannot be opened, reporting a locked database, and listing tables and views. The first test
// calls EnsureSampleDatabase directly through a connection with its own name. The other tests use
// the WorkbenchTest fixture, whose window has already opened the sample, and compare the window's
// state before and after each step. A named connection opened directly is closed and removed
// before the same file is opened again.
TEST(SampleDatabase, IsMadeOnceWithTheShopAndNeverOverwritten) {
  QTemporaryDir Dir;
  const QString File = Dir.filePath("sub/shop.sqlite");
  // An empty string means success; the sub folder does not exist yet in the fresh temporary
  // folder, so the call must create it for the open below to work.
  ASSERT_EQ(EnsureSampleDatabase(File), "");
  {
    QSqlDatabase Db = QSqlDatabase::addDatabase("QSQLITE", "sample-check");
    Db.setDatabaseName(File);
    ASSERT_TRUE(Db.open());
    // The row counts the sample must hold; 12500 order lines over 5000 orders is two and a half
    // lines per order on average.
    const QList<std::pair<QString, int>> Counts = {{"categories", 8},   {"products", 200},
                                                   {"customers", 1000}, {"employees", 25},
                                                   {"orders", 5000},    {"order_lines", 12500}};
    for (const auto& [Table, Count] : Counts)
      EXPECT_EQ(RowsOf(Db, "SELECT count(*) FROM " + Table)[0][0].toInt(), Count)
          << Table.toStdString();
    // The employees' manager column points into the same table.
    EXPECT_EQ(
        RowsOf(Db, "SELECT count(*) FROM employees e JOIN employees m ON m.id = e.manager_id")[0][0]
            .toInt(),
        24);
    // The users' own change survives a second call.
    QSqlQuery(Db).exec("DELETE FROM categories WHERE id = 8");
    Db.close();
  }
  // Called after the block, so the Db handle is already destroyed and Qt does not warn that the
  // connection is still in use.
  QSqlDatabase::removeDatabase("sample-check");
  // The second call finds the file and leaves it alone, so the deleted category stays gone and 8
  // categories become 7.
  ASSERT_EQ(EnsureSampleDatabase(File), "");
  QSqlDatabase Db = QSqlDatabase::addDatabase("QSQLITE", "sample-check");
  Db.setDatabaseName(File);
  ASSERT_TRUE(Db.open());
  EXPECT_EQ(RowsOf(Db, "SELECT count(*) FROM categories")[0][0].toInt(), 7);
  // Only shop.sqlite is in the folder, so the second call left no extra copy or other file beside
  // it.
  EXPECT_EQ(QDir(Dir.filePath("sub")).entryList(QDir::Files), QStringList{"shop.sqlite"});
  Db.close();
  // The handle is dropped before removeDatabase for the same reason as above.
  Db = QSqlDatabase();
  QSqlDatabase::removeDatabase("sample-check");
}

// Each case tries one kind of database that cannot be opened. It checks that the error is returned
// and also posted as the last message. Afterwards the window must still show the sample's
// connection, table list and statement, and a run must return all 1000 customer rows.
TEST_F(WorkbenchTest, DatabasesThatCannotBeOpenedLeaveTheWindowAsItWas) {
  QFile Text(Path("notes.txt"));
  ASSERT_TRUE(Text.open(QIODevice::WriteOnly));
  Text.write("These are notes, not a database. These are notes, not a database.\n");
  Text.close();
  // A directory for the case where the database name points at a folder.
  QDir(FDir.path()).mkdir("folder");
  struct TCase {
    QString Driver, Name, Expected;
  };
  const TCase Cases[] = {
      {"QSQLITE", Path("missing.sqlite"), "No such database file"},
      {"QSQLITE", Path("notes.txt"), "file is not a database"},
      {"QSQLITE", Path("folder"), "Not a database file"},
      {"QNOSUCH", "x", "is not installed"},
  };
  // The tables and SQL captured here are compared after every case has failed.
  const QStringList Tables = FWindow->Tables()->VisibleTables();
  FWindow->ApplySql("SELECT c.name FROM customers c");
  const std::string Sql = FWindow->Vexar()->GetSQL();
  for (const TCase& C : Cases) {
    TConnectionSettings S;
    S.Driver = C.Driver;
    S.DatabaseName = C.Name;
    const QString Error = FWindow->OpenDatabase(S);
    EXPECT_TRUE(Error.contains(C.Expected)) << Error.toStdString();
    ASSERT_FALSE(FMessages->Messages().empty());
    EXPECT_NE(FMessages->Messages().back().Text.find(Error.toStdString()), std::string::npos);
  }
  // No empty file was left where a missing one was asked for.
  EXPECT_FALSE(QFile::exists(Path("missing.sqlite")));
  EXPECT_EQ(FWindow->Connection().DatabaseName, FSamplePath);
  EXPECT_EQ(FWindow->Tables()->VisibleTables(), Tables);
  EXPECT_EQ(FWindow->Vexar()->GetSQL(), Sql);
  FWindow->Run();
  ASSERT_TRUE(FWindow->WaitUntilIdle(10000));
  EXPECT_EQ(ResultRows(*FWindow).size(), 1000);
}

// An exclusive transaction on a second connection to the same file blocks the window's read. The
// run must end within 20 seconds with the engine's "locked" message. After the rollback, the same
// window runs the statement again and gets all rows.
TEST_F(WorkbenchTest, ALockedDatabaseGivesTheEnginesMessageAndTheWindowStaysUsable) {
  QSqlDatabase Db = Direct();
  QSqlQuery Lock(Db);
  ASSERT_TRUE(Lock.exec("BEGIN EXCLUSIVE"));
  ASSERT_TRUE(FWindow->ApplySql("SELECT c.name FROM customers c"));
  FWindow->Run();
  ASSERT_TRUE(FWindow->WaitUntilIdle(20000));
  EXPECT_TRUE(FWindow->ResultStatus()->text().contains("locked"))
      << FWindow->ResultStatus()->text().toStdString();
  ASSERT_TRUE(Lock.exec("ROLLBACK"));
  FWindow->Run();
  ASSERT_TRUE(FWindow->WaitUntilIdle(10000));
  EXPECT_EQ(ResultRows(*FWindow).size(), 1000);
}

// Tables come before the view product_sales. In plain byte order, product_sales would sort ahead
// of products, because '_' sorts before 's'.
TEST_F(WorkbenchTest, TheTableListListsTablesAndViewsFiltersThemAndReadsColumnsOnOpening) {
  TTableList* List = FWindow->Tables();
  EXPECT_EQ(List->VisibleTables(),
            (QStringList{"categories", "customers", "employees", "order_lines", "orders",
                         "products", "product_sales"}));
  // The filter ignores case, so ORDER keeps order_lines and orders.
  List->FilterBox()->setText("ORDER");
  EXPECT_EQ(List->VisibleTables(), (QStringList{"order_lines", "orders"}));
  List->FilterBox()->clear();
  EXPECT_EQ(List->VisibleTables().size(), 7);

  QTreeWidgetItem* Employees = List->FindTable("employees");
  ASSERT_TRUE(Employees);
  EXPECT_EQ(Employees->childCount(), 0);  // not read before it is opened
  // Expanding the item is what makes the list read its columns.
  Employees->setExpanded(true);
  QStringList Columns;
  for (int i = 0; i < Employees->childCount(); ++i)
    Columns << Employees->child(i)->text(0);
  EXPECT_EQ(Columns, (QStringList{"id", "name", "title", "manager_id", "hired"}));
  SaveWidgetPicture(FWindow.get());
}

// Builds a database with 5000 tables, t0000 to t4999, opens it in the window, and checks that all
// of them are listed and that the filter narrows them to one.
TEST_F(WorkbenchTest, FiveThousandTablesAreListedAndFiltered) {
  const QString File = Path("many.sqlite");
  {
    QSqlDatabase Db = QSqlDatabase::addDatabase("QSQLITE", "many");
    Db.setDatabaseName(File);
    ASSERT_TRUE(Db.open());
    // One transaction lets the 5000 CREATE TABLE statements commit together instead of one at a
    // time.
    Db.transaction();
    QSqlQuery Q(Db);
    // arg(i, 4, 10, '0') pads the number to four digits, so 7 becomes t0007.
    for (int i = 0; i < 5000; ++i)
      ASSERT_TRUE(
          Q.exec(QString("CREATE TABLE t%1 (id INTEGER, v TEXT)").arg(i, 4, 10, QChar('0'))));
    Db.commit();
    Db.close();
  }
  // The builder's connection is removed before the window opens the same file.
  QSqlDatabase::removeDatabase("many");
  TConnectionSettings S;
  S.DatabaseName = File;
  ASSERT_EQ(FWindow->OpenDatabase(S), "");
  EXPECT_EQ(FWindow->Tables()->Tree()->topLevelItemCount(), 5000);
  // No other name contains t4999, so exactly one table stays visible.
  FWindow->Tables()->FilterBox()->setText("t4999");
  EXPECT_EQ(FWindow->Tables()->VisibleTables(), QStringList{"t4999"});
  FWindow->AddTable("t4999");
  EXPECT_NE(FWindow->Vexar()->GetSQL().find("t4999"), std::string::npos);
}

}  // namespace
}  // namespace Vexar::Workbench
