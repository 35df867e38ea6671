/*
 * Supplies fixed regional settings and Polish words, so that test results don't depend on the
 * machine. The two settings builders return fresh values for a test to put in force through a
 * scope object, while the words are written into a lookup that the caller owns.
 */
#pragma once
// Regional settings and language texts the foundation tests pin.
#include "foundation/FormatSettings.h"
#include "foundation/TextLookup.h"

// Polish regional settings: decimal comma, no-break space between thousands.
inline TFormatSettings PolishSettings() {
  // Fields not set below keep the defaults of the type.
  TFormatSettings settings;
  settings.DecimalSeparator = u',';
  settings.ThousandSeparator = QChar(0xA0);
  settings.DateSeparator = u'.';
  settings.ShortDateFormat = QStringLiteral("dd.mm.yyyy");
  return settings;
}

// Decimal point, comma between thousands.
inline TFormatSettings PointSettings() {
  TFormatSettings settings;
  settings.DecimalSeparator = u'.';
  settings.ThousandSeparator = u',';
  return settings;
}

// The number words of the built-in Polish language.
inline void AddPolishNumberTexts(TMemoryTextLookup& texts) {
  texts.SetText("NUMBERS", "DecimalSeparator", QStringLiteral(","));
  // Empty here but a no-break space in PolishSettings, so a result with grouped thousands shows
  // which source was used.
  texts.SetText("NUMBERS", "ThousandSeparator", QString());
  texts.SetText("NUMBERS", "DateFormat", QStringLiteral("dd-mm-yyyy"));
  // The list ends with a separator, which closes the twelfth name and doesn't begin a thirteenth.
  texts.SetText("NUMBERS", "Months", QString::fromUtf8("styczeń;luty;marzec;kwiecień;maj;czerwiec;lipiec;"
                                                       "sierpień;wrzesień;październik;listopad;grudzień;"));
  texts.SetText("NUMBERS", "Yes", QStringLiteral("Tak"));
  texts.SetText("NUMBERS", "No", QStringLiteral("Nie"));
  texts.SetText("NUMBERS", "TaxExempt", QStringLiteral("zw."));
  texts.SetText("NUMBERS", "TaxNA", QStringLiteral("np."));
  texts.SetText("NUMBERS", "TaxUndefined", QStringLiteral("---"));
  // Stored in lower case, while the tests also type "ZW." and "Zwolniony". The shown form "zw." is
  // among the options, so it can be read back.
  texts.SetText("NUMBERS", "TaxExemptOptions", QStringLiteral("zw;zw.;zwolniony;"));
  texts.SetText("NUMBERS", "TaxNAOptions", QStringLiteral("np;np.;"));
  texts.SetText("NUMBERS", "TaxUndefinedOptions", QStringLiteral("---;"));
}
