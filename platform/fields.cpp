/*
 * Keeps a data set's columns as owned fields in the order they were added, found either by
 * position with a bounds check or by exact name.
 */
#include "platform/fields.h"

#include "platform/exception.h"
#include "platform/format.h"

namespace Vexar {

TField* TFields::Add(const std::string& FieldName, TFieldType DataType, int Size) {
  FItems.push_back(std::make_unique<TField>(FieldName, DataType, Size));
  return FItems.back().get();
}

TField* TFields::Fields(int Index) const {
  if (Index < 0 || Index >= Count())
    throw EListError(Format("List index out of bounds (%d)", Index));
  return FItems[Index].get();
}

// A linear scan; when two fields share a name, the one added first is returned.
TField* TFields::FindField(const std::string& FieldName) const {
  for (const auto& F : FItems)
    if (F->FieldName() == FieldName)
      return F.get();
  return nullptr;
}

}  // namespace Vexar
