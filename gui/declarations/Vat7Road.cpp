#include "gui/declarations/Vat7Road.h"

#include "app/CompanySettings.h"
#include "declarations/Vat7.h"
#include "foundation/GuiTalvero.h"
#include "foundation/MessageBoxes.h"
#include "foundation/MySettings.h"
#include "gui/declarations/Vat7CreateWnd.h"
#include "gui/declarations/VatLinesStartQuestion.h"
#include "gui/declarations/Vat7Wnd.h"
#include "gui/framework/edit/DiscardAskingForm.h"
#include "gui/framework/windows/ModalRun.h"
#include "gui/framework/windows/WaitCursor.h"
#include "gui/ledger/UnplacedVatLines.h"
#include "ledger/Book.h"
#include "ledger/Company.h"

#include <QStringList>

#include <optional>

using namespace Zkdataspace;

namespace {

constexpr std::uint32_t LoadBooksForReading = 0;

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

QString Vat7UnplacedItemsPrompt(const TVat7Declaration& declaration)
{
  const std::vector<TUnplacedVatLine>& items = declaration.GetUnplacedItems();
  if (items.empty()) return QString();
  return LngTextWithArgs("VAT7MESSAGES", "UnplacedLinesPrompt",
                         {UnplacedVatLineTexts(items).join(u'\n'), UnplacedVatLinesAdvice()});
}

bool RunVat7Road(const TVat7Request& request, TBooksList& books)
{
  {
    TWaitCursor wait;
    LoadVat7Books(books);
  }
  // A period before the first month that holds a VAT line is made only on
  // the user's word; going back, the default, makes none.
  if (AnyBookKeepsVat(books) && !GoOnBeforeFirstVatLine(TVatFiling::Vat7, request.DateFrom, request.DateTo))
    return false;
  std::unique_ptr<TVat7Declaration> declaration;
  {
    TWaitCursor wait;
    declaration = MakeVat7Declaration(request, books, *Settings());
  }
  // A declaration that would leave lines out is made only when the user
  // says so; Enter keeps it whole by making none.
  const QString unplaced = Vat7UnplacedItemsPrompt(*declaration);
  if (!unplaced.isEmpty() && !CautiousConfirmMsg(unplaced)) return false;
  TVat7WndBase& window = *Vat7Window(declaration->GetVersion());
  const TLentObject lent(window, declaration.get());
  window.FObjectId = 0;
  window.SetMode(2);
  RunModal(window);
  return true;
}

void Vat7Command()
{
  // Going back from a question before the declaration is made (a period
  // before the first VAT line, lines the declaration would leave out) shows
  // the dialog again as the user left it, as the JPK_VAT road goes back to
  // its parameters.
  TVat7CreateWnd& create = *Vat7CreateWindow();
  std::optional<TBooksList> books;
  const auto chosen = [&create, &books] {
    books.emplace();
    create.FSelectedBooks = &*books;
    const int result = RunModal(create);
    create.FSelectedBooks = nullptr;
    return result == mrOk;
  };
  ShowUntilAccepted(create, chosen, [&create, &books] {
    TVat7Request request;
    request.TaxOffice = create.GetTaxOffice();
    request.Correction = create.IsCorrection();
    request.DateFrom = create.GetDateFrom();
    request.DateTo = create.GetDateTo();
    return RunVat7Road(request, *books);
  });
}

void CreateVat7Windows()
{
  Vat7CreateWindow();
  for (TVat7Version version :
       {TVat7Version::Base, TVat7Version::V15, TVat7Version::V16, TVat7Version::V17, TVat7Version::V18})
    Vat7Window(version);
}
