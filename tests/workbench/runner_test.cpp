// Running statements in the worker thread: pages fetched on demand, a limit
// on the rows kept, and Cancel that stops the engine so the next run starts
// at once.
#include <QElapsedTimer>
#include <QSignalSpy>
#include <QTest>
#include <QThread>

#include "apps/workbench/queryrunner.h"
#include "fixture.h"

namespace Vexar::Workbench {
namespace {

// A result of 156 million rows, and a statement that counts for minutes.
const char* const HugeResult = "SELECT a.id, b.id FROM order_lines a CROSS JOIN order_lines b";
const char* const LongCount =
    "SELECT count(*) FROM order_lines a, order_lines b, orders c WHERE a.quantity + b.quantity > "
    "c.id";

TEST_F(WorkbenchTest, AHugeResultArrivesInPagesFetchedAsTheViewAsks) {
  TQueryRunner Runner(Sample());
  QSignalSpy Finished(&Runner, &TQueryRunner::Finished);
  Runner.Run(HugeResult);
  ASSERT_TRUE(WaitFor([&] { return !Finished.isEmpty(); }));
  EXPECT_EQ(Finished[0][0].toString(), "");
  TResultModel* M = Runner.Model();
  EXPECT_EQ(M->rowCount(), TQueryRunner::PageSize);
  EXPECT_EQ(M->columnCount(), 2);
  EXPECT_FALSE(M->AtEnd());
  ASSERT_TRUE(M->canFetchMore(QModelIndex()));
  M->fetchMore(QModelIndex());
  EXPECT_FALSE(M->canFetchMore(QModelIndex()));  // one page at a time
  ASSERT_TRUE(WaitFor([&] { return M->rowCount() == 2 * TQueryRunner::PageSize; }));
  EXPECT_EQ(M->Row(TQueryRunner::PageSize)[0].toInt(), 1);
  EXPECT_EQ(M->Row(TQueryRunner::PageSize)[1].toInt(), TQueryRunner::PageSize + 1);
}

TEST(ResultModel, StopsTakingRowsAtItsLimit) {
  TResultModel M;
  M.Reset({"n"});
  const QList<TRow> Page(TResultModel::MaxRows / 2 + 1, TRow{1});
  M.Append(Page, false);
  EXPECT_TRUE(M.canFetchMore(QModelIndex()));
  M.Append(Page, false);
  EXPECT_EQ(M.rowCount(), TResultModel::MaxRows);
  EXPECT_TRUE(M.Truncated());
  EXPECT_FALSE(M.canFetchMore(QModelIndex()));
}

TEST_F(WorkbenchTest, CancelStopsALongStatementAndTheNextRunsAtOnce) {
  TQueryRunner Runner(Sample());
  QSignalSpy Finished(&Runner, &TQueryRunner::Finished);
  Runner.Run(LongCount);
  QTest::qWait(300);
  ASSERT_TRUE(Runner.Busy());
  Runner.Cancel();
  EXPECT_FALSE(Runner.Busy());
  ASSERT_EQ(Finished.size(), 1);
  EXPECT_EQ(Finished[0][0].toString(), "Cancelled");

  QElapsedTimer T;
  T.start();
  Runner.Run("SELECT count(*) FROM customers");
  ASSERT_TRUE(WaitFor([&] { return Finished.size() == 2; }, 20000));
  EXPECT_EQ(Finished[1][0].toString(), "");
  EXPECT_EQ(Runner.Model()->Row(0)[0].toInt(), 1000);
  EXPECT_LT(T.elapsed(), 5000);  // the cancelled count did not run on
}

// A cancel may reach the engine just before the statement starts, when the
// engine does not yet see it; the cancelled statement must stop all the same.
TEST_F(WorkbenchTest, ACancelAtAnyMomentOfTheStartStopsTheStatement) {
  for (int Delay = 0; Delay <= 3000; Delay += 250) {
    TQueryRunner Runner(Sample());
    QSignalSpy Finished(&Runner, &TQueryRunner::Finished);
    Runner.Run(LongCount);
    QThread::usleep(Delay);  // the worker may be opening, preparing or running
    Runner.Cancel();
    QElapsedTimer T;
    T.start();
    Runner.Run("SELECT count(*) FROM customers");
    ASSERT_TRUE(WaitFor([&] { return Finished.size() == 2; }, 60000));
    EXPECT_EQ(Finished[1][0].toString(), "");
    EXPECT_LT(T.elapsed(), 5000) << "cancelled " << Delay << " us after the start";
  }
}

TEST_F(WorkbenchTest, TheWindowCancelsAndClosesWhileAStatementRuns) {
  TQueryRunner* Runner = FWindow->Runner();
  Runner->Run(LongCount);
  QTest::qWait(200);
  ASSERT_TRUE(Runner->Busy());
  auto* Cancel = FWindow->findChild<QWidget*>("CancelButton");
  ASSERT_TRUE(Cancel && !Cancel->isHidden());
  FWindow->CancelRun();
  EXPECT_TRUE(Cancel->isHidden());
  Runner->Run(LongCount);
  QElapsedTimer T;
  T.start();
  FWindow.reset();  // closes the connection of a running worker
  EXPECT_LT(T.elapsed(), 5000);
}

}  // namespace
}  // namespace Vexar::Workbench
