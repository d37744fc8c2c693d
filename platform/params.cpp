/*
 * Copies parameters and makes or finds them by name within a TParams collection.
 */
#include "platform/params.h"

#include "platform/strutils.h"

namespace Vexar {

// Only another TParam is copied field by field; any other source goes to the inherited Assign.
void TParam::Assign(const TPersistent* Source) {
  const auto* P = dynamic_cast<const TParam*>(Source);
  if (!P) {
    TCollectionItem::Assign(Source);
    return;
  }
  FName = P->FName;
  FParamType = P->FParamType;
  FDataType = P->FDataType;
  FValue = P->FValue;
}

TParam* TParams::CreateParam(TFieldType DataType, const std::string& Name, TParamType ParamType) {
  // The item joins the collection through its item class before its name and types are set.
  TParam* P = Add();
  P->SetName(Name);
  P->SetDataType(DataType);
  P->SetParamType(ParamType);
  return P;
}

// Names match without regard to ASCII case; the first match wins, and null means none.
TParam* TParams::FindParam(const std::string& Name) const {
  for (int i = 0; i < Count(); ++i)
    if (SameText(Items(i)->Name(), Name))
      return Items(i);
  return nullptr;
}

}  // namespace Vexar
