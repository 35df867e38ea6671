// Text lookup of a language shell: keys with arguments, string-table texts
// and ";"-ended lists.
#include "translation/LanguageShell.h"

#include "translation/FormatArgs.h"
#include "translation/ResourceModule.h"
#include "translation/ValueNotation.h"

namespace Guitalvero {

namespace {

// Longer string-table texts are cut to this many UTF-16 units; a text of 1030 units keeps its
// first 1023.
constexpr qsizetype MaxStringTableLength = 1023;

// Calls `visit` with each item (the text before each ";") and its position
// until `visit` returns true; text after the last ";" is no item.
template <typename TVisit>
void WalkItems(const QString& list, TVisit visit)
{
  // The list "a;;b" yields "a" at position 0 and an empty item at 1; "b" has no ";" after it and
  // is skipped. An empty list visits nothing.
  qsizetype from = 0;
  unsigned position = 0;
  for (qsizetype end = list.indexOf(u';', from); end >= 0; end = list.indexOf(u';', from)) {
    if (visit(QStringView(list).sliced(from, end - from), position++)) return;
    from = end + 1;
  }
}

} // namespace

const Line* LanguageShell::FindText(const QByteArray& section, const QByteArray& key) const
{
  const Section* found = FSections.Find(section);
  return found != nullptr ? found->FindLine(key, true) : nullptr;
}

QString LanguageShell::GetString(const QByteArray& section, const QByteArray& key, const QStringList& args) const
{
  const Line* line = FindText(section, key);
  // A missing section or key gives an empty text, so a caller cannot tell it from a key whose
  // value is empty.
  return line != nullptr ? FormatArgs(line->Value(), args) : QString();
}

QString LanguageShell::LoadResString(int id) const
{
  const std::optional<QString> text = GetResourceModule().FindString(id);
  return text ? text->left(MaxStringTableLength) : QString();
}

QString LanguageShell::GetStringRes(int id, const QStringList& args) const
{
  // The length cut in LoadResString comes before decoding, so the limit counts the stored notation
  // and not the decoded text.
  return FormatArgs(DecodeValue(LoadResString(id)), args);
}

QString LanguageShell::GetListItem(const QByteArray& section, const QByteArray& key, unsigned index) const
{
  QString item;
  WalkItems(GetString(section, key), [&](QStringView text, unsigned position) {
    if (position != index) return false;
    // The view points into the temporary list text, which is gone after this statement, so the
    // item has to be copied.
    item = text.toString();
    return true;
  });
  return item;
}

int LanguageShell::GetListItemIndex(const QByteArray& section, const QByteArray& key, const QString& item) const
{
  // Both sides are lower-cased, so case does not matter, and the first match wins: in "Red;RED;"
  // the item "red" is found at 0.
  const QString wanted = item.toLower();
  int found = -1;
  WalkItems(GetString(section, key).toLower(), [&](QStringView text, unsigned position) {
    if (text != wanted) return false;
    found = static_cast<int>(position);
    return true;
  });
  return found;
}

int LanguageShell::GetListItemCount(int section, const QByteArray& key) const
{
  if (section < 0 || section >= FSections.Count()) return -1;
  const Line* line = FSections.Item(section).FindLine(key, true);
  // Counts the ";" of the line's value without running FormatArgs: "a;b;c" gives 2. A value
  // without ";" gives 0, while -1 means a bad section or a missing key.
  return line != nullptr ? static_cast<int>(line->Value().count(u';')) : -1;
}

} // namespace Guitalvero
