#pragma once
// What the printouts of every VAT-7 / VAT-7K form version share: the
// declaration they print, the choice of the template pair and title, and
// the identification block ("#1.1#" to "#9#") that every version fills alike.
//
// A version script derives from TVat7DeclarationScript and implements
// BuildValues: the identification pairs first, then its own. The script
// reads the declaration only and does not own it. Make raises
// EDeclarationPrintout when the declaration, its data object or its taxpayer
// block is not set.
#include "declarations/Vat7Layout.h"
#include "printing/vat7/DeclarationScript.h"

#include <vector>

namespace Zkdataspace {
class TVat7Declaration;
}

// The resource ids of a version's templates: bodies 11001, 11005, 11009,
// 11013, 11017 for the monthly forms, each quarterly body two further; the
// class sheet of a body is the next id.
int Vat7BodyResId(Zkdataspace::TVat7Version version, bool quarterly);
int Vat7ClassSheetResId(Zkdataspace::TVat7Version version, bool quarterly);

// The identification pairs of the declaration, appended to `values` in the
// form's order: the ten NIP cells (an EU VAT prefix dropped), the month's two
// cells or the quarter's one, the four year cells, the tax office, the
// purpose and taxpayer-kind squares, the name. The declaration's fields are
// read under the property ids of its version. Raises EDeclarationPrintout
// when the data object or the taxpayer block is missing.
void AppendIdentificationValues(const Zkdataspace::TVat7Declaration& declaration,
                                std::vector<TDeclarationValue>& values);

// The name a declaration's PDF is offered under: its form and the period it
// declares, "Deklaracja VAT-7 za marzec 2019", "Deklaracja VAT-7K za III
// kwartał 2018", so that the files of the periods differ. Raises
// EDeclarationPrintout when the data object is missing.
QString Vat7PdfName(const Zkdataspace::TVat7Declaration& declaration);

class TVat7DeclarationScript : public TDeclarationScript {
public:
  Zkdataspace::TVat7Declaration* Declaration() const { return FDeclaration; }
  void SetDeclaration(Zkdataspace::TVat7Declaration* declaration) { FDeclaration = declaration; }

  // The VAT-7K pair and title for a quarterly declaration, the VAT-7 pair and
  // title otherwise, of the declaration's version; then the common Make.
  void Make(QStringList& output) override;

protected:
  void CheckSources() const override;
  void AddIdentificationValues();

  Zkdataspace::TVat7Declaration* FDeclaration = nullptr;  // not owned
};
