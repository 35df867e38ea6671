#include "app/ClientCalls.h"

#include "datacore/DataObjectFactory.h"
#include "datacore/DuplicationParams.h"
#include "foundation/Clock.h"
#include "foundation/MySettings.h"
#include "foundation/NumberParsing.h"
#include "foundation/StorageTexts.h"
#include "ledger/BasicDocument.h"
#include "ledger/CodeAliases.h"
#include "ledger/Company.h"
#include "ledger/CostUpdateReceipt.h"
#include "ledger/Customer.h"
#include "ledger/InternalReceipt.h"
#include "ledger/ZkDBServer.h"
#include "ledger/ZkDBStorage.h"
#include "storage/DatabaseClient.h"
#include "storage/GlobalContainer.h"
#include "storage/ProtocolKeys.h"

#include <QStringList>

#include <memory>
#include <utility>
#include <vector>

namespace ClientCalls {

namespace {

using TItem = std::pair<const char*, QString>;

constexpr int ExtendedAction = 51;

// Clears the current request and adds the action, the extended action and
// the items, in this order.
Network::TDatabaseClient& Prepare(std::int32_t exAction, const std::vector<TItem>& items)
{
  Network::TDatabaseClient& client = Network::DatabaseClient();
  client.ClearRequest();
  client.AddToRequest(Network::KeyAction, QString::number(ExtendedAction));
  client.AddToRequest(Network::KeyExAction, QString::number(exAction));
  for (const TItem& item : items) client.AddToRequest(item.first, item.second);
  return client;
}

QString Call(std::int32_t exAction, const std::vector<TItem>& items = {})
{
  return QString::fromUtf8(Prepare(exAction, items).ExecuteText());
}

void GetReceiptsDateRange(std::int32_t exAction, TDateTime& first, TDateTime& last)
{
  first = 0;
  last = 0;
  QStringList lines;
  Prepare(exAction, {}).Execute(lines);
  if (lines.size() != 2) return;
  first = DbStrToDate(lines.at(0));
  last = DbStrToDate(lines.at(1));
}

// The document's number, object id and object type.
std::vector<TItem> ReferenceItems(const Zkdataspace::TBasicDocument& document)
{
  return {{Network::KeyReferentialSeqNo,
           document.DocumentData != nullptr ? document.DocumentData->SeqNo.AsString() : QString()},
          {Network::KeyReferentialDocumentId, QString::number(document.Id)},
          {Network::KeyReferentialObjectType, QString::number(document.TypeId)}};
}

// A new copy of a document without its number and its booking, issued today.
void CloneDocument(Zkdataspace::TBasicDocument& receipt, const Zkdataspace::TBasicDocument& source)
{
  receipt.AssignAsNew(&source, false);
  if (receipt.DocumentData == nullptr) return;
  receipt.DocumentData->SeqNo = QString();
  receipt.DocumentData->IssueDate = Date();
  receipt.DocumentData->BookItem = 0u;
}

}  // namespace

QString GetNextTemplateSeqNo(std::uint32_t documentType, TDateTime documentDate, const QString& prefix,
                             const QString& suffix, std::int32_t padding)
{
  return Call(Network::ExAction::NextSeqNo, {{Network::KeyDocumentType, QString::number(documentType)},
                                             {Network::KeyDocumentDate, QString::fromLatin1(DateToDbStr(documentDate))},
                                             {Network::KeySeqNoPrefix, prefix},
                                             {Network::KeySeqNoSuffix, suffix},
                                             {Network::KeySeqNoPadding, QString::number(padding)}});
}

void GetInternalReceiptsDateRange(TDateTime& first, TDateTime& last)
{
  GetReceiptsDateRange(Network::ExAction::InternalReceiptsDateRange, first, last);
}

void GetCostUpdateReceiptsDateRange(TDateTime& first, TDateTime& last)
{
  GetReceiptsDateRange(Network::ExAction::CostUpdateReceiptsDateRange, first, last);
}

bool SeqNoExists(const Zkdataspace::TBasicDocument& document)
{
  return Call(Network::ExAction::HasReferences, ReferenceItems(document)).trimmed() == QLatin1String("YES");
}

void DeleteDocumentsWithSameSeqNo(const Zkdataspace::TBasicDocument& document)
{
  Call(Network::ExAction::DeleteReferencedDocuments, ReferenceItems(document));
}

std::int32_t GetInternalReceiptCount()
{
  return SafeStrToInt(Call(Network::ExAction::CountInternalReceipts).trimmed());
}

std::int32_t GetCostUpdateReceiptCount()
{
  return SafeStrToInt(Call(Network::ExAction::CountCostUpdateReceipts).trimmed());
}

QString GetNextSeqNo(std::uint32_t documentType)
{
  const QString answer =
      Call(Network::ExAction::DocumentTypeQuery, {{Network::KeyDocumentType, QString::number(documentType)}});
  return answer == QLatin1String("NULL") ? QString() : answer;
}

void UpdateEquipmentRecord()
{
  Call(Network::ExAction::RefreshEquipmentRecordLinks);
}

bool InitNewInternalReceipt(Zkdataspace::TInternalReceipt&)
{
  return true;
}

bool CloneInternalReceipt(Zkdataspace::TInternalReceipt& receipt, const Zkdataspace::TInternalReceipt& source)
{
  CloneDocument(receipt, source);
  if (receipt.ReceiptData != nullptr) receipt.ReceiptData->TransactionDate = Date();
  return true;
}

bool InitNewCostUpdateReceipt(Zkdataspace::TCostUpdateReceipt& receipt, int month, int year)
{
  if (month == 0 || year == 0) return true;
  TDateTime firstDay = 0;
  if (!TryEncodeDate(year, month, 1, firstDay)) return false;
  const TDateTime nextMonth = month == 12 ? EncodeDate(year + 1, 1, 1) : EncodeDate(year, month + 1, 1);
  if (receipt.DocumentData != nullptr) receipt.DocumentData->IssueDate = nextMonth - 1;
  if (receipt.ReceiptData != nullptr) {
    receipt.ReceiptData->UpdateMonth = static_cast<std::uint32_t>(month);
    receipt.ReceiptData->UpdateYear = static_cast<std::uint32_t>(year);
  }
  return true;
}

bool CloneCostUpdateReceipt(Zkdataspace::TCostUpdateReceipt& receipt, const Zkdataspace::TCostUpdateReceipt& source)
{
  CloneDocument(receipt, source);
  if (receipt.ReceiptData != nullptr) {
    const TDateTime today = Date();
    receipt.ReceiptData->UpdateMonth = static_cast<std::uint32_t>(MonthOf(today));
    receipt.ReceiptData->UpdateYear = static_cast<std::uint32_t>(YearOf(today));
  }
  return true;
}

void AutoSaveCustomer(const Zkdataspace::TCustomer& customer)
{
  std::unique_ptr<TBasicDataObject> object(CreateDataObject(customer.TypeId, false));
  auto* copy = dynamic_cast<Zkdataspace::TCustomer*>(object.get());
  if (copy == nullptr) return;
  copy->AssignAsNew(&customer, false);
  copy->StoreColumns = customer.StoreColumns;
  const TDuplicationParams duplication{3, 1};
  if (copy->VatId.IsBlank() || copy->Address.IsBlank()) {
    // The stored customer keeps what the copy does not know.
    std::vector<std::uint32_t> ids;
    Dbstorage::ZkDBStorage().FindDuplicates(copy, duplication, ids);
    Dbstorage::TGlobalContainer* container = Dbstorage::ZkDBStorage().FindContainer(customer.TypeId);
    const auto* stored = container != nullptr && !ids.empty()
                             ? dynamic_cast<const Zkdataspace::TCustomer*>(container->FindById(ids.front()))
                             : nullptr;
    if (stored != nullptr) {
      if (copy->VatId.IsBlank() && !stored->VatId.IsBlank()) copy->VatId = stored->VatId.AsString();
      if (copy->Address.IsBlank() && !stored->Address.IsBlank()) copy->Address = stored->Address.AsString();
    }
  }
  // A new customer is recorded in the customers' dictionary, as the customer
  // windows record theirs, so that the customers list and pick window show it.
  const std::uint32_t customersDictionary = 1;
  copy->Insert(&duplication, &customersDictionary);
}

QString VatQualificationAlias(std::uint32_t qualification)
{
  return Zkdataspace::VatQualificationAlias(qualification);
}

QString BookAccountAlias(std::uint32_t account)
{
  return Zkdataspace::BookAccountAlias(account);
}

void SettingsToCompany(const TMySettings& settings, Zkdataspace::TCompany& company)
{
  company.Partnership = settings.CompanyPartnership();
  company.FirstName = settings.CompanyFirstName();
  company.LastName = settings.CompanyLastName();
  company.FullName = settings.CompanyFullName();
  company.VatId = settings.CompanyVatid();
  company.Regon = settings.CompanyRegon();
  company.Pesel = settings.CompanyPesel();
  company.BirthDate = settings.CompanyBirthDate();
  company.State = settings.CompanyState();
  company.Voivodship = settings.CompanyVoivodship();
  company.County = settings.CompanyCounty();
  company.Commune = settings.CompanyCommune();
  company.Street = settings.CompanyStreet();
  company.House = settings.CompanyHouse();
  company.Flat = settings.CompanyFlat();
  company.City = settings.CompanyCity();
  company.Zip = settings.CompanyZip();
  company.Post = settings.CompanyPost();
}

void CompanyToSettings(const Zkdataspace::TCompany& company, TMySettings& settings)
{
  settings.SetCompanyPartnership(company.Partnership);
  settings.SetCompanyFirstName(company.FirstName.AsString());
  settings.SetCompanyLastName(company.LastName.AsString());
  settings.SetCompanyFullName(company.FullName.AsString());
  settings.SetCompanyVatid(company.VatId.AsString());
  settings.SetCompanyRegon(company.Regon.AsString());
  settings.SetCompanyPesel(company.Pesel.AsString());
  settings.SetCompanyBirthDate(company.BirthDate);
  settings.SetCompanyState(company.State.AsString());
  settings.SetCompanyVoivodship(company.Voivodship.AsString());
  settings.SetCompanyCounty(company.County.AsString());
  settings.SetCompanyCommune(company.Commune.AsString());
  settings.SetCompanyStreet(company.Street.AsString());
  settings.SetCompanyHouse(company.House.AsString());
  settings.SetCompanyFlat(company.Flat.AsString());
  settings.SetCompanyCity(company.City.AsString());
  settings.SetCompanyZip(company.Zip.AsString());
  settings.SetCompanyPost(company.Post.AsString());
}

}  // namespace ClientCalls
