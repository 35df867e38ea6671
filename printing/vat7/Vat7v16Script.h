#pragma once
// The printout of a VAT-7(16) declaration (monthly, body 11009) or a VAT-7K(10)
// declaration (quarterly, body 11011) on the two pages of the form: the
// identification block, then every box of the form from box 10 on.
#include "printing/vat7/Vat7DeclarationScript.h"

namespace Zkdataspace {
class TVat7_v16;
}

class TVat7_v16Script : public TVat7DeclarationScript {
public:
  void SetDeclaration(Zkdataspace::TVat7_v16* declaration);
  void BuildValues() override;

protected:
  void CheckSources() const override;
};
