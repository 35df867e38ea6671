#include "gui/declarations/Vat7Road.h"

#include "app/CompanySettings.h"
#include "declarations/Vat7.h"
#include "foundation/FormatSettings.h"
#include "foundation/MessageBoxes.h"
#include "foundation/MySettings.h"
#include "gui/declarations/Vat7CreateWnd.h"
#include "gui/declarations/Vat7Wnd.h"
#include "gui/framework/windows/ModalRun.h"
#include "gui/framework/windows/WaitCursor.h"
#include "ledger/Book.h"
#include "ledger/Company.h"

#include <QStringList>

using namespace Zkdataspace;

namespace {

constexpr std::uint32_t LoadBooksForReading = 0;

QString UnplacedAmount(Currency value)
{
  QString text = QString::number(value.ToDouble(), 'f', 2);
  text.replace(u'.', TFormatSettings::Current().DecimalSeparator);
  return text;
}

QString UnplacedRate(double rate)
{
  if (rate < 0) return QStringLiteral("bez stawki");
  QString text = QString::number(rate, 'g', 6);
  text.replace(u'.', TFormatSettings::Current().DecimalSeparator);
  return text + QStringLiteral("%");
}

TVat7CreateWnd* Vat7CreateWindow()
{
  static auto* window = new TVat7CreateWnd();
  return window;
}

} // namespace

void LoadVat7Books(TBooksList& books)
{
  // No stored query: the list loads exactly the books it holds, by id.
  books.GetQuery()->SetQueryId(0);
  books.Load(LoadBooksForReading);
}

std::unique_ptr<TVat7Declaration> MakeVat7Declaration(const TVat7Request& request, const TBooksList& books,
                                                      const TMySettings& settings)
{
  std::unique_ptr<TVat7Declaration> declaration = CreateVat7Declaration(Vat7VersionForPeriod(request.DateFrom));
  TVat7DataBase& data = *declaration->Vat7Data;
  data.TaxOffice() = request.TaxOffice;
  data.Correction() = request.Correction;
  declaration->Compute(request.DateFrom, request.DateTo, books);
  data.SignerFirstName() = settings.Vat7FirstName();
  data.SignerLastName() = settings.Vat7LastName();
  if (TVarcharProperty* email = data.Text(TVat7Field::SignerEmail)) *email = settings.Vat7Email();
  data.SignerPhone() = settings.Vat7Phone();
  TCompany& company = *declaration->GetCompany();
  ClientCalls::SettingsToCompany(settings, company);
  // A natural person is named by first and last name and birth date only.
  if (!company.Partnership) company.FullName = QString();
  return declaration;
}

QString Vat7UnplacedItemsText(const TVat7Declaration& declaration)
{
  const std::vector<TVat7UnplacedItem>& items = declaration.GetUnplacedItems();
  if (items.empty()) return QString();
  QStringList lines;
  lines << QStringLiteral("Tych pozycji sprzedaży nie można wykazać w deklaracji, bo ich stawka nie ma miejsca w tej "
                          "wersji formularza. Ich podatek nie jest ujęty w deklaracji:");
  lines << QString();
  for (const TVat7UnplacedItem& item : items)
    lines << QStringLiteral("%1, stawka %2, netto %3, VAT %4")
                 .arg(item.Document.isEmpty() ? QStringLiteral("(bez numeru)") : item.Document, UnplacedRate(item.Rate),
                      UnplacedAmount(item.Net), UnplacedAmount(item.Tax));
  return lines.join(u'\n');
}

void RunVat7Road(const TVat7Request& request, TBooksList& books)
{
  std::unique_ptr<TVat7Declaration> declaration;
  {
    TWaitCursor wait;
    LoadVat7Books(books);
    declaration = MakeVat7Declaration(request, books, *Settings());
  }
  const QString unplaced = Vat7UnplacedItemsText(*declaration);
  if (!unplaced.isEmpty()) WarnMsg(unplaced);
  TVat7WndBase& window = *Vat7Window(declaration->GetVersion());
  window.FExternalObject = declaration.get();
  window.FObjectId = 0;
  try {
    window.SetMode(2);
    RunModal(window);
  } catch (...) {
    window.FExternalObject = nullptr;
    window.FObject = nullptr;
    throw;
  }
  window.FExternalObject = nullptr;
  window.FObject = nullptr;
}

void Vat7Command()
{
  TBooksList books;
  TVat7CreateWnd& create = *Vat7CreateWindow();
  create.FSelectedBooks = &books;
  const int result = RunModal(create);
  create.FSelectedBooks = nullptr;
  if (result != mrOk) return;
  TVat7Request request;
  request.TaxOffice = create.GetTaxOffice();
  request.Correction = create.IsCorrection();
  request.DateFrom = create.GetDateFrom();
  request.DateTo = create.GetDateTo();
  RunVat7Road(request, books);
}

void CreateVat7Windows()
{
  Vat7CreateWindow();
  for (TVat7Version version :
       {TVat7Version::Base, TVat7Version::V15, TVat7Version::V16, TVat7Version::V17, TVat7Version::V18})
    Vat7Window(version);
}
