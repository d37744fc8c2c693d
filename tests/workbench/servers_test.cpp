// The workbench on the other engines: a private MariaDB server on a local
// socket and the embedded Firebird engine, each in a temporary folder. The
// window picks the designer of the dialect, lists the tables, runs a
// statement composed in the designer and shows the rows QtSql returns.
#include <QElapsedTimer>
#include <QSqlDatabase>
#include <QTest>

#include "apps/workbench/queryrunner.h"
#include "apps/workbench/tablelist.h"
#include "component/ibvexar.h"
#include "component/myvexar.h"
#include "fixture.h"
#include "serverkit.h"

namespace Vexar::Workbench {
namespace {

using namespace ServerKit;

// Runs the statement in the window and compares with QtSql on Direct.
void ExpectSameRowsAsQtSql(TMainWindow& Window, const QString& Statement,
                           const QSqlDatabase& Direct) {
  // The statement goes through the designer first; when ApplySql returns false the test stops here
  // and prints the statement it could not take.
  ASSERT_TRUE(Window.ApplySql(Statement)) << Statement.toStdString();
  Window.Run();
  // Results are read only once the runner is idle, so ResultRows sees every page; the wait is
  // bounded at 20 seconds.
  ASSERT_TRUE(Window.WaitUntilIdle(20000));
  QString Error;
  // The same text runs on the direct QtSql connection, and Error receives any failure. The
  // expected rows must not be empty, so two empty results cannot count as a match.
  const auto Want = RowsOf(Direct, Statement, &Error);
  ASSERT_EQ(Error, "");
  ASSERT_FALSE(Want.isEmpty());
  // On a mismatch, the SQL the designer generated is printed next to the rows.
  EXPECT_EQ(ResultRows(Window), Want) << Window.Vexar()->GetSQL();
}

// Each test gets a private MariaDB server with a small shop database, built through the
// command-line client, and records the window's messages instead of showing them.
class MariaDBWorkbench : public ::testing::Test {
 protected:
  void SetUp() override {
    // The server counts as ready once the client can run SELECT 1 and exits with status 0.
    ASSERT_TRUE(FServer.Start(VEXAR_MARIADB_INSTALL_DB, VEXAR_MARIADBD, [this] {
      return Client("SELECT 1") == 0;
    })) << FServer.Error();
    // A single client call creates both tables and their rows. On a nonzero exit status, the
    // client's log is printed.
    ASSERT_EQ(
        Client("CREATE DATABASE shop; USE shop;"
               "CREATE TABLE customers (id INT PRIMARY KEY, name VARCHAR(40), city VARCHAR(40));"
               "CREATE TABLE orders (id INT PRIMARY KEY, customer_id INT, total DECIMAL(8,2));"
               "INSERT INTO customers VALUES (1,'Ann','Oslo'),(2,'Bob','Cork'),(3,'Dee','Oslo');"
               "INSERT INTO orders VALUES (10,1,20.5),(11,1,4),(12,2,7.25),(13,3,1),(14,3,99);"),
        0)
        << ReadFile(FServer.Folder() + "/client.log");
    FMessages = std::make_unique<TRecordedMessages>();
  }
  void TearDown() override {
    FMessages.reset();
    FServer.Stop();
  }
  // Runs the client with the server's own defaults file and appends its output to client.log; the
  // return value is the client's exit status.
  int Client(const std::string& Sql) {
    return ServerKit::Run({VEXAR_MARIADB_CLIENT, "--defaults-file=" + FServer.Config(), "-e", Sql},
                          FServer.Folder() + "/client.log");
  }
  TConnectionSettings Settings() const {
    TConnectionSettings S;
    S.Driver = "QMYSQL";
    S.DatabaseName = "shop";
    S.User = "root";
    // Root connects without a password, over the server's local socket rather than a network port.
    S.Options = QString::fromStdString("UNIX_SOCKET=" + FServer.Socket());
    return S;
  }

