#include "xsd/XsdValueFactory.h"

#include "xsd/XsdBoolean.h"
#include "xsd/XsdDateValue.h"
#include "xsd/XsdNumericValue.h"
#include "xsd/XsdTextValue.h"

TXsdValueFactory::TXsdValueFactory() = default;

TXsdValueFactory::~TXsdValueFactory() = default;

std::unique_ptr<TXsdValue> TXsdValueFactory::CreateValue(quint32 code, TXsdAtom* owner)
{
  switch (code) {
  case 1: return std::make_unique<TXsdToken>(owner);
  case 2: return std::make_unique<TXsdString>(owner);
  case 3: return std::make_unique<TXsdDecimal>(owner);
  case 4: return std::make_unique<TXsdDate>(owner);
  case 5: return std::make_unique<TXsdDateTime>(owner);
  case 6: return std::make_unique<TXsdInteger>(owner);
  case 7: return std::make_unique<TXsdNonNegativeInteger>(owner);
  case 8: return std::make_unique<TXsdByte>(owner);
  case 9: return std::make_unique<TXsdBoolean>(owner);
  default: return nullptr;
  }
}

std::unique_ptr<TXsdValue> TXsdValueFactory::CreateValueChained(quint32 code, TXsdAtom* owner)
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
  if (!factory || factory == this)
    return false;
  for (const auto& chained : FFactories)
    if (chained.get() == factory)
      return false;
  FFactories.emplace_back(factory);
  return true;
}
