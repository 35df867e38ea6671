/*
 * Runs the making of a JPK_PKPIR file from the parameters window to the saved document. Each
 * accepted pass creates a fresh document, ties its elements to the labels of the window, generates
 * the contents from the chosen book, and passes the result with the collected messages on to be
 * shown and saved. Value errors raised on the way come back through ReportInvalidValue, which uses
 * FFields, FRowCount and FOutsideBookYear to word them for the user. Those members must therefore
 * be set before generation starts.
 */
#include "gui/declarations/JpkPkpirGui.h"
#include "gui/framework/edit/DiscardAskingForm.h"

#include "app/CompanyFrame.h"
#include "declarations/JpkPkpirParams.h"
#include "declarations/JpkPkpirRows.h"
#include "declarations/Zkjpk.h"
#include "foundation/DateTime.h"
#include "foundation/DisplayTexts.h"
#include "foundation/GuiTalvero.h"
#include "foundation/StorageTexts.h"
#include "gui/declarations/JpkExecutionReportWnd.h"
#include "gui/declarations/JpkVatGuiRoad.h"
#include "gui/declarations/NewJpkPkpirWnd.h"
#include "gui/framework/windows/WaitCursor.h"
#include "ledger/Book.h"
#include "ledger/StockTaking.h"
#include "xsd/EDeclarationStructures.h"
#include "xsd/JpkPkpir2.h"
#include "xsd/XsdValue.h"

#include <QLabel>
#include <QTabWidget>
#include <optional>

namespace {

// A label's words without the mark of a required field and the colon.
QString FieldCaption(const QLabel& label)
{
  // Marks are stripped from the end in whatever order they stand: "&Ulica: *" loses the ampersand,
  // then the star, the space and the colon, leaving "Ulica". A colon or star inside the text
  // stays.
  QString caption = label.text();
  caption.remove(u'&');
  while (!caption.isEmpty() && (caption.endsWith(u':') || caption.endsWith(u'*') || caption.endsWith(u' ')))
    caption.chop(1);
  return caption;
}

// The caption of the tab page that holds the widget.
QString PageCaption(const QTabWidget& pages, const QWidget* widget)
{
  // isAncestorOf looks through all levels, so a label nested in a frame on the page is found too.
  // A widget on none of the pages gives an empty caption.
  for (int i = 0; i < pages.count(); ++i)
    if (pages.widget(i)->isAncestorOf(widget)) return pages.tabText(i).remove(u'&');
  return {};
}

}  // namespace

QString JpkPkpirClosingStockNote(const Zkdataspace::TBook& book, TDateTime dateTo)
{
  // A period that ends in another year than the book's gets no note, whatever stock-takings the
  // book has.
  if (YearOf(dateTo) != static_cast<std::int32_t>(book.Year)) return {};
  const Zkdataspace::TYearEnd end = Zkdataspace::JpkPkpirClosingStock(book, dateTo);
  // Only a mid-year stock-taking needs explaining; the other types return an empty text, which Run
  // takes as no note.
  if (end.Type != Zkdataspace::StockTakingType::MidYear) return {};
  return LngTextWithArgs("JPKMESSAGES", "ClosingStockMidYear",
                         {DateToScreenStr(end.Date), QString::fromUtf8(CurrToDisplayStr(end.Value, 2, true, false))});
}

TJpkPkpirGui::TJpkPkpirGui(TNewJpkPkpirWnd& params, TJpkExecutionReportWnd& report, TJpkXmlConfirmWnd& preview)
  : FMessages(report), FParams(params), FReport(report), FPreview(preview)
{
}

TJpkPkpirGui::~TJpkPkpirGui() = default;

void TJpkPkpirGui::ReportInvalidValue(TXsdValue* value, const QString& text, bool& raise)
{
  // An error may come without a value or without an owning element; node is then null and the
  // general wording at the end is used.
  const TXsdAtom* node = value != nullptr ? value->GetOwner() : nullptr;
  // A rejected row count means to the user that there are no rows, so it gets its own sentence:
  // one naming the book's year when the period lies outside it, another when the book simply has
  // none. The null test keeps an ownerless value from matching an unset FRowCount.
  if (node != nullptr && node == FRowCount) {
    const QString line = FOutsideBookYear != 0
                             ? VRT_LngStrW("JPKMESSAGES", "NoRowsOutsideBookYear", QString::number(FOutsideBookYear))
                             : VRT_LngStrW("JPKMESSAGES", "NoLedgerRows");
    FMessages.AppendLine(value, text, line, raise);
    return;
  }
  // Elements are matched by address, not by name, so only the very elements listed by NameFields
  // are described with a field and its page.
  for (const auto& [element, label] : FFields) {
    if (node == nullptr || element != node) continue;
    FMessages.AppendLine(value, text,
                         LngTextWithArgs("JPKMESSAGES", "InvalidFieldValue",
                                         {text, FieldCaption(*label), PageCaption(*FParams.PageControl, label)}),
                         raise);
    return;
  }
  FMessages.Append(value, text, raise);
}

