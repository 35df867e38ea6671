#pragma once
// How the JPK builders hand the ledger's values to the schema bindings: the
// typed setters, the texts as the file carries them, the dates of a row, the
// tax identification numbers, and the reports of what the tax office would
// refuse. Shared by the JPK_VAT and the JPK_PKPIR builders only.
//
// A report goes to the document's invalid-value handler through the value of
// the element concerned (its name tells the field); when the handler lets the
// generation go on the call returns, otherwise the bindings' exception
// (EXsdInvalidValueFormat or EXsdValueOutOfRange) leaves it.
#include "foundation/Currency.h"
#include "foundation/DateTime.h"

#include <QString>

#include <cstdint>

class TMultiVar;
class TXsdElement;

namespace Zkdataspace::JpkValues {

// The text a required row text carries when the ledger leaves it blank.
extern const QString MissingText;

void Put(TXsdElement* element, const TMultiVar& value);
void PutMoney(TXsdElement* element, Currency value);
void PutDate(TXsdElement* element, TDateTime value);
void PutNumber(TXsdElement* element, qint64 value);

// Nothing but characters up to the space, as the ledger's texts count blanks.
bool IsBlankText(const QString& text);
// Leading and trailing blanks (as above) removed.
QString TrimBlanks(const QString& text);
// The text as the file carries it: each CR LF pair one blank, and every other
// control character a blank too, so that words never run together.
QString FileText(const QString& text);

// A required text of a row: the file text, or "BRAK" when it is blank.
void PutRowText(TXsdElement* element, const QString& text);
// An optional element: the file text (untrimmed) when it holds more than
// blanks, else left out.
void PutOptionalText(TXsdElement* element, const QString& text);

// A day as the files write it, yyyy-mm-dd.
QString DayText(TDateTime date);

// Reports `text` against the element's value as an invalid value.
void Report(TXsdElement* element, const QString& text);

// A date of the row of document `document`. A date that is not set (day 0)
// leaves an optional element out and is reported for a required one; a date
// the element's type does not accept is reported too. A report names the
// document (and the date when there is one), so the user finds the entry;
// a reported date is not written.
void PutRowDate(TXsdElement* element, TDateTime date, const QString& document, bool required);

// A tax identifier as the files carry it: its ASCII letters and digits, and
// without the "PL" prefix (any letter case) of a domestic NIP, so that one
// party has one identifier in the whole file. Foreign prefixes stay.
QString TaxIdForFile(const QString& text);
// Ten digits, the first not 0, whose check digit is right.
bool IsValidNip(const QString& digits);
// The taxpayer's NIP as the files carry it; a NIP that stays malformed or has
// a wrong check digit is reported (with the text as given) and not written.
void PutTaxpayerNip(TXsdElement* element, const QString& text);

}  // namespace Zkdataspace::JpkValues
