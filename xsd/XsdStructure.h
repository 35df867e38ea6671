#pragma once
// One schema document: owns its root (the whole element tree), the head of
// its value-factory chain and the handler that receives every invalid value
// of the tree. Each schema's binding derives from it and supplies the factory
// chain and the root; Initialize builds both, factories first, because
// creating the root creates every fixed element with its value.
//
// The structure also keeps the memory of the atoms its builders make with
// TXsdAtom::Make and of the values of all its atoms (a JPK file's rows, their
// elements and values, millions of small objects): taken in blocks of large
// pages that grow with the document, never given back one object at a time,
// and freed at once with the tree.
#include "platform/LargePages.h"

#include <QString>
#include <functional>
#include <memory>
#include <memory_resource>

class TXsdDocument;
class TXsdValue;
class TXsdValueFactory;

// Called with the invalid value, the offending text and a raise flag preset
// to true; a handler that clears the flag lets the operation go on (what is
// stored then depends on the check), otherwise the check throws.
using TXsdValueErrorEvent = std::function<void(TXsdValue* value, const QString& text, bool& raise)>;

class TXsdStructure {
public:
  TXsdStructure();
  TXsdStructure(const TXsdStructure&) = delete;
  TXsdStructure& operator=(const TXsdStructure&) = delete;

  // A new factory chain: the runtime factory as head, the bindings' behind it.
  virtual TXsdValueFactory* CreateFactories() = 0;
  // A new root made with this structure, its namespace declarations appended.
  virtual TXsdDocument* CreateRoot() = 0;
  // Deletes the root (and with it the tree), then the factory chain.
  virtual ~TXsdStructure();
  virtual TXsdDocument* Initialize();

  TXsdDocument* GetRoot() const { return FRoot.get(); }
  TXsdValueFactory* GetFactories() const { return FFactories.get(); }
  std::pmr::memory_resource& Memory() { return FMemory; }

  // Re-checks every value the root will write (see TXsdAtom::CheckValues) and
  // returns true when nothing was reported. Without a handler the first
  // failure throws; a structure without root has nothing to check.
  bool CheckValues();

  // Called by the values for each failed check: hands it to OnValueError and
  // returns whether the check must throw.
  bool ReportValueError(TXsdValue* value, const QString& text);
  // Failed checks reported to the handler since the structure was made.
  int GetReportCount() const { return FReportCount; }

  TXsdValueErrorEvent OnValueError;

  // The first block of the memory: one large page, less room for the
  // resource's own bookkeeping; each next block is larger.
  static constexpr std::size_t FirstBlockSize = Platform::LargePageSize - 4096;

private:
  // Declared first so that they outlive the tree.
  Platform::TLargePageBlocks FBlocks;
  std::pmr::monotonic_buffer_resource FMemory{FirstBlockSize, &FBlocks};

protected:
  // Declared in this order so that the root goes before the factories.
  std::unique_ptr<TXsdValueFactory> FFactories;
  std::unique_ptr<TXsdDocument> FRoot;

private:
  int FReportCount = 0;
};
