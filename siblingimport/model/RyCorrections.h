#pragma once
// Correction notes and correction invoices of the sibling program's data.
//
// TCrtDocument (a TBasicInvoice) owns its correction data (TCrtDocumentData,
// linked by 662), which owns the corrected first and second parties
// (customers linked by 646 and 647). A correction note (type 44) adds its note
// data (linked by 692); a correction invoice (type 58) adds its invoice data
// (linked by 1162) with the rows list (linked by 1126). A correction invoice
// always builds its base part complete; only its own data follows the flag.
//
// A row (TCrtInvoiceRecord, type 56) owns its two sides (TCrtSubrecord,
// linked by 1124 and 1125), each owning a quantity (1105) and a product
// (1106), and always holds one more quantity without link column: not a
// sub-object, not in its XML, freed with the row. Nothing here raises.
#include "siblingimport/model/RyDocumentBases.h"
#include "siblingimport/model/RyObjectTypes.h"
#include "siblingimport/model/RyStock.h"

#include <cstdint>
#include <memory>

namespace Rydataspace {

class TCrtInvoiceRecordsList;

class TCrtDocumentData : public TBasicDataObject {
public:
  explicit TCrtDocumentData(TBasicDataObject* owner = nullptr, std::uint16_t linkColumn = 0, bool bare = false);

  TCustomer* GetCorrectedFirstParty() const { return FFirstParty; }
  TCustomer* GetCorrectedSecondParty() const { return FSecondParty; }

  TVarcharProperty CorrectedNumber;                // 642
  TDateProperty CorrectedIssueDate;                // 643
  TDateProperty CorrectedSaleDate;                 // 644
  TBooleanProperty CorrectedSaleFlag;              // 645
  TUnsignedIntegerProperty CorrectedFirstPartyId;  // 646: links the corrected first party
  TUnsignedIntegerProperty CorrectedSecondPartyId; // 647: links the corrected second party
  TUnsignedIntegerProperty CorrectedKind;          // 648

private:
  TCustomer* FFirstParty = nullptr;
  TCustomer* FSecondParty = nullptr;
};

class TCrtDocument : public TBasicInvoice {
public:
  explicit TCrtDocument(TBasicDataObject* owner = nullptr, std::uint16_t linkColumn = 0, bool bare = false);

  TCrtDocumentData* GetCorrectionData() const { return FCorrectionData; }
  // The parties of the corrected document; null without correction data.
  virtual TCustomer* GetCorrectedFirstParty() const;
  virtual TCustomer* GetCorrectedSecondParty() const;

private:
  TCrtDocumentData* FCorrectionData = nullptr;
};

class TCrtNoteData : public TBasicDataObject {
public:
  explicit TCrtNoteData(TBasicDataObject* owner = nullptr, std::uint16_t linkColumn = 0, bool bare = false);
};

class TCrtNote : public TCrtDocument {
public:
  explicit TCrtNote(TBasicDataObject* owner = nullptr, std::uint16_t linkColumn = 0, bool bare = false);

  TCrtNoteData* GetNoteData() const { return FNoteData; }

private:
  TCrtNoteData* FNoteData = nullptr;
};

class TCrtSubrecord : public TBasicDataObject {
public:
  explicit TCrtSubrecord(TBasicDataObject* owner = nullptr, std::uint16_t linkColumn = 0, bool bare = false);
};

class TCrtInvoiceRecord : public TStockManagingRecordBase {
public:
  explicit TCrtInvoiceRecord(TBasicDataObject* owner = nullptr, std::uint16_t linkColumn = 0, bool bare = false);
  ~TCrtInvoiceRecord() override;

  // The quantity held without link column.
  TProductQuantity* GetHeldQuantity() const { return FHeldQuantity.get(); }

private:
  std::unique_ptr<TProductQuantity> FHeldQuantity;
};

class TCrtInvoiceRecordsList : public TStockManagingRecordsListBase {
public:
  TCrtInvoiceRecordsList(TBasicDataObject* owner, std::uint16_t linkColumn)
      : TStockManagingRecordsListBase(RyType::CrtInvoiceRecord, 45, owner, linkColumn, 0) {}
};

class TCrtInvoiceData : public TBasicDataObject {
public:
  explicit TCrtInvoiceData(TBasicDataObject* owner = nullptr, std::uint16_t linkColumn = 0, bool bare = false);

  TCrtInvoiceRecordsList* GetRecords() const { return FRecords; }

private:
  TCrtInvoiceRecordsList* FRecords = nullptr;
};

class TCrtInvoice : public TCrtDocument {
public:
  explicit TCrtInvoice(TBasicDataObject* owner = nullptr, std::uint16_t linkColumn = 0, bool bare = false);

  TCrtInvoiceData* GetCrtInvoiceData() const { return FData; }

private:
  TCrtInvoiceData* FData = nullptr;
};

}  // namespace Rydataspace
