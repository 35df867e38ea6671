#pragma once
// The printout of a declaration of the base form version: VAT-7(14) for a
// month, VAT-7K(8) for a quarter, on the two-page layout of the published
// form (templates 11001-11004). The identification boxes 1 to 9 come first,
// then boxes 10 to 69, whose placeholders are numbered ten above the box
// ("#20#" in box 10, "#79.8#" in box 69).
//
// The declaration is set by the caller and only read. Make raises
// EDeclarationPrintout when it is missing, incomplete or of another version.
#include "printing/vat7/Vat7DeclarationScript.h"

class TVat7Script : public TVat7DeclarationScript {
public:
  TVat7Script() = default;

  void BuildValues() override;

protected:
  void CheckSources() const override;
};
