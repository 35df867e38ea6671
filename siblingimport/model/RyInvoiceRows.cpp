#include "siblingimport/model/RyInvoiceRows.h"

#include "siblingimport/model/RyObjectTypes.h"

namespace Rydataspace {

TRegInvoiceRecord::TRegInvoiceRecord(TBasicDataObject* owner, std::uint16_t linkColumn, bool bare)
    : TRegInvoiceRecordBase(RyType::RegInvoiceRecord, owner, linkColumn, bare) {
  CreateProductAndQuantity(213, 214);
}

TOrderSpecificationItem::TOrderSpecificationItem(TBasicDataObject* owner, std::uint16_t linkColumn, bool bare)
    : TRegInvoiceRecordBase(RyType::OrderSpecificationItem, owner, linkColumn, bare) {
  CreateProductAndQuantity(2463, 2464);
}

TFiscalReceiptRecord::TFiscalReceiptRecord(TBasicDataObject* owner, std::uint16_t linkColumn, bool bare)
    : TRegInvoiceRecordBase(RyType::FiscalReceiptRecord, owner, linkColumn, bare) {
  CreateProductAndQuantity(1783, 1784);
}

TReceiptRecord::TReceiptRecord(TBasicDataObject* owner, std::uint16_t linkColumn, bool bare)
    : TStockManagingRecordBase(RyType::ReceiptRecord, owner, linkColumn, bare) {
  CreateProductAndQuantity(453, 454);
}

TMarginInvoiceRecord::TMarginInvoiceRecord(TBasicDataObject* owner, std::uint16_t linkColumn, bool bare)
    : TStockManagingRecordBase(RyType::MarginInvoiceRecord, owner, linkColumn, bare) {
  CreateProductAndQuantity(573, 574);
}

TInvoiceChainItem::TInvoiceChainItem(TBasicDataObject* owner, std::uint16_t linkColumn, bool bare)
    : TBasicDataObject(RyType::InvoiceChainItem, owner, linkColumn, false, bare) {}

}  // namespace Rydataspace