void TJpkPkpirGui::NameFields(JpkPkpir_v2_0::TJpkPkpir& document)
{
  // The document must already be initialized, because its parts are dereferenced here. The stored
  // pointers belong to that document and hold only while it lives, which is why Run calls this
  // again for each new one.
  const JpkPkpir_v2_0::TJpkPkpir_JPK& jpk = *document.GetJPK();
  const eDStruct_v4_0E::TeDIdentyfikatorOsobyNiefizycznej& id = *jpk.Podmiot1->IdentyfikatorPodmiotu;
  const JpkPkpir_v2_0::TJpkPkpir_AdresJPK& address = *jpk.Podmiot1->AdresPodmiotu;
  const TCompanyFrame& company = *FParams.CompanyFrame;
  FRowCount = jpk.PKPIRCtrl->LiczbaWierszy;
  FFields = {{jpk.Naglowek->DataOd, FParams.LBegin},
             {jpk.Naglowek->DataDo, FParams.LEnd},
             {jpk.Naglowek->KodUrzedu, FParams.LTaxOffice},
             {id.PelnaNazwa, company.LFullName},
             {id.NIP, company.LVatid},
             {id.REGON, company.LRegon},
             {address.KodKraju, company.LState},
             {address.Wojewodztwo, company.LVoivodship},
             {address.Powiat, company.LCounty},
             {address.Gmina, company.LCommune},
             {address.Ulica, company.LStreet},
             {address.NrDomu, company.LHouse},
             {address.NrLokalu, company.LFlat},
             {address.Miejscowosc, company.LCity},
             {address.KodPocztowy, company.LZip},
             {address.Poczta, company.LPost}};
}

QString TJpkPkpirGui::DefaultFileName(double dateFrom, double dateTo)
{
  return QStringLiteral("JPK_PKPIR_") + QString::fromLatin1(DateToDbStr(dateFrom)) + u'_' +
         QString::fromLatin1(DateToDbStr(dateTo)) + QStringLiteral(".xml");
}

bool TJpkPkpirGui::Run(QWidget* owner)
{
  // Called once, before the repeated showing; calling it inside the pass would risk replacing what
  // the user typed.
  FParams.Initialize();
  // Back from the report, the parameters come again as the user left them.
  std::optional<Zkdataspace::TBooksList> books;
  const auto chosen = [this, &books] {
    // A repeated attempt starts with a new list, so books from an earlier choice do not stay in
    // it. Requiring at least one book is what makes GetItem(0) valid later.
    books.emplace();
    return JpkGuiRoad::ChooseBooks(FParams, FParams.FSelectedBooks, *books) && books->GetCount() > 0;
  };
  const bool written = ShowUntilAccepted(FParams, chosen, [&] {
    JpkPkpir_v2_0::TJpkPkpir document;
    document.Initialize();
    NameFields(document);
    // The handler is attached after NameFields and before generation, so the lookup is ready when
    // the first value is rejected.
    document.OnValueError = [this](TXsdValue* value, const QString& text, bool& raise) {
      ReportInvalidValue(value, text, raise);
    };
    // Messages start afresh for this pass; otherwise problems corrected since the last one would
    // be listed again.
    FMessages.Renew();

    Zkdataspace::TJpkPkpirParams params;
    params.Book = books->GetItem(0);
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
    const int bookYear = static_cast<std::int32_t>(params.Book->Year);
    const bool outside = FParams.PeriodOutsideYear(bookYear);
    // Set before generation because ReportInvalidValue reads it during the run; 0 stands for a
    // period that fits the book. For a 2023 book and a period outside that year it holds 2023.
    FOutsideBookYear = outside ? bookYear : 0;
    {
      // The inner block ends the wait cursor before any window is shown for an answer.
      TWaitCursor wait;
      Zkdataspace::GenerateJpkPkpir(params);
    }
    // A closing stock that is no year's end is named before the file is made.
    if (const QString note = JpkPkpirClosingStockNote(*params.Book, params.DateTo);
        !note.isEmpty() && FMessages.Get() != nullptr)
      *FMessages.Get() << note;

    // Both ends of the period go into the suggested name.
    const QString fileName = DefaultFileName(params.DateFrom, params.DateTo);
    // The cause names the period and the book's year when they do not fit together, and is empty
    // otherwise.
    const QString cause = outside ? LngTextWithArgs("JPKMESSAGES", "RangeOutsideBookHeader",
                                                    {DateToScreenStr(params.DateFrom),
                                                     DateToScreenStr(params.DateTo), QString::number(bookYear)})
                                  : QString();
    return JpkGuiRoad::ShowAndSave(owner, {FReport, FPreview}, document, FMessages, fileName, cause);
  });
  // What was typed is stored only for a file that was written.
  if (written) FParams.KeepTypedData();
  return written;
}
