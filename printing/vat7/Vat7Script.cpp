/*
 * Prints base-version declarations, appending the identification pairs before the remaining boxes.
 */
#include "printing/vat7/Vat7Script.h"

#include "printing/vat7/Vat7FormBoxValues.h"

void TVat7Script::CheckSources() const
{
  // Must come first: it ensures the declaration dereferenced below is set.
  TVat7DeclarationScript::CheckSources();
  CheckDeclarationVersion(*FDeclaration, Zkdataspace::TVat7Version::Base);
}

void TVat7Script::BuildValues()
{
  AddIdentificationValues();
  AppendFormBoxValues(*FDeclaration, FValues);
}
