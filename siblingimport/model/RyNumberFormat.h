#pragma once
// Money texts of the sibling documents and the conversion of a line's three
// amounts by an exchange rate.
//
// A money text is the amount in the active language's number format
// (separators of section NUMBERS, read afresh on every call so that a change
// of language shows in the next text) followed or preceded by its currency's
// sign or ISO code. Currencies are looked up by object id in the one
// process-wide currency list, created and loaded on first use and kept until
// the process ends; a failure of that first load goes on to the caller, and
// the list is not loaded again.
//
// The record conversions work on Currency amounts at 2 decimals and keep
// gross = net + VAT in the modes that derive two amounts from the third.
// GUI thread only.
#include "datacore/ItemsListBase.h"
#include "foundation/Currency.h"
#include "siblingimport/model/RyObjectTypes.h"
#include "siblingimport/model/RyPayments.h"

#include <QChar>
#include <QString>

namespace Rydataspace {

using TCurrenciesList = TItemsListBase<TCurrency, RyType::Currency, 21>;

// The two separators of a money text.
struct TRyNumberFormat {
  QChar DecimalSeparator;
  QChar ThousandSeparator;
};

// The process-wide currency list; the caller never frees it.
TCurrenciesList* GetCurrencies();

// The separators of section NUMBERS: the first character of
// "DecimalSeparator" (an empty text: ",") and of "ThousandSeparator" (an
// empty text: a space).
void ReadNumberFormat(TRyNumberFormat& format);

// Adds the sign of the currency with the object id (when preferred, not
// empty, and not "zł" outside a Polish language) or else its ISO code, one
// space apart, before the number when NUMBERS "CurrencySignPos" /
// "CurrencyISOCodePos" says "before", after it otherwise. An id of 0 or one
// not in the list leaves the text as it is.
void AddCurrencyMark(QString& text, unsigned currencyId, bool preferSign);

// The amount with exactly `decimals` decimals (rounded half away from zero),
// thousands grouped, in the language's format, with its currency mark.
QString FormatCurrencyAmount(Currency value, unsigned currencyId, bool preferSign, int decimals);

// Converts a line's amounts by the rate (factor) quoted per divisor units, in
// place. Mode 1 converts each amount; mode 2 converts the net and derives
// VAT and gross from it; mode 3 converts the gross and derives net and VAT.
// A negative VAT rate (the special rates) counts as 0; other modes change
// nothing. Scale multiplies by the rate, Unscale divides by it.
void ScaleRecordAmounts(Currency& net, Currency& vat, Currency& gross, double vatRate, double factor, int divisor,
                        int mode);
void UnscaleRecordAmounts(Currency& net, Currency& vat, Currency& gross, double vatRate, double factor, int divisor,
                          int mode);

}  // namespace Rydataspace
