#pragma once
// The sales register, invoice cycles and accounting notes of the sibling
// program's data.
//
// TSalesRegister (type 54) always owns its records list (rows of type 53,
// linked by 877); neither class takes a flag. TInvoiceCycle (type 69) owns a
// regular invoice (1423), a margin invoice (1424) and a receipt (1425), the
// templates of the cycle, and its customer assignments (type 70, list linked
// by 1443), each of which owns a referential customer (1442). An accounting
// note (type 72, a TBasicDocument) always owns its data (type 71, linked by
// 1472), which owns its payment terms (1452), its records (type 73, list
// linked by 1505) and its payments (list linked by 1192, owner type in 1193).
// Nothing here raises.
#include "siblingimport/model/RyDocumentBases.h"
#include "siblingimport/model/RyObjectTypes.h"
#include "siblingimport/model/RyPayments.h"

#include <cstdint>

namespace Rydataspace {

class TSalesRegisterRecord : public TBasicDataObject {
public:
  explicit TSalesRegisterRecord(TBasicDataObject* owner = nullptr, std::uint16_t linkColumn = 0);
};

class TSalesRegisterRecordsList : public TBasicObjectList {
public:
  TSalesRegisterRecordsList(TBasicDataObject* owner, std::uint16_t linkColumn)
      : TBasicObjectList(RyType::SalesRegisterRecord, owner, linkColumn, 0) {}
};

class TSalesRegister : public TBasicDataObject {
public:
  explicit TSalesRegister(TBasicDataObject* owner = nullptr, std::uint16_t linkColumn = 0);

  TSalesRegisterRecordsList* GetRecords() const { return FRecords; }

private:
  TSalesRegisterRecordsList* FRecords = nullptr;
};

class TCustomerToCycleAssignment : public TBasicDataObject {
public:
  explicit TCustomerToCycleAssignment(TBasicDataObject* owner = nullptr, std::uint16_t linkColumn = 0,
                                      bool bare = false, bool referential = false);

  TCustomer* GetCustomer() const { return FCustomer; }

private:
  TCustomer* FCustomer = nullptr;
};

class TCustomerToCycleAssignmentsList
    : public TItemsListBase<TCustomerToCycleAssignment, RyType::CustomerToCycleAssignment, 73> {
public:
  using TItemsListBase::TItemsListBase;
};

class TInvoiceCycle : public TBasicDataObject {
public:
  explicit TInvoiceCycle(TBasicDataObject* owner = nullptr, std::uint16_t linkColumn = 0, bool bare = false,
                         bool referential = false);

  TCustomerToCycleAssignmentsList* GetAssignments() const { return FAssignments; }

private:
  TCustomerToCycleAssignmentsList* FAssignments = nullptr;
};

class TAccountingNoteRecord : public TBasicDataObject {
public:
  explicit TAccountingNoteRecord(TBasicDataObject* owner = nullptr, std::uint16_t linkColumn = 0, bool bare = false,
                                 bool referential = false);
};

class TAccountingNoteRecordsList
    : public TItemsListBase<TAccountingNoteRecord, RyType::AccountingNoteRecord, 75> {
public:
  using TItemsListBase::TItemsListBase;

  // The balance of the note's records; 0 while the records carry no amounts.
  virtual Currency GetTotalBalance() const { return Currency(); }
};

class TAccountingNoteData : public TBasicDataObject {
public:
  explicit TAccountingNoteData(TBasicDataObject* owner = nullptr, std::uint16_t linkColumn = 0, bool bare = false,
                               bool referential = false);

  TPaymentTerms* GetPaymentTerms() const { return FPaymentTerms; }
  TAccountingNoteRecordsList* GetRecords() const { return FRecords; }
  TAccountingNotePaymentsList* GetPayments() const { return FPayments; }

private:
  TPaymentTerms* FPaymentTerms = nullptr;
  TAccountingNoteRecordsList* FRecords = nullptr;
  TAccountingNotePaymentsList* FPayments = nullptr;
};

class TAccountingNote : public TBasicDocument {
public:
  explicit TAccountingNote(TBasicDataObject* owner = nullptr, std::uint16_t linkColumn = 0, bool bare = false);

  TAccountingNoteData* GetAccountingNoteData() const { return FData; }

private:
  TAccountingNoteData* FData = nullptr;
};

}  // namespace Rydataspace
