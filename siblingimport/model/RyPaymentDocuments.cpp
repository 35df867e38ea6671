#include "siblingimport/model/RyPaymentDocuments.h"

#include "siblingimport/model/RyObjectTypes.h"

namespace Rydataspace {

TPaymentDocumentData::TPaymentDocumentData(TBasicDataObject* owner, std::uint16_t linkColumn, bool bare)
    : TBasicDataObject(RyType::PaymentDocumentData, owner, linkColumn, false, bare) {}

TPaymentDocument::TPaymentDocument(TBasicDataObject* owner, std::uint16_t linkColumn, bool bare)
    : TBasicDocument(owner, linkColumn, bare) {
  if (!bare) {
    FPaymentData = new TPaymentDocumentData(this, 792);
  }
  TypeId = RyType::PaymentDocument;
}

TRemittanceFormData::TRemittanceFormData(TBasicDataObject* owner, std::uint16_t linkColumn, bool bare)
    : TBasicDataObject(RyType::RemittanceFormData, owner, linkColumn, false, bare) {}

TRemittanceForm::TRemittanceForm(TBasicDataObject* owner, std::uint16_t linkColumn, bool bare)
    : TPaymentDocument(owner, linkColumn, bare) {
  if (!bare) {
    FFormData = new TRemittanceFormData(this, 822);
  }
  TypeId = RyType::RemittanceForm;
}

TPaymentReceipt::TPaymentReceipt(TBasicDataObject* owner, std::uint16_t linkColumn, bool bare)
    : TPaymentDocument(owner, linkColumn, bare) {
  TypeId = RyType::PaymentReceipt;
}

}  // namespace Rydataspace
