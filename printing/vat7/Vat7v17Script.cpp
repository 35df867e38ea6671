#include "printing/vat7/Vat7v17Script.h"

#include "declarations/Vat7.h"
#include "printing/vat7/Vat7BoxValues.h"

void TVat7_v17Script::SetDeclaration(Zkdataspace::TVat7_v17* declaration)
{
  TVat7DeclarationScript::SetDeclaration(declaration);
}

void TVat7_v17Script::BuildValues()
{
  AddIdentificationValues();
  AppendBoxValues(*FDeclaration, FValues);
}
