/*
 * Prints version 15 declarations, appending the identification pairs before the remaining boxes.
 */
#include "printing/vat7/Vat7v15Script.h"

#include "printing/vat7/Vat7FormBoxValues.h"

void TVat7_v15Script::CheckSources() const
{
  // Must come first: it ensures the declaration dereferenced below is set.
  TVat7DeclarationScript::CheckSources();
  CheckDeclarationVersion(*FDeclaration, Zkdataspace::TVat7Version::V15);
}

void TVat7_v15Script::BuildValues()
{
  AddIdentificationValues();
  AppendFormBoxValues(*FDeclaration, FValues);
}
