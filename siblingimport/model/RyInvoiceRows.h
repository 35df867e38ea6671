#pragma once
// The rows of the sibling program's sale documents and their lists.
//
// Every row owns, unless made bare, its product (Rydataspace::TProduct) and
// then its quantity (TProductQuantity), linked by the row's two columns:
//
//   row (type)                   base                      product  quantity  list (query, link)
//   TRegInvoiceRecord (27)       TRegInvoiceRecordBase     213      214       TRegularInvoiceRecordsList (20, 212)
//   TOrderSpecificationItem (111) TRegInvoiceRecordBase    2463     2464      TOrderSpecificationItemsList (114, 2462)
//   TFiscalReceiptRecord (87)    TRegInvoiceRecordBase     1783     1784      TFiscalReceiptRecordsList (92, 1782)
//   TReceiptRecord (34)          TStockManagingRecordBase  453      454       TReceiptRecordsList (37, 452)
//   TMarginInvoiceRecord (37)    TStockManagingRecordBase  573      574       TMarginInvoiceRecordsList (41, 572)
//
// The lists of TRegInvoiceRecordBase rows derive from
// TRegularInvoiceRecordsListBase (parent-type column 0). TInvoiceChainItem
// (type 112) is an entry of an invoice's chain (list linked by 2484); it owns
// nothing. Nothing here raises.
#include "siblingimport/model/RyObjectTypes.h"
#include "siblingimport/model/RyStock.h"

#include <cstdint>

namespace Rydataspace {

class TRegInvoiceRecordBase : public TStockManagingRecordBase {
protected:
  TRegInvoiceRecordBase(std::uint16_t typeId, TBasicDataObject* owner, std::uint16_t linkColumn, bool bare)
      : TStockManagingRecordBase(typeId, owner, linkColumn, bare) {}
};

class TRegularInvoiceRecordsListBase : public TStockManagingRecordsListBase {
protected:
  TRegularInvoiceRecordsListBase(std::uint16_t itemTypeId, std::uint32_t queryId, TBasicDataObject* owner,
                                 std::uint16_t linkColumn)
      : TStockManagingRecordsListBase(itemTypeId, queryId, owner, linkColumn, 0) {}
};

class TRegInvoiceRecord : public TRegInvoiceRecordBase {
public:
  explicit TRegInvoiceRecord(TBasicDataObject* owner = nullptr, std::uint16_t linkColumn = 0, bool bare = false);
};

class TOrderSpecificationItem : public TRegInvoiceRecordBase {
public:
  explicit TOrderSpecificationItem(TBasicDataObject* owner = nullptr, std::uint16_t linkColumn = 0,
                                   bool bare = false);
};

class TFiscalReceiptRecord : public TRegInvoiceRecordBase {
public:
  explicit TFiscalReceiptRecord(TBasicDataObject* owner = nullptr, std::uint16_t linkColumn = 0, bool bare = false);
};

class TReceiptRecord : public TStockManagingRecordBase {
public:
  explicit TReceiptRecord(TBasicDataObject* owner = nullptr, std::uint16_t linkColumn = 0, bool bare = false);
};

class TMarginInvoiceRecord : public TStockManagingRecordBase {
public:
  explicit TMarginInvoiceRecord(TBasicDataObject* owner = nullptr, std::uint16_t linkColumn = 0, bool bare = false);
};

class TRegularInvoiceRecordsList : public TRegularInvoiceRecordsListBase {
public:
  TRegularInvoiceRecordsList(TBasicDataObject* owner, std::uint16_t linkColumn)
      : TRegularInvoiceRecordsListBase(RyType::RegInvoiceRecord, 20, owner, linkColumn) {}
};

class TOrderSpecificationItemsList : public TRegularInvoiceRecordsListBase {
public:
  TOrderSpecificationItemsList(TBasicDataObject* owner, std::uint16_t linkColumn)
      : TRegularInvoiceRecordsListBase(RyType::OrderSpecificationItem, 114, owner, linkColumn) {}
};

class TFiscalReceiptRecordsList : public TRegularInvoiceRecordsListBase {
public:
  TFiscalReceiptRecordsList(TBasicDataObject* owner, std::uint16_t linkColumn)
      : TRegularInvoiceRecordsListBase(RyType::FiscalReceiptRecord, 92, owner, linkColumn) {}
};

class TReceiptRecordsList : public TStockManagingRecordsListBase {
public:
  TReceiptRecordsList(TBasicDataObject* owner, std::uint16_t linkColumn)
      : TStockManagingRecordsListBase(RyType::ReceiptRecord, 37, owner, linkColumn, 0) {}
};

class TMarginInvoiceRecordsList : public TStockManagingRecordsListBase {
public:
  TMarginInvoiceRecordsList(TBasicDataObject* owner, std::uint16_t linkColumn)
      : TStockManagingRecordsListBase(RyType::MarginInvoiceRecord, 41, owner, linkColumn, 0) {}
};

class TInvoiceChainItem : public TBasicDataObject {
public:
  explicit TInvoiceChainItem(TBasicDataObject* owner = nullptr, std::uint16_t linkColumn = 0, bool bare = false);
};

class TInvoiceChainItemsList : public TItemsListBase<TInvoiceChainItem, RyType::InvoiceChainItem, 115> {
public:
  using TItemsListBase::TItemsListBase;
};

}  // namespace Rydataspace
