/*
 * Prints version 16 declarations, appending the identification pairs before the remaining boxes.
 */
#include "printing/vat7/Vat7v16Script.h"

#include "declarations/Vat7.h"
#include "printing/vat7/Vat7FormBoxValues.h"

// Hides the base setter to accept this version's type alone; the base setter takes any version, so
// CheckSources still compares it.
void TVat7_v16Script::SetDeclaration(Zkdataspace::TVat7_v16* declaration)
{
  TVat7DeclarationScript::SetDeclaration(declaration);
}

void TVat7_v16Script::CheckSources() const
{
  TVat7DeclarationScript::CheckSources();
  CheckDeclarationVersion(*FDeclaration, Zkdataspace::TVat7Version::V16);
}

void TVat7_v16Script::BuildValues()
{
  AddIdentificationValues();
  AppendFormBoxValues(*FDeclaration, FValues);
}
