/*
 * Prints version 17 declarations, appending the identification pairs before the remaining boxes.
 */
#include "printing/vat7/Vat7v17Script.h"

#include "declarations/Vat7.h"
#include "printing/vat7/Vat7FormBoxValues.h"

// Narrows the accepted type at compile time; a call through the base class bypasses this, which
// the version check in CheckSources covers.
void TVat7_v17Script::SetDeclaration(Zkdataspace::TVat7_v17* declaration)
{
  TVat7DeclarationScript::SetDeclaration(declaration);
}

void TVat7_v17Script::CheckSources() const
{
  TVat7DeclarationScript::CheckSources();
  CheckDeclarationVersion(*FDeclaration, Zkdataspace::TVat7Version::V17);
}

void TVat7_v17Script::BuildValues()
{
  AddIdentificationValues();
  AppendFormBoxValues(*FDeclaration, FValues);
}
