// Speed of the condition panels as their trees grow: rebuilding a WHERE
// panel from a statement of N conditions (N leaves, every tenth pair in an
// OR group), typing one character into the value editor open on the last
// row, and painting the panel. Rebuilding costs time linear in N; typing
// and painting cost the same for every N (only the edited row and the rows
// shown are touched). The summary prints the cost per condition of each
// size, which stays flat when the rebuild is linear.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QPlainTextEdit>
#include <cstdio>
#include <map>
#include <memory>
#include <string>

#include "component/conditions/conditionpanels.h"
#include "component/vexar.h"

namespace {

using namespace Vexar;

std::string Statement(int N) {
  std::string S = "SELECT * FROM T WHERE ";
  for (int i = 0; i < N; ++i) {
    if (i > 0)
      S += " AND ";
    const std::string C = "T.C" + std::to_string(i);
    if (i % 10 == 9)
      S += "((" + C + " = 1) OR (" + C + " BETWEEN 2 AND 3))";
    else
      S += "(" + C + " = " + std::to_string(i) + ")";
  }
  return S;
}

std::unique_ptr<TSQLVexar> MakeComponent(int N) {
  auto V = std::make_unique<TSQLVexar>();
  V->SetQuoteIdentifiers(false);
  V->resize(800, 600);
  V->show();
  V->SetSQL(Statement(N));
  QApplication::processEvents();  // shown and laid out: paints really draw
  return V;
}

std::map<int, double> RefreshNs;

void BM_Refresh(benchmark::State& State) {
  const int N = static_cast<int>(State.range(0));
  const auto V = MakeComponent(N);
  TVXCriterionPanel* P = V->WherePanel();
  for (auto _ : State) {
    P->RefreshRows();
    benchmark::DoNotOptimize(P->DisplayRows().size());
  }
  State.counters["rows"] = static_cast<double>(P->DisplayRows().size());
  State.counters["per_condition"] =
      benchmark::Counter(static_cast<double>(N), benchmark::Counter::kIsIterationInvariantRate |
                                                     benchmark::Counter::kInvert);
}

void BM_TypeCharacter(benchmark::State& State) {
  const int N = static_cast<int>(State.range(0));
  const auto V = MakeComponent(N);
  TVXCriterionPanel* P = V->WherePanel();
  TVXCriterionRow* Last = P->DisplayRows().back();
  P->OpenEditor(Last->Controls(vxeFirstArgument));
  QPlainTextEdit* E = P->ValueEditor();
  for (auto _ : State) {
    E->insertPlainText("7");
    E->textCursor().deletePreviousChar();
  }
  P->CancelEditor();
}

void BM_Paint(benchmark::State& State) {
  const int N = static_cast<int>(State.range(0));
  const auto V = MakeComponent(N);
  TVXCriterionPanel* P = V->WherePanel();
  for (auto _ : State)
    P->viewport()->repaint();
}

BENCHMARK(BM_Refresh)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TypeCharacter)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Paint)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
  if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
    qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication App(argc, argv);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv))
    return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
