/*
 * Builds the MySQL component: CreateParser supplies a TVXMySelectParser, and MyParser reads it
 * back by dynamic_cast, which gives null for a parser of another type.
 */
#include "component/myvexar.h"

namespace Vexar {

TMySQLVexar::TMySQLVexar(QWidget* Parent) : TCustomVexar(Parent) {
  Initialize();
}

// Design time.
TMySQLVexar::TMySQLVexar(QWidget* Parent, TVXDesigning) : TCustomVexar(Parent, TVXDesigning{}) {
  Initialize();
}

std::unique_ptr<TVXSelectParser> TMySQLVexar::CreateParser() {
  return TVXSelectParser::Create<TVXMySelectParser>();
}

TVXMySelectParser* TMySQLVexar::MyParser() const {
  return dynamic_cast<TVXMySelectParser*>(Parser());
}

}  // namespace Vexar
