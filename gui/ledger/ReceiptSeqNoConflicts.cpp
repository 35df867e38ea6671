#include "gui/ledger/ReceiptSeqNoConflicts.h"

#include "datacore/DataObjectFactory.h"
#include "datacore/DataObjectRequests.h"
#include "datacore/SelectQuery.h"
#include "foundation/DisplayTexts.h"
#include "foundation/GuiTalvero.h"
#include "ledger/BasicDocument.h"
#include "ledger/ZkObjectTypes.h"

#include <QStringList>

#include <memory>

namespace {

// The queries of all internal and all cost-update receipts of a period, and
// a period that holds every date.
constexpr std::uint32_t AllInternalReceiptsQuery = 31;
constexpr std::uint32_t AllCostUpdateReceiptsQuery = 45;
constexpr std::int32_t SeqNoColumn = 663;
const QStringList EveryDate = {QStringLiteral("1000-01-01"), QStringLiteral("9999-12-31")};

// Loads the receipt for reading; false when it is not a document.
bool ReadReceipt(std::uint16_t typeId, std::uint32_t id, TNumberedReceipt& receipt)
{
  std::unique_ptr<TBasicDataObject> object(CreateDataObject(typeId, false));
  auto* document = dynamic_cast<Zkdataspace::TBasicDocument*>(object.get());
  if (document == nullptr || document->DocumentData == nullptr) return false;
  document->Id = id;
  document->Load(0);
  const Zkdataspace::TBasicDocumentData& data = *document->DocumentData;
  receipt.TypeId = typeId;
  receipt.Id = id;
  receipt.Kind = data.DocumentType;
  receipt.SeqNo = data.SeqNo.AsString();
  receipt.IssueDate = static_cast<TDateTime>(data.IssueDate);
  receipt.Booked = static_cast<std::uint32_t>(data.BookItem) != 0;
  return true;
}

QString JoinDescriptions(const std::vector<TNumberedReceipt>& receipts, bool booked)
{
  QStringList names;
  for (const TNumberedReceipt& receipt : receipts)
    if (receipt.Booked == booked) names << TReceiptSeqNoConflicts::Describe(receipt);
  return names.join(QStringLiteral("\n"));
}

}  // namespace

TReceiptSeqNoConflicts::TReceiptSeqNoConflicts(const QString& seqNo, std::uint16_t ownType, std::uint32_t ownId)
  : FSeqNo(seqNo)
{
  const std::pair<std::uint32_t, std::uint16_t> families[] = {
      {AllInternalReceiptsQuery, Zkdataspace::ZkType::InternalReceipt},
      {AllCostUpdateReceiptsQuery, Zkdataspace::ZkType::CostUpdateReceipt}};
  for (const auto& [queryId, typeId] : families) {
    TSelectQuery query;
    query.SetQueryId(queryId);
    query.SetParams(&EveryDate);
    query.Execute(0);
    const TSelectResult& result = *query.Result;
    const int seqNoIndex = result.IndexOfColumn(SeqNoColumn);
    if (seqNoIndex < 0) continue;
    for (int row = 0; row < result.GetRecordCount(); ++row) {
      const TSelectRecord* record = result.GetRecord(static_cast<unsigned>(row));
      if (record->GetValue(static_cast<unsigned>(seqNoIndex)) != seqNo) continue;
      const std::uint32_t id = record->GetValue(0).toUInt();
      if (id == 0 || (typeId == ownType && id == ownId)) continue;
      TNumberedReceipt receipt;
      if (ReadReceipt(typeId, id, receipt)) FReceipts.push_back(receipt);
    }
  }
}

QString TReceiptSeqNoConflicts::Describe(const TNumberedReceipt& receipt)
{
  const QStringList kinds = VRT_LngStrW("SEQNOTEMPLATESWND", "CBDocumentType").split(u';');
  const int index = static_cast<int>(receipt.Kind) - 1;
  const QString kind = index >= 0 && index < kinds.size() ? kinds.at(index) : QString();
  return kind + u' ' + receipt.SeqNo + u' ' +
         VRT_LngStrW("RECEIPTMESSAGES", "IssuedOn", DateToScreenStr(receipt.IssueDate));
}

QString TReceiptSeqNoConflicts::Question() const
{
  const QString deleted = JoinDescriptions(FReceipts, false);
  const QString kept = JoinDescriptions(FReceipts, true);
  QString text = deleted.isEmpty() ? VRT_LngStrW("RECEIPTMESSAGES", "BookedDuplicatePrompt", FSeqNo)
                                   : VRT_LngStrW("RECEIPTMESSAGES", "DuplicatePrompt", FSeqNo);
  if (!deleted.isEmpty()) text += QStringLiteral("\n\n") + VRT_LngStrW("RECEIPTMESSAGES", "DuplicateDeleted") + u'\n' + deleted;
  if (!kept.isEmpty()) text += QStringLiteral("\n\n") + VRT_LngStrW("RECEIPTMESSAGES", "DuplicateKept") + u'\n' + kept;
  return text;
}

void TReceiptSeqNoConflicts::DeleteUnbooked() const
{
  for (const TNumberedReceipt& receipt : FReceipts)
    if (!receipt.Booked) DeleteDataObjects(receipt.TypeId, &receipt.Id, 1);
}
