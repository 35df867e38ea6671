#pragma once
// Payment documents of the sibling program's data: the payment document
// (type 48), the transfer order (TRemittanceForm, type 51) and the cash
// payment receipt (TPaymentReceipt, type 52), all TBasicDocuments. A payment
// document owns its payment data (type 49, linked by 792); a transfer order
// also owns its form data (type 50, linked by 822). Invoices keep transfer
// orders and payment receipts in their invoice data's lists. Nothing here
// raises.
#include "siblingimport/model/RyDocumentBases.h"

#include <cstdint>

namespace Rydataspace {

class TPaymentDocumentData : public TBasicDataObject {
public:
  explicit TPaymentDocumentData(TBasicDataObject* owner = nullptr, std::uint16_t linkColumn = 0,
                                bool bare = false);
};

class TPaymentDocument : public TBasicDocument {
public:
  explicit TPaymentDocument(TBasicDataObject* owner = nullptr, std::uint16_t linkColumn = 0, bool bare = false);

  TPaymentDocumentData* GetPaymentData() const { return FPaymentData; }

private:
  TPaymentDocumentData* FPaymentData = nullptr;
};

class TRemittanceFormData : public TBasicDataObject {
public:
  explicit TRemittanceFormData(TBasicDataObject* owner = nullptr, std::uint16_t linkColumn = 0, bool bare = false);
};

class TRemittanceForm : public TPaymentDocument {
public:
  explicit TRemittanceForm(TBasicDataObject* owner = nullptr, std::uint16_t linkColumn = 0, bool bare = false);

  TRemittanceFormData* GetFormData() const { return FFormData; }

private:
  TRemittanceFormData* FFormData = nullptr;
};

class TPaymentReceipt : public TPaymentDocument {
public:
  explicit TPaymentReceipt(TBasicDataObject* owner = nullptr, std::uint16_t linkColumn = 0, bool bare = false);
};

}  // namespace Rydataspace
