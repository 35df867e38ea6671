#pragma once
// The printout of a declaration in form version 18: VAT-7(18) for a month,
// VAT-7K(12) for a quarter, each on its two pages (bodies 11017 and 11019).
//
// Make (inherited) takes the template pair and the title by the quarterly
// flag; BuildValues appends the identification pairs and then the 77 pairs
// of boxes 10 to 76: the amounts in whole złoty, the single squares 63-68,
// the yes/no squares 69-71 with exactly one of each pair marked, the contact
// texts 72-75 as typed and the eight cells of the date of filling (76).
//
// The script prints a TVat7_v18 only: a declaration of another version, or
// one whose data object lacks a field of this version, raises
// EDeclarationPrintout before anything is written.
#include "printing/vat7/Vat7DeclarationScript.h"

class TVat7_v18Script : public TVat7DeclarationScript {
public:
  void BuildValues() override;

protected:
  void CheckSources() const override;
};
