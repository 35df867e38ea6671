#include "gui/declarations/JpkVatGui.h"

#include "declarations/JpkVatParams.h"
#include "declarations/Zkjpk.h"
#include "foundation/GuiTalvero.h"
#include "foundation/MyApplication.h"
#include "foundation/StrUtils.h"
#include "gui/declarations/JpkExecutionReportWnd.h"
#include "gui/declarations/JpkVatGuiRoad.h"
#include "gui/declarations/NewJpkVatWnd.h"
#include "gui/framework/windows/WaitCursor.h"
#include "ledger/Book.h"
#include "xsd/JpkVat3.h"
#include "xsd/XsdAtom.h"
#include "xsd/XsdValue.h"

#include <QRegularExpression>

namespace {

// Puts the report's question back however the showing ends.
class TContinueQuestion {
public:
  TContinueQuestion(TJpkExecutionReportWnd& report, const QString& question) : FReport(report)
  {
    FReport.FContinueQuestion = question;
  }
  ~TContinueQuestion() { FReport.FContinueQuestion.clear(); }
  TContinueQuestion(const TContinueQuestion&) = delete;
  TContinueQuestion& operator=(const TContinueQuestion&) = delete;

private:
  TJpkExecutionReportWnd& FReport;
};

}  // namespace

TJpkVatGui::TJpkVatGui(TNewJpkVatWnd& params, TJpkExecutionReportWnd& report, TJpkXmlConfirmWnd& preview)
  : FMessages(report), FParams(params), FReport(report), FPreview(preview)
{
}

TJpkVatGui::~TJpkVatGui() = default;

void TJpkVatGui::ReportInvalidValue(TXsdValue* value, const QString& text, bool& raise)
{
  FMessages.Append(value, text, raise);
  // The builder reports a sale at a rate no box takes as "document: rate%"
  // on the row's document number.
  const TXsdAtom* node = value != nullptr ? value->GetOwner() : nullptr;
  if (node == nullptr || node->GetName() != QLatin1String("DowodSprzedazy")) return;
  static const QRegularExpression unplaced(QStringLiteral("^(.*): ([0-9]+(?:\\.[0-9]+)?)%$"));
  const QRegularExpressionMatch match = unplaced.match(text);
  if (match.hasMatch()) FLeftOut << QStringLiteral("%1 (%2%)").arg(match.captured(1), match.captured(2));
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
    FLeftOut.clear();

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
    const TContinueQuestion question(
        FReport, FLeftOut.isEmpty() ? QString()
                                    : LngTextWithArgs("JPKMESSAGES", "LeftOutSalesPrompt", {FLeftOut.join(QStringLiteral(", "))}));
    if (JpkGuiRoad::ShowAndSave(owner, {FReport, FPreview}, document, messages, fileName)) return true;
  }
}
