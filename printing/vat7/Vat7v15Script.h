#pragma once
// The printout of a declaration of form version 15: VAT-7(15) for a month,
// VAT-7K(9) for a quarter, on the two-page layout of the published form
// (templates 11005-11008). The identification boxes come first, then boxes
// 10 to 72, each placeholder numbered as its box.
//
// The declaration is set by the caller and only read. Make raises
// EDeclarationPrintout when it is missing, incomplete or of another version.
#include "printing/vat7/Vat7DeclarationScript.h"

class TVat7_v15Script : public TVat7DeclarationScript {
public:
  TVat7_v15Script() = default;

  void BuildValues() override;

protected:
  void CheckSources() const override;
};
