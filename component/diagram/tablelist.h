// TVXTableList: the boxes of a work area as applications and the component
// see them: count, box by position (front-most first), look-ups by table
// name and alias, and adding and deleting boxes through the work area (so
// that a deletion asks permission like a closing box does).
#pragma once

#include <QPointer>
#include <string>

#include "component/diagram/workarea.h"

namespace Vexar {

class TVXTableList {
 public:
  explicit TVXTableList(TVXWorkArea* WorkArea) : FWorkArea(WorkArea) {}

  TVXWorkArea* WorkArea() const { return FWorkArea; }
  int GetTablesCount() const;
  // The box at Index, or null outside the list.
  TVXTable* GetTable(int Index) const;
  TVXTable* AddTable(const std::string& Name, const TDataSet* DataSet);
  TVXTable* AddProc(const std::string& Name, const TDataSet* DataSet, const TParams* Params);
  // Closes Table as its close button does; nothing for a foreign box.
  void DeleteTable(TVXTable* Table);
  TVXTable* FindByName(const std::string& Name) const;
  TVXTable* FindByAlias(const std::string& Alias) const;

 private:
  QPointer<TVXWorkArea> FWorkArea;
};

}  // namespace Vexar
