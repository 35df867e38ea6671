#include "gui/ledger/CompanyPrintoutTitle.h"

#include "foundation/GuiTalvero.h"
#include "foundation/MySettings.h"

QString CompanyPrintoutTitle(const QString& caption)
{
  const TMySettings* settings = Settings();
  const QString name = settings != nullptr ? settings->CompanyDescriptiveName() : QString();
  const QString vatid = settings != nullptr ? settings->CompanyVatid() : QString();
  return VRT_LngStrW("LEDGERPRINTOUTS", "CompanyTitle", VRT_StrArgsW(caption, name, vatid), 3);
}
