/*
 * Makes typed values from numeric codes and finds the memory they go into. CreateValueChained
 * tries this factory's own codes, then lets each chained factory search its own chain the same
 * way. Make asks DocumentMemory, where a null answer selects the heap.
 */
#include "xsd/XsdValueFactory.h"

#include "xsd/XsdAtom.h"
#include "xsd/XsdBoolean.h"
#include "xsd/XsdDateValue.h"
#include "xsd/XsdNumericValue.h"
#include "xsd/XsdStructure.h"
#include "xsd/XsdTextValue.h"

TXsdValueFactory::TXsdValueFactory() = default;

TXsdValueFactory::~TXsdValueFactory() = default;

std::pmr::memory_resource* TXsdValueFactory::DocumentMemory(const TXsdAtom* owner)
{
  TXsdStructure* structure = owner ? owner->GetStructure() : nullptr;
  return structure ? &structure->Memory() : nullptr;
}

TXsdValuePtr TXsdValueFactory::CreateValue(quint32 code, TXsdAtom* owner)
{
  switch (code) {
  case 1: return Make<TXsdToken>(owner);
  case 2: return Make<TXsdString>(owner);
  case 3: return Make<TXsdDecimal>(owner);
  case 4: return Make<TXsdDate>(owner);
  case 5: return Make<TXsdDateTime>(owner);
  case 6: return Make<TXsdInteger>(owner);
  case 7: return Make<TXsdNonNegativeInteger>(owner);
  case 8: return Make<TXsdByte>(owner);
  case 9: return Make<TXsdBoolean>(owner);
  default: return nullptr;
  }
}

TXsdValuePtr TXsdValueFactory::CreateValueChained(quint32 code, TXsdAtom* owner)
{
  if (auto value = CreateValue(code, owner))
    return value;
  for (const auto& factory : FFactories)
    if (auto value = factory->CreateValueChained(code, owner))
      return value;
  return nullptr;
}

bool TXsdValueFactory::AddFactory(TXsdValueFactory* factory)
{
  // A factory chained to itself would be searched without end for an unknown code and would own
  // itself.
  if (!factory || factory == this)
    return false;
  for (const auto& chained : FFactories)
    if (chained.get() == factory)
      return false;
  // From here on the chain deletes the factory, so the caller must not.
  FFactories.emplace_back(factory);
  return true;
}
