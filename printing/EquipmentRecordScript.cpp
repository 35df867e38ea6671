#include "printing/EquipmentRecordScript.h"

#include "foundation/MySettings.h"
#include "foundation/MySettingsLayouts.h"
#include "ledger/EquipmentRecord.h"
#include "printing/PrinterService.h"
#include "printing/PrintoutText.h"

using namespace Zkdataspace;

namespace {

const QByteArray Section = "EQUIPMENTRECORDSCRIPT";

QString Text(const char* key) { return PrintoutText(Section, key); }

}  // namespace

void TEquipmentRecordScript::LoadPageLayout(const TMySettings& settings) { FPageLayout->Assign(settings.EquipmentLayout()); }

void TEquipmentRecordScript::Make(QStringList& output)
{
  output.clear();
  FOutput = &output;
  Printer().SetOrientation(TPrinterOrientation::poLandscape);
  SetMetrics();
  ApplyPageLayout();
  FTitle = FillPattern(Text("Title"), {Settings()->CompanyDescriptiveName(), Settings()->CompanyVatid()});
  GenerateHeader();
  GenerateBody();
  GenerateFooter();
}

void TEquipmentRecordScript::GenerateBody()
{
  FOutput->append(QStringLiteral("<p fontbold=\"on\">") + MarkupText(FTitle) + QStringLiteral("</p>"));
  struct TColumn { const char* Width; const char* Align; const char* HeadCell; const char* Key; };
  static const TColumn columns[] = {
      {"5%", "center", "<tcell>", "HdrNo"},
      {"10%", "center", "<tcell>", "HdrAcquisitionDate"},
      {"15%", "center", "<tcell>", "HdrDocument"},
      {"20%", "left", "<tcell textalign=\"center\">", "HdrName"},
      {"10%", "right", "<tcell textalign=\"center\">", "HdrCost"},
      {"5%", "center", "<tcell>", "HdrBookItemPos"},
      {"10%", "center", "<tcell>", "HdrLiquidationDate"},
      {"15%", "left", "<tcell textalign=\"center\">", "HdrLiquidationReason"},
  };
  QString head = QStringLiteral("<table transparent=\"on\" width=\"100%\" border-left=\"0.1mm\" border-top=\"0.1mm\" "
                                "cellborder-right=\"0.1mm\" cellborder-bottom=\"0.1mm\" cellpadding=\"0.15ln\"><columns>");
  for (const TColumn& column : columns)
    head += QStringLiteral("<col width=\"%1\" textalign=\"%2\" />").arg(QLatin1String(column.Width), QLatin1String(column.Align));
  head += QStringLiteral("</columns><trow fontbold=\"on\">");
  for (size_t i = 0; i < std::size(columns); ++i)
    head += (i ? QStringLiteral("</tcell>") : QString()) + QLatin1String(columns[i].HeadCell) + MarkupText(Text(columns[i].Key));
  FOutput->append(head + QStringLiteral("</tcell></trow>"));

  if (Record && Record->Items) {
    const QString none = MarkupText(Text("NotApplicable"));
    int n = 0;
    for (int i = 0; i < Record->Items->GetCount(); ++i) {
      const TEquipmentRecordItem* item = Record->Items->GetItem(i);
      if (!item || !item->IsNotDeleted())
        continue;
      const bool liquidated = item->Liquidated;
      const QStringList values = {QString::number(++n),
                                  MarkupText(DateText(item->AcquisitionDate)),
                                  MarkupText(item->DocumentNo.AsString()),
                                  MarkupText(item->Name.AsString()),
                                  MarkupText(AmountText(item->Cost)),
                                  QString::number(quint32(item->BookItemPos)),
                                  liquidated ? MarkupText(DateText(item->LiquidationDate)) : none,
                                  liquidated ? MarkupText(item->LiquidationReason.AsString()) : none};
      FOutput->append(QStringLiteral("<trow><tcell>") + values.join(QStringLiteral("</tcell><tcell>")) +
                      QStringLiteral("</tcell></trow>"));
    }
  }
  FOutput->append(QStringLiteral("</table>"));
}
