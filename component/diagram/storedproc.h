// TVXStoredProc: a box for a selectable stored procedure. Its rows are the
// procedure's result columns (like a table's columns: ticked for output and
// linked) followed by its input parameters, whose tick means "has a value".
// Parameter rows never fire OnCheckItem, never count in the field state and
// are never linked; ticking one runs the component's parameter-entry event.
#pragma once

#include <memory>
#include <string>

#include "component/diagram/table.h"
#include "platform/params.h"

namespace Vexar {

class TVXStoredProc : public TVXTable {
 public:
  // Columns from DataSet, then one row per parameter of Params (none when
  // it is null), each a copy kept by the box.
  TVXStoredProc(TVXWorkArea* WorkArea, const TDataSet* DataSet, const std::string& Name,
                const TParams* Params);
  ~TVXStoredProc() override;

  TParams* Params() const { return FParams.get(); }
  QColor GetClientColor() const override;
  // The argument list of the procedure call from the parameter rows:
  // ":NAME" for a parameter without value, NULL, numbers with a "." as
  // decimal point whatever the locale, texts and dates in single quotes
  // (quotes inside doubled), T or F; separated by ", ".
  std::string GetParameters() const;

 private:
  std::unique_ptr<TParams> FParams;
};

}  // namespace Vexar