  TMariaDBServer FServer;
  std::unique_ptr<TRecordedMessages> FMessages;
};

TEST_F(MariaDBWorkbench, RunsAStatementOfTheMySQLDesignerAndCancelsOnTheServer) {
  // Drops any connection already registered under this name before OpenConnection adds it again.
  QSqlDatabase::removeDatabase("direct-my");
  {
    TMainWindow Window;
    ASSERT_EQ(Window.OpenDatabase(Settings()), "");
    // Opening a MySQL driver connection must select the MySQL designer.
    EXPECT_TRUE(qobject_cast<TMySQLVexar*>(Window.Vexar()));
    EXPECT_EQ(Window.Tables()->VisibleTables(), (QStringList{"customers", "orders"}));
    ASSERT_EQ(OpenConnection(Settings(), "direct-my"), "");
    ExpectSameRowsAsQtSql(Window,
                          "SELECT c.name, SUM(o.total) AS spent FROM customers c "
                          "INNER JOIN orders o ON c.id = o.customer_id "
                          "WHERE c.city = 'Oslo' GROUP BY c.name ORDER BY c.name",
                          QSqlDatabase::database("direct-my"));

    // Cancel asks the server to stop the query, so the next one does not wait.
    TQueryRunner* Runner = Window.Runner();
    // SLEEP(30) holds the server for 30 seconds. The next run can finish within 5 seconds only if
    // the cancel actually reached the server.
    Runner->Run("SELECT SLEEP(30)");
    QTest::qWait(300);
    Window.CancelRun();
    QElapsedTimer T;
    T.start();
    Runner->Run("SELECT 1");
    ASSERT_TRUE(Window.WaitUntilIdle(20000));
    EXPECT_LT(T.elapsed(), 5000);
    EXPECT_EQ(Runner->Model()->rowCount(), 1);
  }
  // Closed only after the window's block has ended, once nothing uses the connection any more.
  CloseConnection("direct-my");

  // A wrong password gives the server's message.
  TMainWindow Window;
  TConnectionSettings Wrong = Settings();
  Wrong.User = "nobody";
  Wrong.Password = "wrong";
  // OpenDatabase returns the driver's error text, which carries the server's own refusal.
  const QString Error = Window.OpenDatabase(Wrong);
  EXPECT_TRUE(Error.contains("Access denied")) << Error.toStdString();
}

// The embedded engine reads its configuration from a private root, which
// must stay in place while the client library is loaded: one per process.
const std::string& FirebirdFolder() {
  // Static locals: the folder is set up on the first call only and stays until the process exits.
  static TTempDir Dir;
  static const bool Made = [] {
    const std::string& T = Dir.Path();
    const std::string R = T + "/fbroot";
    mkdir(R.c_str(), 0700);
    mkdir((T + "/lock").c_str(), 0700);
    // The installed engine's plugins and message files are linked in, while firebird.conf is
    // written fresh so the security database lives in the temporary folder.
    for (const char* F : {"plugins", "intl", "UDF", "firebird.msg", "plugins.conf"})
      symlink((std::string(VEXAR_FIREBIRD_ROOT) + "/" + F).c_str(), (R + "/" + F).c_str());
    WriteFile(R + "/firebird.conf", "SecurityDatabase = " + T + "/security3.fdb\n");
    // The engine reads these variables, so they must be set before any Firebird connection is
    // opened.
    setenv("FIREBIRD", R.c_str(), 1);
    setenv("FIREBIRD_LOCK", (T + "/lock").c_str(), 1);
    return true;
  }();
  (void)Made;
  return Dir.Path();
}

TEST(FirebirdWorkbench, RunsAStatementOfTheFirebirdDesignerOnTheEmbeddedEngine) {
  TRecordedMessages Messages;
  // Calling this first ensures the environment is in place before isql or the driver loads the
  // client library.
  const std::string T = FirebirdFolder();
  const std::string File = T + "/shop.fdb";
  WriteFile(T + "/shop.sql",
            "SET SQL DIALECT 3;\n"
            "CREATE DATABASE '" +
                File +
                "' USER 'SYSDBA' DEFAULT CHARACTER SET UTF8;\n"
                "CREATE TABLE CUSTOMERS (ID INTEGER NOT NULL PRIMARY KEY, NAME VARCHAR(40), "
                "CITY VARCHAR(40));\n"
                "CREATE TABLE ORDERS (ID INTEGER NOT NULL PRIMARY KEY, CUSTOMER_ID INTEGER, "
                "TOTAL NUMERIC(8,2));\n"
                "COMMIT;\n"
                "INSERT INTO CUSTOMERS VALUES (1, 'Ann', 'Oslo');\n"
                "INSERT INTO CUSTOMERS VALUES (2, 'Bob', 'Cork');\n"
                "INSERT INTO CUSTOMERS VALUES (3, 'Dee', 'Oslo');\n"
                "INSERT INTO ORDERS VALUES (10, 1, 20.5);\n"
                "INSERT INTO ORDERS VALUES (11, 1, 4);\n"
                "INSERT INTO ORDERS VALUES (12, 2, 7.25);\n"
                "INSERT INTO ORDERS VALUES (14, 3, 99);\n"
                "COMMIT;\n");
  // isql runs the script quietly and writes its output to isql.log.
  ASSERT_EQ(ServerKit::Run({VEXAR_ISQL, "-q", "-i", T + "/shop.sql"}, T + "/isql.log"), 0)
      << ReadFile(T + "/isql.log");
  // An empty log means no statement of the script reported an error.
  ASSERT_EQ(ReadFile(T + "/isql.log"), "");

  TConnectionSettings S;
  S.Driver = "QIBASE";
  S.DatabaseName = QString::fromStdString(File);
  S.User = "SYSDBA";
  {
    TMainWindow Window;
    ASSERT_EQ(Window.OpenDatabase(S), "");
    auto* IB = qobject_cast<TInterBaseVexar*>(Window.Vexar());
    ASSERT_TRUE(IB);
    EXPECT_EQ(IB->GetSQLServer(), qssFireBird);
    // Unquoted names are stored in upper case by Firebird, so the list shows them that way.
    EXPECT_EQ(Window.Tables()->VisibleTables(), (QStringList{"CUSTOMERS", "ORDERS"}));
    ASSERT_EQ(OpenConnection(S, "direct-fb"), "");
    ExpectSameRowsAsQtSql(Window,
                          "SELECT C.NAME, SUM(O.TOTAL) AS SPENT FROM CUSTOMERS C "
                          "INNER JOIN ORDERS O ON C.ID = O.CUSTOMER_ID "
                          "WHERE C.CITY = 'Oslo' GROUP BY C.NAME ORDER BY C.NAME",
                          QSqlDatabase::database("direct-fb"));

    // Cancel stops the engine's request, so the next statement runs at once.
    TQueryRunner* Runner = Window.Runner();
    // A four-way cross join of a system table makes the count run long enough to still be busy
    // when cancelled.
    Runner->Run("SELECT COUNT(*) FROM RDB$FIELDS A, RDB$FIELDS B, RDB$FIELDS C, RDB$FIELDS D");
    QTest::qWait(300);
    ASSERT_TRUE(Runner->Busy());
    Window.CancelRun();
    QElapsedTimer T;
    T.start();
    Runner->Run("SELECT COUNT(*) FROM CUSTOMERS");
    ASSERT_TRUE(Window.WaitUntilIdle(20000));
    EXPECT_LT(T.elapsed(), 5000);
    ASSERT_EQ(Runner->Model()->rowCount(), 1);
    // CUSTOMERS holds three rows, so the count confirms the new statement ran to completion.
    EXPECT_EQ(Runner->Model()->Row(0)[0].toInt(), 3);
  }
  CloseConnection("direct-fb");
}

}  // namespace
}  // namespace Vexar::Workbench
