#include "app/ClientCalls.h"

#include "datacore/DataObjectFactory.h"
#include "datacore/DuplicationParams.h"
#include "datacore/SelectQuery.h"
#include "foundation/NumberParsing.h"
#include "foundation/StorageTexts.h"
#include "ledger/BasicDocument.h"
#include "ledger/Customer.h"
#include "ledger/ZkDBServer.h"
#include "storage/DatabaseClient.h"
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

void AutoSaveCustomer(const Zkdataspace::TCustomer& customer)
{
  std::unique_ptr<TBasicDataObject> object(CreateDataObject(customer.TypeId, false));
  auto* copy = dynamic_cast<Zkdataspace::TCustomer*>(object.get());
  if (copy == nullptr) return;
  copy->AssignAsNew(&customer, false);
  copy->StoreColumns = customer.StoreColumns;
  // A stored customer that counts as the same keeps what the copy does not
  // know: the server overwrites it with the copy's stored columns only.
  if (copy->VatId.IsBlank()) copy->StoreExclusions.Include(copy->VatId.ColumnId);
  if (copy->Address.IsBlank()) copy->StoreExclusions.Include(copy->Address.ColumnId);
  // A new customer is recorded in the customers' dictionary, as the customer
  // windows record theirs, so that the customers list and pick window show it.
  const TDuplicationParams duplication{3, 1};
  const std::uint32_t customersDictionary = 1;
  copy->Insert(&duplication, &customersDictionary);
}

bool FindCustomerToRename(const Zkdataspace::TCustomer& customer, Zkdataspace::TCustomer& stored)
{
  // The customers of the dictionary, the ones AutoSaveCustomer compares with.
  constexpr std::uint32_t dictionaryQuery = 25;
  TSelectQuery query;
  query.SetQueryId(dictionaryQuery);
  query.Execute(0);
  const TSelectResult& result = *query.Result;
  const int nameIndex = result.IndexOfColumn(customer.Name.ColumnId);
  const int vatIdIndex = result.IndexOfColumn(customer.VatId.ColumnId);
  if (nameIndex < 0 || vatIdIndex < 0) return false;
  for (int row = 0; row < result.GetRecordCount(); ++row) {
    const TSelectRecord* record = result.GetRecord(static_cast<unsigned>(row));
    const std::uint32_t id = record->GetValue(0).toUInt();
    if (id == 0) continue;
    // The name and NIP of the row tell whether it is the same customer; only
    // that one is loaded whole.
    Zkdataspace::TCustomer candidate;
    candidate.Name = record->GetValue(static_cast<unsigned>(nameIndex));
    candidate.VatId = record->GetValue(static_cast<unsigned>(vatIdIndex));
    if (!customer.IsDuplicateOf(&candidate)) continue;
    candidate.Id = id;
    candidate.Load(0);
    const bool renamed = customer.Name.AsString().trimmed() != candidate.Name.AsString().trimmed();
    const bool moved =
        !customer.Address.IsBlank() && customer.Address.AsString().trimmed() != candidate.Address.AsString().trimmed();
    if (!renamed && !moved) continue;
    stored.Assign(&candidate, false);
    stored.Id = id;
    return true;
  }
  return false;
}

}  // namespace ClientCalls
