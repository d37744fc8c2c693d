// Speed of the diagram: building the boxes and links of statements of 10,
// 50 and 200 tables (as loading a statement does: a box per table, found
// again by alias, and a link per join), and adding and removing one link on
// a full diagram. After the runs a summary checks that building is linear:
// the cost per table at 200 tables is at most 1.2 times the cost at 10.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <algorithm>
#include <cstdio>
#include <ctime>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "component/diagram/links.h"
#include "component/diagram/table.h"
#include "component/diagram/workarea.h"
#include "component/vexar.h"

namespace Vexar::Bench {
namespace {

constexpr int Sizes[] = {10, 50, 200};
constexpr int ColumnsPerTable = 6;

// CPU time of this thread: the machine may be shared, and building runs on
// one thread.
double ThreadSeconds() {
  timespec T{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &T);
  return double(T.tv_sec) + double(T.tv_nsec) * 1e-9;
}

// Best (least) time per table seen for each size, in nanoseconds.
std::map<int, double>& BestPerTable() {
  static std::map<int, double> M;
  return M;
}

const TDataSet& Columns() {
  static const std::unique_ptr<TDataSet> D = [] {
    auto S = std::make_unique<TDataSet>();
    S->Fields().Add("ID", ftInteger);
    S->Fields().Add("PARENT_ID", ftInteger);
    for (int i = 2; i < ColumnsPerTable; ++i)
      S->Fields().Add("C" + std::to_string(i), ftString);
    return S;
  }();
  return *D;
}

// Boxes T0 .. T(N-1); each T(i) links its PARENT_ID to T(i-1).ID, and every
// fifth table also links back to T0, so that the graph has cycles.
void Build(TVXWorkArea* W, int N) {
  for (int i = 0; i < N; ++i)
    W->AddPanel("T" + std::to_string(i), &Columns());
  for (int i = 1; i < N; ++i) {
    TVXTable* Child = W->GetTable("T" + std::to_string(i));
    TVXTable* Parent = W->GetTable("T" + std::to_string(i - 1));
    W->AddLink(Child, Parent, Child->GetFieldItem("PARENT_ID"), Parent->GetFieldItem("ID"));
    if (i % 5 == 0) {
      TVXTable* Root = W->GetTable("T0");
      W->AddLink(Child, Root, Child->GetFieldItem("C2"), Root->GetFieldItem("C2"));
    }
  }
}

void BuildDiagram(benchmark::State& State) {
  const int N = static_cast<int>(State.range(0));
  double Best = 1e300;
  bool Built = true;
  for (auto _ : State) {
    // A new component each time, made and freed outside the measured part.
    auto V = std::make_unique<TSQLVexar>();
    V->resize(800, 600);
    const double Start = ThreadSeconds();
    Build(V->WorkArea(), N);
    const double Seconds = ThreadSeconds() - Start;
    State.SetIterationTime(Seconds);
    Best = std::min(Best, Seconds * 1e9 / N);
    Built = Built && V->WorkArea()->TablesCount() == N &&
            V->WorkArea()->LinksCount() == N - 1 + (N - 1) / 5;
  }
  if (!Built)
    State.SkipWithError("the diagram was not built");
  State.counters["ns_per_table"] = Best;
  double& Kept = BestPerTable()[N];
  Kept = Kept == 0 ? Best : std::min(Kept, Best);
}

// One link added and deleted again on a diagram of N tables.
void AddRemoveLink(benchmark::State& State) {
  const int N = static_cast<int>(State.range(0));
  TSQLVexar V;
  V.resize(800, 600);
  TVXWorkArea* W = V.WorkArea();
  Build(W, N);
  TVXTable* A = W->GetTable("T" + std::to_string(N / 2));
  TVXTable* B = W->GetTable("T" + std::to_string(N - 1));
  for (auto _ : State) {
    TVXLink* L = W->AddLink(A, B, A->GetFieldItem("C3"), B->GetFieldItem("C3"));
    W->DeleteLink(L);
  }
  if (W->LinksCount() != N - 1 + (N - 1) / 5)
    State.SkipWithError("the link was not removed");
}

}  // namespace
}  // namespace Vexar::Bench

int main(int argc, char** argv) {
  if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
    qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication App(argc, argv);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv))
    return 2;
  using namespace Vexar::Bench;
  for (int N : Sizes) {
    benchmark::RegisterBenchmark(("BuildDiagram/" + std::to_string(N)).c_str(), BuildDiagram)
        ->Arg(N)
        ->UseManualTime()
        ->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark(("AddRemoveLink/" + std::to_string(N)).c_str(), AddRemoveLink)
        ->Arg(N)
        ->Unit(benchmark::kMicrosecond);
  }
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  const auto& Best = BestPerTable();
  if (Best.count(10) && Best.count(200)) {
    const double Ratio = Best.at(200) / Best.at(10);
    std::printf(
        "\nSummary: building costs %.0f ns per table at 10 tables, %.0f at 50, %.0f at 200;"
        "\n  200 versus 10: %.2f (target at most 1.20): %s\n",
        Best.at(10), Best.count(50) ? Best.at(50) : 0.0, Best.at(200), Ratio,
        Ratio <= 1.2 ? "met" : "MISSED");
  }
  return 0;
}
