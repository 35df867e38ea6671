/*
 * Builds a printout title from a caption and whichever of company name and NIP are given; the
 * short form takes both from the settings, or returns the bare caption without settings.
 */
#include "gui/ledger/CompanyPrintoutTitle.h"

#include "foundation/GuiTalvero.h"
#include "foundation/MySettings.h"

QString CompanyPrintoutTitle(const QString& caption)
{
  const TMySettings* settings = Settings();
  return settings != nullptr
             ? CompanyPrintoutTitle(caption, settings->CompanyDescriptiveName(), settings->CompanyVatid())
             : caption;
}

QString CompanyPrintoutTitle(const QString& caption, const QString& name, const QString& vatId)
{
  // Trimmed before the tests, so a name of spaces only counts as not given.
  const QString company = name.trimmed();
  const QString nip = vatId.trimmed();
  if (company.isEmpty() && nip.isEmpty()) return caption;
  if (nip.isEmpty()) return LngTextWithArgs("LEDGERPRINTOUTS", "CompanyTitleName", {caption, company});
  if (company.isEmpty()) return LngTextWithArgs("LEDGERPRINTOUTS", "CompanyTitleNip", {caption, nip});
  return LngTextWithArgs("LEDGERPRINTOUTS", "CompanyTitle", {caption, company, nip});
}
