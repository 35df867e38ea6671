/*
 * Prints version 18 declarations, appending the identification pairs before the remaining boxes.
 */
#include "printing/vat7/Vat7v18Script.h"

#include "printing/vat7/Vat7FormBoxValues.h"

void TVat7_v18Script::CheckSources() const
{
  // Must come first: it ensures the declaration dereferenced below is set.
  TVat7DeclarationScript::CheckSources();
  CheckDeclarationVersion(*FDeclaration, Zkdataspace::TVat7Version::V18);
}

void TVat7_v18Script::BuildValues()
{
  AddIdentificationValues();
  AppendFormBoxValues(*FDeclaration, FValues);
}
