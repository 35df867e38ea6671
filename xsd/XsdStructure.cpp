#include "xsd/XsdStructure.h"

#include "xsd/XsdAtom.h"
#include "xsd/XsdValue.h"
#include "xsd/XsdValueFactory.h"

TXsdStructure::TXsdStructure() = default;

TXsdStructure::~TXsdStructure()
{
  FRoot.reset();
  FFactories.reset();
}

TXsdDocument* TXsdStructure::Initialize()
{
  FRoot.reset();
  FMemory.release();
  FFactories.reset(CreateFactories());
  FRoot.reset(CreateRoot());
  return FRoot.get();
}

bool TXsdStructure::CheckValues()
{
  const int before = FReportCount;
  if (FRoot)
    FRoot->CheckValues();
  return FReportCount == before;
}

bool TXsdStructure::ReportValueError(TXsdValue* value, const QString& text)
{
  if (!OnValueError)
    return true;
  ++FReportCount;
  bool raise = true;
  OnValueError(value, text, raise);
  return raise;
}
