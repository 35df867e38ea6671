#include "translation/LanguageSection.h"

#include "translation/AnsiText.h"

#include <QHash>
#include <QSet>
#include <algorithm>

namespace Guitalvero {

namespace {

const QByteArray IncludeKey = QByteArrayLiteral("$include");

// Takes the item at `index` out and puts it back at `newIndex` (clamped to
// the last position); the result is its position afterwards.
template <typename T>
int MoveItem(std::vector<T>& items, int index, int newIndex)
{
  const int last = static_cast<int>(items.size()) - 1;
  const int target = std::min(newIndex, last);
  if (index < target)
    std::rotate(items.begin() + index, items.begin() + index + 1, items.begin() + target + 1);
  else if (target < index)
    std::rotate(items.begin() + target, items.begin() + index, items.begin() + index + 1);
  return target;
}

} // namespace

Line::Line(const QByteArray& name, const QString& value)
  : FName(name), FValue(value), FFoldedName(AnsiLower(name))
{
}

void Line::SetName(const QByteArray& name)
{
  FName = name;
  FFoldedName = AnsiLower(name);
}

Section::Section(SectionContainer& owner, const QByteArray& name)
  : FOwner(&owner), FName(name), FFoldedName(AnsiLower(name))
{
}

void Section::SetName(const QByteArray& name)
{
  FName = name;
  FFoldedName = AnsiLower(name);
}

int Section::Add(const Line& line)
{
  const QByteArray& folded = line.FoldedName();
  std::erase_if(FLines, [&](const Line& held) { return held.FoldedName() == folded; });
  FLines.push_back(line);
  return Count() - 1;
}

void Section::AddAll(std::vector<Line> lines)
{
  QHash<QByteArray, size_t> last;
  for (size_t i = 0; i < lines.size(); ++i) last.insert(lines[i].FoldedName(), i);
  std::erase_if(FLines, [&](const Line& held) { return last.contains(held.FoldedName()); });
  for (size_t i = 0; i < lines.size(); ++i) {
    if (last.value(lines[i].FoldedName()) == i) FLines.push_back(std::move(lines[i]));
  }
}

void Section::Delete(int index)
{
  FLines.erase(FLines.begin() + index);
}

int Section::Move(int index, int newIndex)
{
  return MoveItem(FLines, index, newIndex);
}

// Sections whose search is under way (a chain back to one of them is a cycle)
// and the answers of the sections already searched in this lookup.
struct Section::TIncludeSearch {
  QSet<const Section*> Active;
  QHash<const Section*, const Line*> Done;
};

const Line* Section::FindLine(const QByteArray& key, bool followIncludes) const
{
  const QByteArray folded = AnsiLower(key);
  if (followIncludes) {
    TIncludeSearch search;
    return Search(folded, search);
  }
  for (const Line& line : FLines) {
    if (line.FoldedName() == folded) return &line;
  }
  return nullptr;
}

const Line* Section::Search(const QByteArray& foldedKey, TIncludeSearch& search) const
{
  search.Active.insert(this);
  const Line* own = nullptr;
  const Line* included = nullptr;
  for (const Line& line : FLines) {
    if (line.FoldedName() == IncludeKey) {
      const QByteArray names = ToAnsi(line.Value());
      qsizetype from = 0;
      for (qsizetype end = names.indexOf(';', from); end >= 0; end = names.indexOf(';', from)) {
        const Section* other = FOwner->Find(names.mid(from, end - from));
        from = end + 1;
        if (other == nullptr || search.Active.contains(other)) continue;
        const auto done = search.Done.constFind(other);
        const Line* hit = done != search.Done.cend() ? *done : other->Search(foldedKey, search);
        if (hit != nullptr) included = hit;
      }
    } else if (line.FoldedName() == foldedKey) {
      own = &line;
      break;
    }
  }
  const Line* answer = own != nullptr ? own : included;
  search.Active.remove(this);
  search.Done.insert(this, answer);
  return answer;
}

int SectionContainer::Add(std::unique_ptr<Section> section)
{
  const QByteArray folded = section->FoldedName();
  std::erase_if(FSections, [&](const std::unique_ptr<Section>& held) { return held->FoldedName() == folded; });
  FSections.push_back(std::move(section));
  return Count() - 1;
}

Section& SectionContainer::AddNew(const QByteArray& name)
{
  FSections.push_back(std::make_unique<Section>(*this, name));
  return *FSections.back();
}

Section* SectionContainer::Find(const QByteArray& name) const
{
  const QByteArray folded = AnsiLower(name);
  for (const std::unique_ptr<Section>& section : FSections) {
    if (section->FoldedName() == folded) return section.get();
  }
  return nullptr;
}

void SectionContainer::Delete(int index)
{
  FSections.erase(FSections.begin() + index);
}

int SectionContainer::Move(int index, int newIndex)
{
  return MoveItem(FSections, index, newIndex);
}

void SectionContainer::CopyFrom(const SectionContainer& source)
{
  if (&source == this) return;
  FSections.clear();
  for (const std::unique_ptr<Section>& section : source.FSections) {
    Section& copy = AddNew(section->GetName());
    for (int i = 0; i < section->Count(); ++i) copy.Append(section->Item(i));
  }
}

} // namespace Guitalvero
