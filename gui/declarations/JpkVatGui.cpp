#include "gui/declarations/JpkVatGui.h"

#include "declarations/JpkVatParams.h"
#include "declarations/Zkjpk.h"
#include "foundation/MyApplication.h"
#include "foundation/StrUtils.h"
#include "gui/declarations/JpkExecutionReportWnd.h"
#include "gui/declarations/JpkVatGuiRoad.h"
#include "gui/declarations/NewJpkVatWnd.h"
#include "gui/framework/windows/WaitCursor.h"
#include "ledger/Book.h"
#include "xsd/JpkVat3.h"

TJpkVatGui::TJpkVatGui(TNewJpkVatWnd& params, TJpkExecutionReportWnd& report, TJpkXmlConfirmWnd& preview)
  : FMessages(report), FParams(params), FReport(report), FPreview(preview)
{
}

TJpkVatGui::~TJpkVatGui() = default;

void TJpkVatGui::ReportInvalidValue(TXsdValue* value, const QString& text, bool& raise)
{
  FMessages.Append(value, text, raise);
}

QString TJpkVatGui::DefaultFileName(int periodNumber, int year)
{
  return QStringLiteral("JPK_VAT_") + PadLeft(QString::number(periodNumber), u'0', 2) + u'_' +
         QString::number(year) + QStringLiteral(".xml");
}

bool TJpkVatGui::Run(QWidget* owner)
{
  FParams.Initialize();
  for (;;) {
    Zkdataspace::TBooksList books;
    if (!JpkGuiRoad::ChooseBooks(FParams, FParams.FSelectedBooks, books)) return false;

    JpkVat_v3_0::TJpkVat document;
    document.Initialize();
    document.OnValueError = [this](TXsdValue* value, const QString& text, bool& raise) {
      ReportInvalidValue(value, text, raise);
    };
    QStringList& messages = FMessages.Renew();

    Zkdataspace::TJpkVatParams params;
    params.Books = &books;
    params.DateFrom = FParams.GetDateFrom();
    params.DateTo = FParams.GetDateTo();
    params.IsCorrection = FParams.IsCorrection();
    params.CorrectionNo = static_cast<std::uint32_t>(FParams.GetCorrectionNumber());
    params.Company = &FParams.GetCompany();
    params.SystemName = MyApp()->ProductName() + u' ' + MyApp()->FileVersion();
    params.Document = &document;
    {
      TWaitCursor wait;
      Zkdataspace::GenerateJpkVat(params);
    }

    const QString fileName = DefaultFileName(FParams.GetPeriodNumber(), FParams.GetYear());
    if (JpkGuiRoad::ShowAndSave(owner, {FReport, FPreview}, document, messages, fileName)) return true;
  }
}
