#pragma once
// The printout of a VAT-7(17) declaration (monthly, body 11013) or a VAT-7K(11)
// declaration (quarterly, body 11015) on the two pages of the form: the
// identification block, then every box of the form from box 10 on.
#include "printing/vat7/Vat7DeclarationScript.h"

namespace Zkdataspace {
class TVat7_v17;
}

class TVat7_v17Script : public TVat7DeclarationScript {
public:
  void SetDeclaration(Zkdataspace::TVat7_v17* declaration);
  void BuildValues() override;

protected:
  void CheckSources() const override;
};
