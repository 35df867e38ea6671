/*
 * Ties a named template to one owned ledger entry: a full construction creates that entry, a bare
 * one leaves it null, and copying from a real entry then does nothing.
 */
#include "ledger/BookItemTemplate.h"

#include "ledger/BookItem.h"
#include "ledger/ZkObjectTypes.h"

namespace Zkdataspace {

TBookItemTemplate::TBookItemTemplate(TBasicDataObject* parent, std::uint16_t linkColumn, bool bare)
    : TBasicDataObject(ZkType::BookItemTemplate, parent, linkColumn, false, bare),
      Name(this, QString(), 742),
      TemplateId(this, 0, 743) {
  if (!bare) {
    Template = new TBookItem(this, 743);
  }
}

void TBookItemTemplate::AssignFromBookItem(const TBookItem& entry) {
  if (Template != nullptr) {
    Template->AssignTemplateFields(entry);
  }
}

}  // namespace Zkdataspace
