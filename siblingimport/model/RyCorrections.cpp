#include "siblingimport/model/RyCorrections.h"

#include "foundation/Clock.h"
#include "siblingimport/model/RyCustomers.h"
#include "siblingimport/model/RyProducts.h"
#include "siblingimport/model/RySaleDocuments.h"

namespace Rydataspace {

TCrtDocumentData::TCrtDocumentData(TBasicDataObject* owner, std::uint16_t linkColumn, bool bare)
    : TBasicDataObject(RyType::CrtDocumentData, owner, linkColumn, false, bare),
      CorrectedNumber(this, QString(), 642),
      CorrectedIssueDate(this, Date(), 643),
      CorrectedSaleDate(this, Date(), 644),
      CorrectedSaleFlag(this, false, 645),
      CorrectedFirstPartyId(this, 0, 646),
      CorrectedSecondPartyId(this, 0, 647),
      CorrectedKind(this, 0, 648) {
  if (!bare) {
    FFirstParty = new TCustomer(this, 646);
    FSecondParty = new TCustomer(this, 647);
  }
}

TCrtDocument::TCrtDocument(TBasicDataObject* owner, std::uint16_t linkColumn, bool bare)
    : TBasicInvoice(owner, linkColumn, bare) {
  if (!bare) {
    FCorrectionData = new TCrtDocumentData(this, 662);
  }
}

TCustomer* TCrtDocument::GetCorrectedFirstParty() const {
  return FCorrectionData != nullptr ? FCorrectionData->GetCorrectedFirstParty() : nullptr;
}

TCustomer* TCrtDocument::GetCorrectedSecondParty() const {
  return FCorrectionData != nullptr ? FCorrectionData->GetCorrectedSecondParty() : nullptr;
}

TCrtNoteData::TCrtNoteData(TBasicDataObject* owner, std::uint16_t linkColumn, bool bare)
    : TBasicDataObject(RyType::CrtNoteData, owner, linkColumn, false, bare) {}

TCrtNote::TCrtNote(TBasicDataObject* owner, std::uint16_t linkColumn, bool bare)
    : TCrtDocument(owner, linkColumn, bare) {
  if (!bare) {
    FNoteData = new TCrtNoteData(this, 692);
  }
  TypeId = RyType::CrtNote;
}

TCrtSubrecord::TCrtSubrecord(TBasicDataObject* owner, std::uint16_t linkColumn, bool bare)
    : TBasicDataObject(RyType::CrtSubrecord, owner, linkColumn, false, bare) {
  if (!bare) {
    new TProductQuantity(this, 1105);
    new TProduct(this, 1106);
  }
}

TCrtInvoiceRecord::TCrtInvoiceRecord(TBasicDataObject* owner, std::uint16_t linkColumn, bool bare)
    : TStockManagingRecordBase(RyType::CrtInvoiceRecord, owner, linkColumn, bare) {
  if (!bare) {
    new TCrtSubrecord(this, 1124);
    new TCrtSubrecord(this, 1125);
  }
  FHeldQuantity = std::make_unique<TProductQuantity>(this, 0);
}

TCrtInvoiceRecord::~TCrtInvoiceRecord() = default;

TCrtInvoiceData::TCrtInvoiceData(TBasicDataObject* owner, std::uint16_t linkColumn, bool bare)
    : TBasicDataObject(RyType::CrtInvoiceData, owner, linkColumn, false, bare) {
  if (!bare) {
    FRecords = new TCrtInvoiceRecordsList(this, 1126);
  }
}

TCrtInvoice::TCrtInvoice(TBasicDataObject* owner, std::uint16_t linkColumn, bool bare)
    : TCrtDocument(owner, linkColumn, false) {
  if (!bare) {
    FData = new TCrtInvoiceData(this, 1162);
  }
  TypeId = RyType::CrtInvoice;
}

}  // namespace Rydataspace
