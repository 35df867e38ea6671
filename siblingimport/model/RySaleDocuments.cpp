#include "siblingimport/model/RySaleDocuments.h"

#include "siblingimport/model/RyInvoiceRows.h"
#include "siblingimport/model/RyObjectTypes.h"

namespace Rydataspace {

TProductQuantity::TProductQuantity(TBasicDataObject* owner, std::uint16_t linkColumn, bool bare)
    : TBasicDataObject(RyType::ProductQuantity, owner, linkColumn, false, bare),
      IsNumber(this, true, 232),
      Value(this, 0.0, 233),
      Decimals(this, -1, 234, "RY251KRV13") {}

TSaleDocumentData::TSaleDocumentData(TBasicDataObject* owner, std::uint16_t linkColumn, bool bare)
    : TBasicDataObject(RyType::SaleDocumentData, owner, linkColumn, false, bare) {
  if (!bare) {
    FPaymentTerms = new TPaymentTerms(this, 1924);
  }
}

TSaleDocument::TSaleDocument(TBasicDataObject* owner, std::uint16_t linkColumn, bool bare)
    : TBasicInvoice(owner, linkColumn, bare), SaleDataId(this, 0, 202) {
  if (!bare) {
    FSaleData = new TSaleDocumentData(this, 202);
  }
  TypeId = RyType::SaleDocument;
}

TRegularInvoiceData::TRegularInvoiceData(TBasicDataObject* owner, std::uint16_t linkColumn, bool bare)
    : TBasicDataObject(RyType::RegularInvoiceData, owner, linkColumn, false, bare) {
  if (!bare) {
    FRecords = new TRegularInvoiceRecordsList(this, 212);
  }
}

TRegularInvoice::TRegularInvoice(TBasicDataObject* owner, std::uint16_t linkColumn, bool bare)
    : TRegularInvoiceBase(owner, linkColumn, bare) {
  if (!bare) {
    FData = new TRegularInvoiceData(this, 272);
  }
  TypeId = RyType::RegularInvoice;
}

TFiscalReceiptData::TFiscalReceiptData(TBasicDataObject* owner, std::uint16_t linkColumn, bool bare)
    : TBasicDataObject(RyType::FiscalReceiptData, owner, linkColumn, false, bare) {
  if (!bare) {
    FRecords = new TFiscalReceiptRecordsList(this, 1782);
  }
}

TFiscalReceipt::TFiscalReceipt(TBasicDataObject* owner, std::uint16_t linkColumn, bool bare)
    : TRegularInvoiceBase(owner, linkColumn, bare) {
  if (!bare) {
    FData = new TFiscalReceiptData(this, 1762);
  }
  TypeId = RyType::FiscalReceipt;
}

TReceiptData::TReceiptData(TBasicDataObject* owner, std::uint16_t linkColumn, bool bare)
    : TBasicDataObject(RyType::ReceiptData, owner, linkColumn, false, bare) {
  if (!bare) {
    FRecords = new TReceiptRecordsList(this, 452);
  }
}

TReceipt::TReceipt(TBasicDataObject* owner, std::uint16_t linkColumn, bool bare)
    : TSaleDocument(owner, linkColumn, bare) {
  if (!bare) {
    FData = new TReceiptData(this, 502);
  }
  TypeId = RyType::Receipt;
}

TMarginInvoiceData::TMarginInvoiceData(TBasicDataObject* owner, std::uint16_t linkColumn, bool bare)
    : TBasicDataObject(RyType::MarginInvoiceData, owner, linkColumn, false, bare) {
  if (!bare) {
    FRecords = new TMarginInvoiceRecordsList(this, 572);
  }
}

TMarginInvoice::TMarginInvoice(TBasicDataObject* owner, std::uint16_t linkColumn, bool bare)
    : TSaleDocument(owner, linkColumn, bare) {
  if (!bare) {
    FData = new TMarginInvoiceData(this, 542);
  }
  TypeId = RyType::MarginInvoice;
}

}  // namespace Rydataspace
