/*
 * Builds a document together with its common data, joined by 682: the document's id property and
 * the sub-object it makes both take that number.
 */
#include "ledger/BasicDocument.h"

#include "foundation/Clock.h"
#include "ledger/ZkObjectTypes.h"

namespace Zkdataspace {

TBasicDocumentData::TBasicDocumentData(TBasicDataObject* parent, std::uint16_t linkColumn, bool bare)
    : TBasicDataObject(ZkType::BasicDocumentData, parent, linkColumn, false, bare),
      DocumentType(this, 0, 662),
      SeqNo(this, QString(), 663),
      IssueDate(this, Date(), 664),
      BookItem(this, 0, 665),
      Remarks(this, QString(), 666) {}

TBasicDocument::TBasicDocument(TBasicDataObject* parent, std::uint16_t linkColumn, bool bare)
    : TBasicDataObject(ZkType::BasicDocument, parent, linkColumn, false, bare), DocumentDataId(this, 0, 682) {
  // A bare document ends up with a null DocumentData, so code using the pointer must test it
  // first.
  if (!bare) {
    DocumentData = new TBasicDocumentData(this, 682);
  }
}

}  // namespace Zkdataspace
