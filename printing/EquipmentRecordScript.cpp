#include "printing/EquipmentRecordScript.h"

#include "foundation/DisplayTexts.h"
#include "foundation/MySettings.h"
#include "foundation/MySettingsLayouts.h"
#include "gui/ledger/CompanyPrintoutTitle.h"
#include "ledger/EquipmentRecord.h"
#include "ledger/ItemLists.h"
#include "printing/PrinterService.h"
#include "printing/PrintoutText.h"

using namespace Zkdataspace;

namespace {

const QByteArray EquipmentSection = "EQUIPMENTRECORDSCRIPT";

QString EquipmentText(const char* key) { return PrintoutText(EquipmentSection, key); }

}  // namespace

void TEquipmentRecordScript::LoadPageLayout(const TMySettings& settings) { FPageLayout->Assign(settings.EquipmentLayout()); }

void TEquipmentRecordScript::Make(QStringList& output)
{
  output.clear();
  FOutput = &output;
  Printer().SetOrientation(TPrinterOrientation::poLandscape);
  SetMetrics();
  ApplyPageLayout();
  FTitle = CompanyPrintoutTitle(EquipmentText("Title"));
  GenerateHeader();
  GenerateBody();
  GenerateFooter();
}

void TEquipmentRecordScript::GenerateBody()
{
  FOutput->append(QStringLiteral("<p fontbold=\"on\">") + MarkupText(FTitle) + QStringLiteral("</p>"));
  static const TPrintoutColumn columns[] = {
      {"5%", "center", "<tcell>"},  {"10%", "center", "<tcell>"}, {"15%", "center", "<tcell>"},
      {"20%", "left", "<tcell textalign=\"center\">"}, {"10%", "right", "<tcell textalign=\"center\">"},
      {"5%", "center", "<tcell>"},  {"10%", "center", "<tcell>"}, {"15%", "left", "<tcell textalign=\"center\">"},
  };
  QStringList headings;
  for (const char* key : {"HdrNo", "HdrAcquisitionDate", "HdrDocument", "HdrName", "HdrCost", "HdrBookItemPos",
                          "HdrLiquidationDate", "HdrLiquidationReason"})
    headings << EquipmentText(key);
  FOutput->append(QStringLiteral("<table transparent=\"on\" width=\"100%\" border-left=\"0.1mm\" border-top=\"0.1mm\" "
                                 "cellborder-right=\"0.1mm\" cellborder-bottom=\"0.1mm\" cellpadding=\"0.15ln\"><columns>") +
                  ColumnDefinitions(columns) + QStringLiteral("</columns><trow fontbold=\"on\">") +
                  HeadingCells(columns, headings) + QStringLiteral("</trow>"));

  if (Record && Record->Items) {
    const QString none = MarkupText(EquipmentText("NotApplicable"));
    int n = 0;
    for (const TEquipmentRecordItem* item : ActiveItems<TEquipmentRecordItem>(*Record->Items)) {
      const bool liquidated = item->Liquidated;
      FOutput->append(TableRow({QString::number(++n),
                                  MarkupText(DateText(item->AcquisitionDate)),
                                  MarkupText(item->DocumentNo.AsString()),
                                  MarkupText(item->Name.AsString()),
                                  MarkupText(MoneyText(item->Cost)),
                                  QString::number(quint32(item->BookItemPos)),
                                  liquidated ? MarkupText(DateText(item->LiquidationDate)) : none,
                                  liquidated ? MarkupText(item->LiquidationReason.AsString()) : none}));
    }
  }
  FOutput->append(QStringLiteral("</table>"));
}
