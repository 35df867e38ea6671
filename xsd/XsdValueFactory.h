#pragma once
// Turns a numeric type code into a new typed value for an owner. Factories
// form a chain: a document structure owns the head (the runtime factory,
// which knows the nine built-in types) and every schema binding adds a
// factory of its own behind it. CreateValueChained asks this factory first,
// then each chained factory in the order added, depth-first through nested
// chains; the first value made wins. An unknown code (0 included) is no
// error: the atom then has no value.
//
// Type codes of the runtime factory: 1 token, 2 string, 3 decimal, 4 date,
// 5 date-time, 6 integer, 7 nonNegativeInteger, 8 byte, 9 boolean.
#include <QtGlobal>
#include <memory>
#include <vector>

class TXsdAtom;
class TXsdValue;

class TXsdValueFactory {
public:
  TXsdValueFactory();
  TXsdValueFactory(const TXsdValueFactory&) = delete;
  TXsdValueFactory& operator=(const TXsdValueFactory&) = delete;

  // A new value of a code this factory itself knows, or null. Binding
  // factories override this alone.
  virtual std::unique_ptr<TXsdValue> CreateValue(quint32 code, TXsdAtom* owner);
  // Deletes the chained factories (each deletes its own chain).
  virtual ~TXsdValueFactory();
  virtual std::unique_ptr<TXsdValue> CreateValueChained(quint32 code, TXsdAtom* owner);
  // Appends `factory` to this factory's chain and takes ownership; refuses it
  // (false, nothing changed, ownership stays with the caller) when it is this
  // factory or is already in this factory's own list.
  virtual bool AddFactory(TXsdValueFactory* factory);

private:
  std::vector<std::unique_ptr<TXsdValueFactory>> FFactories;
};
