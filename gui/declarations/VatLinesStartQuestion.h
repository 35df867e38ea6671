#pragma once
// The question a VAT-7 / VAT-7K declaration and a JPK_VAT file ask before
// they are made for a period before the company's first VAT line
// (declarations/VatLinesStart.h): it names the period and the first month
// that holds a line (or says that no book holds one), says that a
// declaration, a zero one too, is due only from the month the taxpayer was
// registered, which the book's VAT tick does not tell, and names what each
// button does. The default goes back to the choice of the period and the
// books and makes nothing (Escape and the close box too): the period or the
// books may have been chosen wrongly, and a declaration for a month the
// records show no VAT settled in is made only on the user's word.
//
// The caller asks only where a chosen book keeps VAT. Store errors of the
// reading pass to the caller.
#include "foundation/DateTime.h"

#include <QString>

namespace Zkdataspace {
class TBooksList;
class TVatLinesStart;
}  // namespace Zkdataspace

enum class TVatFiling { Vat7, JpkVat };

// "wrzesień 2018" for a month, "III kwartał 2018" for a quarter.
QString VatFilingPeriodText(TDateTime from, TDateTime to);

// The question's text; empty when the month of `to` or one before it holds
// a line.
QString BeforeFirstVatLinePrompt(TVatFiling filing, const Zkdataspace::TVatLinesStart& start, TDateTime from,
                                 TDateTime to);

// Reads where the lines begin and asks when the period comes before them.
// True to go on: the period holds a line or follows one, or the user chose
// to make it all the same.
bool GoOnBeforeFirstVatLine(TVatFiling filing, TDateTime from, TDateTime to);

// Whether a book of the list keeps VAT (its loaded flag).
bool AnyBookKeepsVat(const Zkdataspace::TBooksList& books);
