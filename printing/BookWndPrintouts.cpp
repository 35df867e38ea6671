#include "printing/BookWndPrintouts.h"

#include "foundation/MySettings.h"
#include "ledger/BookItem.h"
#include "platform/Exception.h"
#include "printing/BookMonthScript.h"
#include "printing/DocPreprocessorBase.h"
#include "printing/PrintoutText.h"
#include "printing/TableScript.h"

bool TBookWndPrintouts::PaperHoldsA4() const { return IsPaperA4(); }

void TBookWndPrintouts::MakeMonthScript(Zkdataspace::TBookMonth& month, QStringList& output)
{
  TBookMonthScript script;
  script.LoadPageLayout(*Settings());
  script.Month = &month;
  script.Make(output);
  if (const Zkdataspace::TBookItem* entry = script.TooTallEntry()) {
    const QString position = QString::number(static_cast<std::int32_t>(entry->ItemPos));
    const QString date = DateText(static_cast<TDateTime>(entry->EventDate));
    throw Exception(PrintoutText("BOOKMONTHSCRIPT", "EntryTooTall", {position, date}));
  }
}

bool TBookWndPrintouts::MakeTable(const TBookExportTable& table, TBookExportForm form, QStringList& output)
{
  QStringList fields = table.Fields;
  TTableScriptParams params;
  InitTableScriptParams(params);
  params.Fields = &fields;
  params.ColCount = table.ColCount;
  params.ColWidths = table.ColWidths;
  params.ColAligns = table.ColAligns;
  params.ColTypes = table.ColTypes;
  params.HasHeadingRow = true;
  params.HasSummary = table.HasSummary;
  params.Title.clear();
  params.FontName = QStringLiteral("Arial");
  params.FontSize = 10;
  params.OutputForm = form == TBookExportForm::Html ? tsHTML : tsXLS;
  params.Output = &output;
  return MakeTableScript(params);
}

QString TBookWndPrintouts::MonthTitle(const Zkdataspace::TBookMonth& month) const { return BookMonthTitle(month); }

void InstallBookWndPrintouts() { SetBookPrintouts(std::make_unique<TBookWndPrintouts>()); }
