// The bases of every model object: items, collections and string lists that
// carry a plain back-reference to the parser owning the model. Through it
// they reach the parser's model host (parser/modelhost.h): the style their
// text is written in and the parser's other lists; an object without a
// parser writes its text unchanged.
#pragma once

#include <string>
#include <string_view>

#include "parser/modelhost.h"
#include "platform/collection.h"
#include "platform/stringlist.h"

namespace Vexar {

class TVXSelectParser;

class TVXCollectionItem : public TCollectionItem {
 public:
  TVXSelectParser* Parser() const { return FParser; }
  // Stores the parser; subclasses hand it on to the objects they own.
  virtual void SetParser(TVXSelectParser* Value);
  // The parser's model host and the style of its text; null without a parser.
  const TVXModelHost* Host() const { return FHost; }
  const TVXSQLStyle* Style() const { return FHost ? &FHost->Style : nullptr; }
  // From another model item: copies the parser only; subclasses copy the rest.
  void Assign(const TPersistent* Source) override;

  // A table, field or alias name quoted as the dialect requires. A name that
  // contains ".db" (a file-based table) is quoted as one identifier.
  std::string ProcessName(std::string_view S) const;
  // A keyword or function name re-cased by the script format.
  std::string ProcessKeyword(std::string_view S) const;
  std::string ProcessFunction(std::string_view S) const;

 protected:
  TVXCollectionItem() = default;

 private:
  TVXSelectParser* FParser = nullptr;
  const TVXModelHost* FHost = nullptr;
};

class TVXCollection : public TCollection {
 public:
  TVXCollection(TPersistent* Owner, TCollectionItemClass ItemClass)
      : TCollection(Owner, ItemClass) {}

  TVXSelectParser* Parser() const { return FParser; }
  // Stores the parser and hands it to every item (nothing when unchanged).
  virtual void SetParser(TVXSelectParser* Value);
  const TVXModelHost* Host() const { return FHost; }
  const TVXSQLStyle* Style() const { return FHost ? &FHost->Style : nullptr; }
  // New items receive the collection's parser at once.
  TVXCollectionItem* Add() override;
  TVXCollectionItem* Insert(int Index) override;
  TVXCollectionItem* Items(int Index) const {
    return static_cast<TVXCollectionItem*>(TCollection::Items(Index));
  }

 private:
  TVXSelectParser* FParser = nullptr;
  const TVXModelHost* FHost = nullptr;
};

class TVXStringList : public TStringList {
 public:
  explicit TVXStringList(TVXSelectParser* Parser) : FParser(Parser), FHost(ModelHost(Parser)) {}
  TVXSelectParser* Parser() const { return FParser; }
  const TVXModelHost* Host() const { return FHost; }
  const TVXSQLStyle* Style() const { return FHost ? &FHost->Style : nullptr; }
  // The dialect's quoting of S (unchanged without a parser).
  std::string ProcessName(std::string_view S) const;
  virtual std::string GetScript() = 0;

 private:
  TVXSelectParser* FParser;
  const TVXModelHost* FHost;
};

}  // namespace Vexar
