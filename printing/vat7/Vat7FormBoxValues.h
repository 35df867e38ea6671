#pragma once
// The pairs of a VAT-7 / VAT-7K form's own boxes, from the first amount box
// to the date of filling, for every form version, read from the declaration
// by its version's layout:
// the placeholder number of a box is the position the layout gives its field
// (the form's box number; ten more in the base version, whose boxes from 10
// on are numbered from "#20#").
//
// In position order: every amount, stored or worked out by the declaration,
// in whole units; the single check boxes ("X" when set); the yes/no boxes as
// two squares of which exactly one is marked; the two cells of the VAT-ZD
// count, filled only when the VAT-ZD box is set; the signer's texts as
// stored; the eight digit cells of the date of filling. The signature box
// has no placeholder. Raises EDeclarationPrintout when the data object is
// missing or lacks a field of its version's layout.
#include "declarations/Vat7Layout.h"
#include "printing/vat7/DeclarationScript.h"

#include <vector>

namespace Zkdataspace {
class TVat7Declaration;
}

void AppendFormBoxValues(const Zkdataspace::TVat7Declaration& declaration, std::vector<TDeclarationValue>& values);

// Raises EDeclarationPrintout unless the declaration's data object is of the
// version: a script prints the form of its own version only.
void CheckDeclarationVersion(const Zkdataspace::TVat7Declaration& declaration, Zkdataspace::TVat7Version version);
