#include "siblingimport/model/RyDocumentBases.h"

#include "siblingimport/model/RyCustomers.h"
#include "siblingimport/model/RyInvoiceRows.h"
#include "siblingimport/model/RyObjectTypes.h"
#include "siblingimport/model/RyPaymentDocuments.h"
#include "siblingimport/model/RyPayments.h"

namespace Rydataspace {

TBasicDocumentData::TBasicDocumentData(TBasicDataObject* owner, std::uint16_t linkColumn, bool bare)
    : TBasicDataObject(RyType::BasicDocumentData, owner, linkColumn, false, bare), DocumentKind(this, 0, 1792) {
  if (!bare) {
    FFirstParty = new TCustomer(this, 1810);
    FSecondParty = new TCustomer(this, 1811);
    FIssuers = new TItemsListBase<TActualIssuer, RyType::ActualIssuer, 96>(this, 2062, 0);
  }
}

TBasicDocument::TBasicDocument(TBasicDataObject* owner, std::uint16_t linkColumn, bool bare)
    : TBasicDataObject(RyType::BasicDocument, owner, linkColumn, false, bare) {
  if (!bare) {
    FDocumentData = new TBasicDocumentData(this, 1832);
  }
}

TCustomer* TBasicDocument::GetFirstParty() const {
  return FDocumentData != nullptr ? FDocumentData->GetFirstParty() : nullptr;
}

TCustomer* TBasicDocument::GetSecondParty() const {
  return FDocumentData != nullptr ? FDocumentData->GetSecondParty() : nullptr;
}

TBasicInvoiceData::TBasicInvoiceData(TBasicDataObject* owner, std::uint16_t linkColumn, bool bare)
    : TBasicDataObject(RyType::BasicInvoiceData, owner, linkColumn, false, bare) {
  if (!bare) {
    FPaymentReceipts = new TItemsListBase<TPaymentReceipt, RyType::PaymentReceipt, 56>(this, 842, 0);
    FRemittanceForms = new TItemsListBase<TRemittanceForm, RyType::RemittanceForm, 57>(this, 823, 0);
    FPayments = new TInvoicePaymentsList(this, 1192, 1193);
    FOrderSpecification = new TOrderSpecificationItemsList(this, 2462);
    FInvoiceChain = new TInvoiceChainItemsList(this, 2484, 0);
  }
}

TBasicInvoice::TBasicInvoice(TBasicDataObject* owner, std::uint16_t linkColumn, bool bare)
    : TStockManagingDocument(owner, linkColumn, bare) {
  if (!bare) {
    FInvoiceData = new TBasicInvoiceData(this, 1882);
  }
  TypeId = RyType::BasicInvoice;
}

TPaymentTerms::TPaymentTerms(TBasicDataObject* owner, std::uint16_t linkColumn)
    : TBasicDataObject(RyType::PaymentTerms, owner, linkColumn, false) {}

}  // namespace Rydataspace
