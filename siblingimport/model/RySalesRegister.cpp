#include "siblingimport/model/RySalesRegister.h"

#include "siblingimport/model/RyCustomers.h"
#include "siblingimport/model/RySaleDocuments.h"

namespace Rydataspace {

TSalesRegisterRecord::TSalesRegisterRecord(TBasicDataObject* owner, std::uint16_t linkColumn)
    : TBasicDataObject(RyType::SalesRegisterRecord, owner, linkColumn, false) {}

TSalesRegister::TSalesRegister(TBasicDataObject* owner, std::uint16_t linkColumn)
    : TBasicDataObject(RyType::SalesRegister, owner, linkColumn, false),
      FRecords(new TSalesRegisterRecordsList(this, 877)) {}

TCustomerToCycleAssignment::TCustomerToCycleAssignment(TBasicDataObject* owner, std::uint16_t linkColumn,
                                                       bool bare, bool referential)
    : TBasicDataObject(RyType::CustomerToCycleAssignment, owner, linkColumn, referential, bare) {
  if (!bare) {
    FCustomer = new TCustomer(this, 1442, false, true);
  }
}

TInvoiceCycle::TInvoiceCycle(TBasicDataObject* owner, std::uint16_t linkColumn, bool bare, bool referential)
    : TBasicDataObject(RyType::InvoiceCycle, owner, linkColumn, referential, bare) {
  if (!bare) {
    new TRegularInvoice(this, 1423);
    new TMarginInvoice(this, 1424);
    new TReceipt(this, 1425);
    FAssignments = new TCustomerToCycleAssignmentsList(this, 1443, 0);
  }
}

TAccountingNoteRecord::TAccountingNoteRecord(TBasicDataObject* owner, std::uint16_t linkColumn, bool bare,
                                             bool referential)
    : TBasicDataObject(RyType::AccountingNoteRecord, owner, linkColumn, referential, bare) {}

TAccountingNoteData::TAccountingNoteData(TBasicDataObject* owner, std::uint16_t linkColumn, bool bare,
                                         bool referential)
    : TBasicDataObject(RyType::AccountingNoteData, owner, linkColumn, referential, bare) {
  if (!bare) {
    FPaymentTerms = new TPaymentTerms(this, 1452);
    FRecords = new TAccountingNoteRecordsList(this, 1505, 0);
    FPayments = new TAccountingNotePaymentsList(this, 1192, 1193);
  }
}

TAccountingNote::TAccountingNote(TBasicDataObject* owner, std::uint16_t linkColumn, bool bare)
    : TBasicDocument(owner, linkColumn, bare), FData(new TAccountingNoteData(this, 1472)) {
  TypeId = RyType::AccountingNote;
}

}  // namespace Rydataspace
