// Speed of the diagram: building the boxes and links of statements of 10,
// 50 and 200 tables (as loading a statement does: a box per table, found
// again by alias, and a link per join), and adding and removing one link on
// a full diagram, and painting a diagram of 50 boxes and 80 links against
// the same primitives painted with plain QPainter calls. After the runs a summary checks that
// building is linear: the cost per table at 200 tables is at most 1.2 times the cost at 10.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QImage>
#include <QPainter>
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

// Best times of a full paint: the diagram's own (0) and the plain one (1).
double* BestPaint() {
  static double Best[2] = {1e300, 1e300};
  return Best;
}

// A diagram of 50 boxes in 5 rows and 80 links between neighbours.
void BuildPaintScene(TVXWorkArea* W) {
  for (int i = 0; i < 50; ++i) {
    TVXTable* T = W->AddPanel("T" + std::to_string(i), &Columns());
    T->MoveTable((i % 10) * 150 + 10 - T->Left(), (i / 10) * 170 + 10 - T->Top());
    T->GetFieldItem("C2")->UpdateCheck(true);
  }
  int Made = 0;
  for (int i = 1; i < 50 && Made < 80; ++i) {
    TVXTable* A = W->GetTable("T" + std::to_string(i));
    TVXTable* B = W->GetTable("T" + std::to_string(i - 1));
    Made += W->AddLink(A, B, A->GetFieldItem("PARENT_ID"), B->GetFieldItem("ID")) != nullptr;
    if (i >= 10) {
      TVXTable* Up = W->GetTable("T" + std::to_string(i - 10));
      Made += W->AddLink(A, Up, A->GetFieldItem("C3"), Up->GetFieldItem("C3")) != nullptr;
    }
  }
}

// The whole diagram painted into an image, as a paint event does.
void PaintDiagram(benchmark::State& State) {
  TSQLVexar V;
  V.resize(1600, 1100);
  V.show();
  BuildPaintScene(V.WorkArea());
  QImage Image(V.WorkArea()->viewport()->size(), QImage::Format_ARGB32_Premultiplied);
  for (auto _ : State) {
    const double Start = ThreadSeconds();
    V.WorkArea()->viewport()->render(&Image);
    benchmark::DoNotOptimize(Image.bits());
    BestPaint()[0] = std::min(BestPaint()[0], ThreadSeconds() - Start);
  }
}

// The same rectangles, lines and texts painted with plain QPainter calls.
void PaintRaw(benchmark::State& State) {
  TSQLVexar V;
  V.resize(1600, 1100);
  V.show();
  TVXWorkArea* W = V.WorkArea();
  BuildPaintScene(W);
  QImage Image(W->viewport()->size(), QImage::Format_ARGB32_Premultiplied);
  QFont Bold = W->font();
  Bold.setBold(true);
  for (auto _ : State) {
    const double Start = ThreadSeconds();
    QPainter P(&Image);
    P.fillRect(Image.rect(), Qt::white);
    for (int i = 0; i < W->TablesCount(); ++i) {
      const TVXTable* T = W->Tables(i);
      const QRect B = T->WindowRect(T->GetBoundsRect());
      P.fillRect(B, Qt::lightGray);
      P.drawRect(B.adjusted(0, 0, -1, -1));
      P.drawRect(B.adjusted(1, 1, -2, -2));
      P.drawRect(B.adjusted(2, T->CaptionHeight(), -3, -3));
      P.setFont(Bold);
      P.drawText(T->WindowRect(T->GetCaptionRect()), Qt::AlignVCenter, "T");
      for (int b = 0; b < 4; ++b)
        P.drawRect(B.right() - 12 * b - 14, B.top() + 4, 11, 11);
      P.fillRect(T->WindowRect(T->GetClientRect()), Qt::white);
      P.setFont(W->font());
      for (int r = 0; r < T->Count(); ++r) {
        const QRect R = T->GetItemRect(T->Items(r));
        P.drawRect(R.left() + 2, R.top() + 2, 11, 11);
        P.drawText(R.adjusted(16, 0, 0, 0), Qt::AlignVCenter,
                   QString::fromStdString(T->Items(r)->Name()));
      }
    }
    for (int i = 0; i < W->LinksCount(); ++i) {
      const TVXLink* L = W->Links(i);
      QPolygon Line;
      for (int k = 0; k < L->GetCountPoints(); ++k)
        Line << L->GetPoint(k);
      P.drawPolyline(Line);
      P.drawEllipse(QRect(Line.first(), QSize(6, 6)));
      P.drawEllipse(QRect(Line.last(), QSize(6, 6)));
    }
    P.end();
    benchmark::DoNotOptimize(Image.bits());
    BestPaint()[1] = std::min(BestPaint()[1], ThreadSeconds() - Start);
  }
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
  benchmark::RegisterBenchmark("PaintDiagram/50boxes/80links", PaintDiagram)
      ->Unit(benchmark::kMicrosecond);
  benchmark::RegisterBenchmark("PaintRaw/50boxes/80links", PaintRaw)->Unit(benchmark::kMicrosecond);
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
  const double* Paint = BestPaint();
  if (Paint[0] < 1e300 && Paint[1] < 1e300)
    std::printf(
        "Summary: painting 50 boxes and 80 links takes %.0f us, the same primitives painted "
        "plainly %.0f us;\n  ratio %.2f (target at most 2.00): %s\n",
        Paint[0] * 1e6, Paint[1] * 1e6, Paint[0] / Paint[1],
        Paint[0] <= 2 * Paint[1] ? "met" : "MISSED");
  return 0;
}
