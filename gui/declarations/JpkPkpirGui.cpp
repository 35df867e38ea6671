#include "gui/declarations/JpkPkpirGui.h"

#include "declarations/JpkPkpirParams.h"
#include "declarations/Zkjpk.h"
#include "foundation/StorageTexts.h"
#include "gui/declarations/JpkExecutionReportWnd.h"
#include "gui/declarations/JpkVatGuiRoad.h"
#include "gui/declarations/NewJpkPkpirWnd.h"
#include "gui/framework/windows/WaitCursor.h"
#include "ledger/Book.h"
#include "xsd/JpkPkpir2.h"

TJpkPkpirGui::TJpkPkpirGui(TNewJpkPkpirWnd& params, TJpkExecutionReportWnd& report, TJpkXmlConfirmWnd& preview)
  : FMessages(report), FParams(params), FReport(report), FPreview(preview)
{
}

TJpkPkpirGui::~TJpkPkpirGui() = default;

void TJpkPkpirGui::ReportInvalidValue(TXsdValue* value, const QString& text, bool& raise)
{
  FMessages.Append(value, text, raise);
}

QString TJpkPkpirGui::DefaultFileName(double dateFrom, double dateTo)
{
  return QStringLiteral("JPK_PKPIR_") + QString::fromLatin1(DateToDbStr(dateFrom)) + u'_' +
         QString::fromLatin1(DateToDbStr(dateTo)) + QStringLiteral(".xml");
}

bool TJpkPkpirGui::Run(QWidget* owner)
{
  FParams.Initialize();
  for (;;) {
    Zkdataspace::TBooksList books;
    if (!JpkGuiRoad::ChooseBooks(FParams, FParams.FSelectedBooks, books)) return false;
    if (books.GetCount() == 0) return false;

    JpkPkpir_v2_0::TJpkPkpir document;
    document.Initialize();
    document.OnValueError = [this](TXsdValue* value, const QString& text, bool& raise) {
      ReportInvalidValue(value, text, raise);
    };
    QStringList& messages = FMessages.Renew();

    Zkdataspace::TJpkPkpirParams params;
    params.Book = books.GetItem(0);
    params.DateFrom = FParams.GetDateFrom();
    params.DateTo = FParams.GetDateTo();
    params.TaxOfficeCode = FParams.GetTaxOfficeCode();
    params.FullName = FParams.GetFullName();
    params.Vatid = FParams.GetVatid();
    params.Regon = FParams.GetRegon();
    params.Voivodship = FParams.GetVoivodship();
    params.County = FParams.GetCounty();
    params.Commune = FParams.GetCommune();
    params.Street = FParams.GetStreet();
    params.House = FParams.GetHouse();
    params.Flat = FParams.GetFlat();
    params.City = FParams.GetCity();
    params.Zip = FParams.GetZip();
    params.Post = FParams.GetPost();
    params.Document = &document;
    {
      TWaitCursor wait;
      Zkdataspace::GenerateJpkPkpir(params);
    }

    const QString fileName = DefaultFileName(params.DateFrom, params.DateTo);
    if (JpkGuiRoad::ShowAndSave(owner, {FReport, FPreview}, document, messages, fileName)) return true;
  }
}
