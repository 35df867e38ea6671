/*
 * Holds the process-wide pointer to the active text lookup, with an empty lookup standing in while
 * it is null. The list functions of the base class rest on GetText alone, so an implementation
 * need supply nothing else. Nested scoped lookups must end in reverse order to restore the right
 * one.
 */
#include "foundation/TextLookup.h"

#include <QStringList>

namespace {

class TEmptyTextLookup : public TTextLookup {
public:
  QString GetText(const QByteArray&, const QByteArray&) const override { return QString(); }
};

TEmptyTextLookup EmptyLookup;
TTextLookup* CurrentLookup = nullptr;

// The items of a ";"-terminated list: the piece after the last ";" is dropped.
QStringList ListItems(const QString& list) {
  QStringList items = list.split(u';');
  // A split gives at least one piece even for an empty text, so there is one to remove; "a;b;"
  // leaves "a" and "b".
  items.removeLast();
  return items;
}

QByteArray MemoryKey(const QByteArray& section, const QByteArray& key) { return section.toUpper() + '\n' + key; }

}  // namespace

QString TTextLookup::GetListItem(const QByteArray& section, const QByteArray& key, int index) const {
  const QStringList items = ListItems(GetText(section, key));
  return index >= 0 && index < items.size() ? items[index] : QString();
}

int TTextLookup::GetListItemIndex(const QByteArray& section, const QByteArray& key, const QString& item) const {
  // Of items equal in lower case, the first one's position is given.
  const QStringList items = ListItems(GetText(section, key).toLower());
  return static_cast<int>(items.indexOf(item.toLower()));
}

TTextLookup& TextLookup() { return CurrentLookup ? *CurrentLookup : EmptyLookup; }

void SetTextLookup(TTextLookup* lookup) { CurrentLookup = lookup; }

void TMemoryTextLookup::SetText(const QByteArray& section, const QByteArray& key, const QString& text) {
  FTexts.insert(MemoryKey(section, key), text);
}

QString TMemoryTextLookup::GetText(const QByteArray& section, const QByteArray& key) const {
  return FTexts.value(MemoryKey(section, key));
}

// FPrevious is taken before the body replaces the pointer; it may be null, which brings back the
// empty lookup.
TScopedTextLookup::TScopedTextLookup(TTextLookup& lookup) : FPrevious(CurrentLookup) { SetTextLookup(&lookup); }

TScopedTextLookup::~TScopedTextLookup() { SetTextLookup(FPrevious); }
