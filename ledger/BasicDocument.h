#pragma once
// The ledger's documents (internal and cost-update receipts) share a base:
// TBasicDocument (type 33) owns its common data, a TBasicDocumentData (type
// 32: kind, number, issue date, booked mark, remarks) linked at 682, made
// with it unless it is made bare (then null). A derived receipt builds this
// part first and then sets its own type id. Nothing here throws.
#include "datacore/BasicDataObject.h"
#include "datacore/TypedProperties.h"

#include <cstdint>

namespace Zkdataspace {

class TBasicDocumentData : public TBasicDataObject {
public:
  // The booked mark of a document entered into the ledger (property 665).
  static constexpr std::uint32_t Booked = 0xFFFFFFFFu;

  explicit TBasicDocumentData(TBasicDataObject* parent = nullptr, std::uint16_t linkColumn = 0, bool bare = false);

  TUnsignedIntegerProperty DocumentType;  // 662: DocumentKind
  TVarcharProperty SeqNo;                 // 663: document number
  TDateProperty IssueDate;                // 664
  TUnsignedIntegerProperty BookItem;      // 665: Booked, or 0
  TTextProperty Remarks;                  // 666
};

class TBasicDocument : public TBasicDataObject {
public:
  explicit TBasicDocument(TBasicDataObject* parent = nullptr, std::uint16_t linkColumn = 0, bool bare = false);

  TUnsignedIntegerProperty DocumentDataId;  // 682: the owned common data

  TBasicDocumentData* DocumentData = nullptr;  // owned as sub-object; null when bare
};

}  // namespace Zkdataspace
