/*
 * Gives model items, collections and string lists their owning parser and caches the parser's
 * model host next to it. Their name, keyword and function text then passes through the host's
 * style. Without a host, keywords, functions and list names come back unchanged. Items added to or
 * inserted into a collection receive the collection's parser at once. Changing a collection's
 * parser passes the new one on to every item it already holds.
 */
#include "parser/collections.h"

#include "parser/scriptwriter.h"

namespace Vexar {

void TVXCollectionItem::SetParser(TVXSelectParser* Value) {
  FParser = Value;
  // The host is looked up once per parser change and cached, so the Process methods need not
  // consult the parser again.
  FHost = ModelHost(Value);
}

void TVXCollectionItem::Assign(const TPersistent* Source) {
  // Only a model item as source copies parser and host; any other source is handed to the base
  // Assign.
  if (const auto* Item = dynamic_cast<const TVXCollectionItem*>(Source)) {
    FParser = Item->FParser;
    FHost = Item->FHost;
    return;
  }
  TCollectionItem::Assign(Source);
}

std::string TVXCollectionItem::ProcessName(std::string_view S) const {
  std::string R;
  // Unlike the keyword and function methods, this leaves the null case to ScriptWriter: Style() is
  // null without a parser.
  ScriptWriter::AppendItemName(R, Style(), S);
  return R;
}

std::string TVXCollectionItem::ProcessKeyword(std::string_view S) const {
  return FHost ? FHost->Style.Keyword(S) : std::string(S);
}

std::string TVXCollectionItem::ProcessFunction(std::string_view S) const {
  return FHost ? FHost->Style.Function(S) : std::string(S);
}

void TVXCollection::SetParser(TVXSelectParser* Value) {
  // Skipping an unchanged parser avoids walking every item again.
  if (FParser == Value)
    return;
  FParser = Value;
  FHost = ModelHost(Value);
  for (int i = 0; i < Count(); ++i)
    Items(i)->SetParser(Value);
}

TVXCollectionItem* TVXCollection::Add() {
  auto* Item = static_cast<TVXCollectionItem*>(TCollection::Add());
  // The base creates the item of the collection's item class; the parser is set on it only
  // afterwards.
  Item->SetParser(FParser);
  return Item;
}

TVXCollectionItem* TVXCollection::Insert(int Index) {
  auto* Item = static_cast<TVXCollectionItem*>(TCollection::Insert(Index));
  Item->SetParser(FParser);
  return Item;
}

std::string TVXStringList::ProcessName(std::string_view S) const {
  if (!FHost)
    return std::string(S);
  std::string R;
  FHost->Style.AppendListName(R, S);
  return R;
}

}  // namespace Vexar
