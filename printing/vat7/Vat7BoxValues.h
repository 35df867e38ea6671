#pragma once
// The pairs of a VAT-7 / VAT-7K form's own boxes, from box 10 to the date of
// filling, for the form versions that number the printout's placeholders as
// the declaration window numbers its positions. Every pair is built from the
// version's layout (Vat7Layout.h): a box holds the field the layout places
// there or one of the declaration's derived amounts, so a version's boxes
// shift exactly as its layout shifts them.
//
// Formats: amounts and derived amounts as whole units; a single check box
// "#n#" marked when its flag is set; a yes/no box as its two squares "#n.1#"
// (marked when the flag is set) and "#n.2#" (when it is clear); the VAT-ZD
// count in its two cells (VatZdCountCells); the signer's texts as stored; the
// date of filling in eight cells of day, month and year digits. The signature
// text some versions hold has no box and gives no pair.
#include "printing/vat7/DeclarationScript.h"

#include <QString>

#include <utility>
#include <vector>

namespace Zkdataspace {
class TVat7Declaration;
}

// The pairs of every box from 10 on, in the order of their box numbers,
// appended to `values`. Raises EDeclarationPrintout when the declaration has
// no data object.
void AppendBoxValues(const Zkdataspace::TVat7Declaration& declaration, std::vector<TDeclarationValue>& values);

// The two cells of the number of VAT-ZD notifications: both empty when none
// is attached; the two first digits of a number above 9; else the empty
// left cell and the single digit in the right one.
std::pair<QString, QString> VatZdCountCells(bool attached, quint32 count);
