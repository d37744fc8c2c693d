/*
 * Builds the fixture the diagram tests share. TTestSchema owns data sets keyed by table name, plus
 * extra sets from Columns kept alive as long as the schema. DiagramTest makes a component with
 * unquoted identifiers and a fixed work area font, and turns "ALIAS.COLUMN" names into boxes and
 * rows. RunScript reads words split at white space and sends each one to an edit by its first
 * character. The destructor runs queued calls before the component goes.
 */
#include "diagramtest.h"

#include <QCoreApplication>
#include <QFont>
#include <sstream>

namespace Vexar {

TTestSchema::TTestSchema() {
  // Adds the columns in the order given and stores the set under Name, replacing any set of that
  // name.
  auto Make = [this](const std::string& Name,
                     std::initializer_list<std::pair<const char*, TFieldType>> Cols) {
    auto D = std::make_unique<TDataSet>();
    for (const auto& [C, T] : Cols)
      D->Fields().Add(C, T);
    FSets[Name] = std::move(D);
  };
  Make("EMP",
       {{"ID", ftInteger}, {"NAME", ftString}, {"DEPT_ID", ftInteger}, {"BOSS_ID", ftInteger}});
  Make("DEPT", {{"ID", ftInteger}, {"NAME", ftString}, {"HEAD_ID", ftInteger}});
  Make("PROJ", {{"ID", ftInteger}, {"DEPT_ID", ftInteger}, {"LEAD_ID", ftInteger}});
  Make("A", {{"X", ftInteger}});
  Make("B", {{"X", ftInteger}});
  Make("C", {{"X", ftInteger}});
}

TDataSet* TTestSchema::DataSet(const std::string& Name) {
  // operator[] inserts an empty pointer for an unknown name, which is then filled, so an unknown
  // table gives a set with no columns rather than null.
  auto& D = FSets[Name];
  if (!D)
    D = std::make_unique<TDataSet>();
  return D.get();
}

// Each call makes a new set; Columns(3) gives F0, F1 and F2, all strings.
TDataSet* TTestSchema::Columns(int N) {
  auto D = std::make_unique<TDataSet>();
  for (int i = 0; i < N; ++i)
    D->Fields().Add("F" + std::to_string(i), ftString);
  FExtra.push_back(std::move(D));
  return FExtra.back().get();
}

DiagramTest::DiagramTest() : V(std::make_unique<TSQLVexar>()) {
  V->SetQuoteIdentifiers(false);
  W = V->WorkArea();
  // An 11 pixel font keeps the box sizes that the drawing tests probe independent of the default
  // font.
  QFont F = W->font();
  F.setPixelSize(11);
  W->SetFont(F);
  V->resize(800, 600);
}

DiagramTest::~DiagramTest() {
  ProcessQueued();
}

TVXTable* DiagramTest::Add(const std::string& Name) {
  return W->AddPanel(Name, Schema.DataSet(Name));
}

TVXTable* DiagramTest::Box(const std::string& Alias) {
  TVXTable* T = W->GetTable(Alias);
  EXPECT_NE(T, nullptr) << "no box " << Alias;
  return T;
}

TVXListItem* DiagramTest::Row(const std::string& Dotted) {
  // Splits at the first dot; with no dot, npos + 1 wraps to 0, so the whole word names both the
  // box and the column.
  const size_t Dot = Dotted.find('.');
  TVXTable* T = Box(Dotted.substr(0, Dot));
  TVXListItem* R = T ? T->GetFieldItem(Dotted.substr(Dot + 1)) : nullptr;
  EXPECT_NE(R, nullptr) << "no row " << Dotted;
  return R;
}

TVXLink* DiagramTest::Link(const std::string& From, const std::string& To) {
  TVXListItem* A = Row(From);
  TVXListItem* B = Row(To);
  return A && B ? W->AddLink(A->Table(), B->Table(), A, B) : nullptr;
}

TVXLink* DiagramTest::FindLink(const std::string& From, const std::string& To) {
  TVXListItem* A = Row(From);
  TVXListItem* B = Row(To);
  // Checks both orientations, since a link may be stored either way round.
  for (int i = 0; i < W->LinksCount(); ++i) {
    TVXLink* L = W->Links(i);
    if ((L->Item1() == A && L->Item2() == B) || (L->Item1() == B && L->Item2() == A))
      return L;
  }
  return nullptr;
}

void DiagramTest::RunScript(const std::string& Script) {
  std::istringstream In(Script);
  std::string Op;
  while (In >> Op) {
    // "+EMP.DEPT_ID=DEPT.ID" gives Arg "EMP.DEPT_ID=DEPT.ID", split at '=' into the two rows; x, u
    // and @ ignore Eq.
    const std::string Arg = Op.substr(1);
    const size_t Eq = Arg.find('=');
    switch (Op[0]) {
      case '+':
        EXPECT_NE(Link(Arg.substr(0, Eq), Arg.substr(Eq + 1)), nullptr) << Op;
        break;
      case '-':
        W->DeleteLink(FindLink(Arg.substr(0, Eq), Arg.substr(Eq + 1)));
        break;
      case 'x':
        W->CloseTable(Box(Arg));
        break;
      case 'u':
        W->UnlinkTable(Box(Arg));
        break;
      case '@':
        EXPECT_NE(Add(Arg), nullptr) << Op;
        break;
      default:
        ADD_FAILURE() << "bad op " << Op;
    }
  }
}

void DiagramTest::ProcessQueued() {
  // Each round also delivers the events posted during the round before.
  for (int i = 0; i < 3; ++i)
    QCoreApplication::processEvents();
}

}  // namespace Vexar
