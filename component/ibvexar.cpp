/*
 * Builds the InterBase and Firebird component around a TVXIBSelectParser, which CreateParser
 * supplies. The SQL dialect is kept by the parser's scanner and the server family by the parser
 * itself, and each is reached through a dynamic_cast. A parser or scanner of another type
 * therefore reads back as qibDialect1 or qssInterBase, and setting it does nothing. The
 * form-loading setters check each value against its Qt enumeration before passing it on.
 */
#include "component/ibvexar.h"

#include <QMetaEnum>
#include <QtDebug>

namespace Vexar {

TInterBaseVexar::TInterBaseVexar(QWidget* Parent) : TCustomVexar(Parent) {
  Initialize();
}

// Design time.
TInterBaseVexar::TInterBaseVexar(QWidget* Parent, TVXDesigning)
    : TCustomVexar(Parent, TVXDesigning{}) {
  Initialize();
}

std::unique_ptr<TVXSelectParser> TInterBaseVexar::CreateParser() {
  return TVXSelectParser::Create<TVXIBSelectParser>();
}

TVXIBSelectParser* TInterBaseVexar::IBParser() const {
  return dynamic_cast<TVXIBSelectParser*>(Parser());
}

TVXSQLDialect TInterBaseVexar::GetSQLDialect() const {
  // Parser() is dereferenced here, unlike in IBParser's callers, because only its scanner's type
  // is tested.
  const auto* Scanner = dynamic_cast<const TVXIBScanner*>(Parser()->Scanner());
  return Scanner ? Scanner->SQLDialect() : Vexar::qibDialect1;
}

void TInterBaseVexar::SetSQLDialect(TVXSQLDialect Value) {
  if (auto* Scanner = dynamic_cast<TVXIBScanner*>(Parser()->Scanner()))
    Scanner->SetSQLDialect(Value);
}

TVXIBSQLServer TInterBaseVexar::GetSQLServer() const {
  const TVXIBSelectParser* P = IBParser();
  return P ? P->SQLServer() : Vexar::qssInterBase;
}

void TInterBaseVexar::SetSQLServer(TVXIBSQLServer Value) {
  TVXIBSelectParser* P = IBParser();
  // Comparing first leaves the parser untouched when it already has Value.
  if (P && P->SQLServer() != Value)
    P->SetSQLServer(Value);
}

// Form loading: the properties take only values their enumerations name.
namespace {

template <class E>
bool IsEnumerator(const TInterBaseVexar* Self, E Value, const char* Property) {
  // valueToKey gives null for an int that no enumerator holds, so SQLDialectKind(-1) is logged
  // with its number and refused.
  if (QMetaEnum::fromType<E>().valueToKey(Value))
    return true;
  qWarning().noquote() << Self->objectName() + QStringLiteral(": ") + QLatin1String(Property) +
                              QStringLiteral(", %1 names no value; it is ignored").arg(int(Value));
  return false;
}

}  // namespace

// The static_cast relies on each SQLDialectKind enumerator having the core constant's value, as
// the header's enum defines them.
void TInterBaseVexar::SetSQLDialectProperty(SQLDialectKind Value) {
  if (IsEnumerator(this, Value, "SQLDialect"))
    SetSQLDialect(static_cast<Vexar::TVXSQLDialect>(Value));
}

void TInterBaseVexar::SetSQLServerProperty(SQLServerKind Value) {
  if (IsEnumerator(this, Value, "SQLServer"))
    SetSQLServer(static_cast<Vexar::TVXIBSQLServer>(Value));
}
// End of form loading.

}  // namespace Vexar
