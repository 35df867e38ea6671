#pragma once
// Turns a numeric type code into a new typed value for an owner. Factories
// form a chain: a document structure owns the head (the runtime factory,
// which knows the nine built-in types) and every schema binding adds a
// factory of its own behind it. CreateValueChained asks this factory first,
// then each chained factory in the order added, depth-first through nested
// chains; the first value made wins. An unknown code (0 included) is no
// error: the atom then has no value.
//
// Factories make their values with Make: the value of an atom that belongs
// to a document (TXsdStructure) is placed in the document's memory, as its
// atom's rows are, so that a file of millions of values takes no heap
// allocation per value; a value without a document goes on the heap.
//
// Type codes of the runtime factory: 1 token, 2 string, 3 decimal, 4 date,
// 5 date-time, 6 integer, 7 nonNegativeInteger, 8 byte, 9 boolean.
#include "xsd/XsdValue.h"

#include <QtGlobal>
#include <memory>
#include <memory_resource>
#include <new>
#include <utility>
#include <vector>

class TXsdAtom;

class TXsdValueFactory {
public:
  TXsdValueFactory();
  TXsdValueFactory(const TXsdValueFactory&) = delete;
  TXsdValueFactory& operator=(const TXsdValueFactory&) = delete;

  // A new value of a code this factory itself knows, or null. Binding
  // factories override this alone.
  virtual TXsdValuePtr CreateValue(quint32 code, TXsdAtom* owner);
  // Deletes the chained factories (each deletes its own chain).
  virtual ~TXsdValueFactory();
  virtual TXsdValuePtr CreateValueChained(quint32 code, TXsdAtom* owner);
  // Appends `factory` to this factory's chain and takes ownership; refuses it
  // (false, nothing changed, ownership stays with the caller) when it is this
  // factory or is already in this factory's own list.
  virtual bool AddFactory(TXsdValueFactory* factory);

  // A new T(owner) in the memory of the document the owner belongs to, or on
  // the heap when it belongs to none (or there is no owner). The value must
  // not outlive the document, which its atom never does: an atom is ended
  // by its parent, the root by its structure.
  template <class T>
  static TXsdValuePtr Make(TXsdAtom* owner)
  {
    std::pmr::memory_resource* memory = DocumentMemory(owner);
    if (!memory)
      return TXsdValuePtr(new T(owner));
    // Should the constructor throw, the memory stays with the document.
    T* value = new (memory->allocate(sizeof(T), alignof(T))) T(owner);
    static_cast<TXsdValue*>(value)->FInDocument = true;
    return TXsdValuePtr(value);
  }

private:
  static std::pmr::memory_resource* DocumentMemory(const TXsdAtom* owner);

  std::vector<std::unique_ptr<TXsdValueFactory>> FFactories;
};
