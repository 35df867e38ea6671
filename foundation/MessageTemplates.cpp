/*
 * Typed layer over the base container: the accessors pass what the base returns through one
 * checked cast, so null stays null and a foreign object raises. The default is stored as a flag on
 * each template rather than as an index in the list, so finding or changing it means a scan of the
 * list.
 */
#include "foundation/MessageTemplates.h"

#include "platform/Exception.h"

#include <memory>

namespace {

TMessageTemplate* AsTemplate(TObject* object) {
  if (object == nullptr) {
    return nullptr;
  }
  auto* messageTemplate = dynamic_cast<TMessageTemplate*>(object);
  if (messageTemplate == nullptr) {
    throw EInvalidCast(QStringLiteral("Invalid class typecast"));
  }
  return messageTemplate;
}

}  // namespace

// The virtual call made here runs this class's own Copy even while a derived object is being
// built.
TMessageTemplate::TMessageTemplate(const TMessageTemplate& ASrc) : TObject() { Copy(ASrc); }

void TMessageTemplate::Copy(const TMessageTemplate& ASrc) {
  FDescription = ASrc.FDescription;
  FTitle = ASrc.FTitle;
  FContent = ASrc.FContent;
  FIsDefault = ASrc.FIsDefault;
}

TMessageTemplate* TMessageTemplates::getPointer(int AIndex) const {
  return AsTemplate(TCommonContainer::getPointer(AIndex));
}

TMessageTemplate* TMessageTemplates::getFirst() const { return AsTemplate(TCommonContainer::getFirst()); }

TMessageTemplate* TMessageTemplates::getLast() const { return AsTemplate(TCommonContainer::getLast()); }

TMessageTemplate* TMessageTemplates::GetDefault() const {
  for (int i = 0; i < getCount(); ++i) {
    TMessageTemplate* messageTemplate = getPointer(i);
    // The scan passes over null entries.
    if (messageTemplate != nullptr && messageTemplate->FIsDefault) {
      return messageTemplate;
    }
  }
  return nullptr;
}

void TMessageTemplates::SetDefault(const TMessageTemplate* ATemplate) {
  for (int i = 0; i < getCount(); ++i) {
    if (TMessageTemplate* messageTemplate = getPointer(i)) {
      // Compares addresses, not contents: a copy with the same texts as a held template matches
      // nothing.
      messageTemplate->FIsDefault = messageTemplate == ATemplate;
    }
  }
}

void TMessageTemplates::Copy(const TMessageTemplates& ASrc) {
  if (&ASrc == this) {
    return;
  }
  Clear();
  for (int i = 0; i < ASrc.getCount(); ++i) {
    if (const TMessageTemplate* source = ASrc.getPointer(i)) {
      auto copy = std::make_unique<TMessageTemplate>(*source);
      // The unique_ptr keeps the copy until Add returns, so it is freed if Add throws; after that
      // the list owns it.
      TCommonContainer::Add(copy.get());
      copy.release();
    }
  }
}

TMessageTemplate* TMessageTemplates::Add(const QString& ADescription, const QString& ATitle, const QString& AContent) {
  auto messageTemplate = std::make_unique<TMessageTemplate>();
  messageTemplate->FDescription = ADescription;
  messageTemplate->FTitle = ATitle;
  messageTemplate->FContent = AContent;
  TCommonContainer::Add(messageTemplate.get());
  return messageTemplate.release();
}
