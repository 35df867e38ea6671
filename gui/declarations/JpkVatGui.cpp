#include "gui/declarations/JpkVatGui.h"
#include "gui/framework/edit/DiscardAskingForm.h"

#include "declarations/JpkVatParams.h"
#include "declarations/Zkjpk.h"
#include "foundation/GuiTalvero.h"
#include "foundation/MyApplication.h"
#include "foundation/StrUtils.h"
#include "gui/declarations/JpkExecutionReportWnd.h"
#include "gui/declarations/JpkVatGuiRoad.h"
#include "gui/declarations/NewJpkVatWnd.h"
#include "gui/declarations/VatLinesStartQuestion.h"
#include "gui/framework/windows/WaitCursor.h"
#include "gui/ledger/UnplacedVatLines.h"
#include "ledger/Book.h"
#include "ledger/ItemLists.h"
#include "xsd/JpkVat3.h"
#include "xsd/XsdValue.h"
#include <optional>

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

// Whether a chosen book (by its id) keeps VAT, as the window loaded it.
bool ChosenBookKeepsVat(const Zkdataspace::TBooksList& chosen, const Zkdataspace::TBooksList* loaded)
{
  if (loaded == nullptr) return false;
  for (const Zkdataspace::TBook* book : Zkdataspace::ActiveItems<Zkdataspace::TBook>(chosen)) {
    const Zkdataspace::TBook* known = loaded->FindItemById(book->Id);
    if (known != nullptr && known->VatTaxable) return true;
  }
  return false;
}

}  // namespace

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
  // Back from the report, the parameters come again as the user left them.
  // The builder reads the chosen books' VAT lines through the store.
  std::optional<Zkdataspace::TBooksList> books;
  const auto chosen = [this, &books] {
    books.emplace();
    return JpkGuiRoad::ChooseBookIds(FParams, FParams.FSelectedBooks, *books);
  };
  const bool written = ShowUntilAccepted(FParams, chosen, [&] {
    // A month before the first VAT line is made only on the user's word;
    // going back, the default, shows the parameters again.
    if (ChosenBookKeepsVat(*books, FParams.FBooks.get()) &&
        !GoOnBeforeFirstVatLine(TVatFiling::JpkVat, FParams.GetDateFrom(), FParams.GetDateTo()))
      return false;
    JpkVat_v3_0::TJpkVat document;
    document.Initialize();
    document.OnValueError = [this](TXsdValue* value, const QString& text, bool& raise) {
      ReportInvalidValue(value, text, raise);
    };
    FMessages.Renew();

    Zkdataspace::TJpkVatParams params;
    params.Books = &*books;
    params.LinesFromStore = true;
    params.DateFrom = FParams.GetDateFrom();
    params.DateTo = FParams.GetDateTo();
    params.IsCorrection = FParams.IsCorrection();
    params.CorrectionNo = static_cast<std::uint32_t>(FParams.GetCorrectionNumber());
    params.Company = &FParams.GetCompany();
    params.SystemName = MyApp()->ProductName() + u' ' + MyApp()->FileVersion();
    params.Document = &document;
    Zkdataspace::TJpkVatResult result;
    {
      TWaitCursor wait;
      result = Zkdataspace::GenerateJpkVat(params);
    }
    // Every line the file leaves out is named in the report, and going on
    // past it asks first, No the default: the file would declare less than
    // the book holds.
    *FMessages.Get() << UnplacedVatLineTexts(result.UnplacedLines);

    const QString fileName = DefaultFileName(FParams.GetPeriodNumber(), FParams.GetYear());
    const TContinueQuestion question(
        FReport, result.UnplacedLines.empty()
                     ? QString()
                     : LngTextWithArgs("JPKMESSAGES", "UnplacedLinesPrompt", {UnplacedVatLinesAdvice()}));
    return JpkGuiRoad::ShowAndSave(owner, {FReport, FPreview}, document, FMessages, fileName);
  });
  // What was typed is kept only for a file that was written.
  if (written) FParams.KeepTypedData();
  return written;
}
