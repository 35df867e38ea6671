/*
 * Keeps lines and sections in order and looks up keys across included sections. Names are folded
 * when they are set, so comparisons use the stored folded forms. Find answers from a hash of raw
 * section pointers, which it rebuilds on demand once a change has marked it stale. SearchIncludes
 * walks the included sections with its own stack and reaches them through the owner's Find, so a
 * section needs its container to stay alive.
 */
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
  // With A B C D, moving index 1 to 3 rotates B C D left by one and gives A C D B; moving 3 to 1
  // rotates them right and gives A D B C. Equal positions change nothing.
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
  // The container's index still lists the section under its old folded name, so Find would miss
  // the new one.
  FOwner->InvalidateIndex();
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
  // Maps each folded name to its last position in the batch. For a=1, b=2, A=3 it holds a at 2 and
  // b at 1, so a=1 is dropped and b=2, A=3 are appended, as repeated Add calls would leave them.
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

const Line* Section::FindLine(const QByteArray& key, bool followIncludes) const
{
  const QByteArray folded = AnsiLower(key);
  if (followIncludes) return SearchIncludes(folded);
  for (const Line& line : FLines) {
    if (line.FoldedName() == folded) return &line;
  }
  return nullptr;
}

const Line* Section::SearchIncludes(const QByteArray& foldedKey) const
{
  // One frame per section whose search is under way: the line it stands at,
  // the names of its include line still to be searched, and its last hit.
  struct TFrame {
    explicit TFrame(const Section* owner) : Owner(owner) {}
    const Section* Owner;
    std::size_t LineIndex = 0;
    QByteArray Names;
    qsizetype From = -1; // -1: not inside an include line
    const Line* Included = nullptr;
  };
  QSet<const Section*> active;
  // The answers of the sections already searched in this lookup.
  QHash<const Section*, const Line*> done;
  std::vector<TFrame> stack;
  stack.emplace_back(this);
  active.insert(this);
  const Line* answer = nullptr;

  while (!stack.empty()) {
    TFrame& frame = stack.back();
    const Line* finished = nullptr;
    bool ended = false;
    if (frame.From >= 0) {
      const qsizetype end = frame.Names.indexOf(';', frame.From);
      // Only a name closed by ";" counts: "A;B" searches A and then goes on to the next line.
      if (end < 0) {
        frame.From = -1;
        ++frame.LineIndex;
        continue;
      }
      const Section* other = FOwner->Find(frame.Names.mid(frame.From, end - frame.From));
      frame.From = end + 1;
      if (other == nullptr || active.contains(other)) continue;
      // A section already searched gives its stored answer again, so a later mention still
      // overrides an earlier hit; a stored miss leaves that hit alone.
      const auto known = done.constFind(other);
      if (known != done.cend()) {
        if (*known != nullptr) frame.Included = *known;
        continue;
      }
      // The stack also holds the starting section, so 65 frames mean 64 levels of includes.
      if (static_cast<int>(stack.size()) > MaxIncludeDepth) continue;
      active.insert(other);
      // Growing the vector may move its frames and leave the reference dangling.
      stack.emplace_back(other); // `frame` is not used past this point
      continue;
    }
    if (frame.LineIndex >= frame.Owner->FLines.size()) {
      finished = frame.Included;
      ended = true;
    } else {
      const Line& line = frame.Owner->FLines[frame.LineIndex];
      // Tested before the wanted key, so this search follows "$include" even when that is the key
      // asked for.
      if (line.FoldedName() == IncludeKey) {
        frame.Names = ToAnsi(line.Value());
        frame.From = 0;
      } else if (line.FoldedName() == foldedKey) {
        finished = &line;
        ended = true;
      } else {
        ++frame.LineIndex;
      }
    }
    if (!ended) continue;
    const Section* owner = frame.Owner;
    stack.pop_back();
    active.remove(owner);
    done.insert(owner, finished);
    if (stack.empty())
      answer = finished;
    else if (finished != nullptr)
      stack.back().Included = finished;
  }
  return answer;
}

int SectionContainer::Add(std::unique_ptr<Section> section)
{
  const QByteArray folded = section->FoldedName();
  std::erase_if(FSections, [&](const std::unique_ptr<Section>& held) { return held->FoldedName() == folded; });
  FSections.push_back(std::move(section));
  InvalidateIndex();
  return Count() - 1;
}

Section& SectionContainer::AddNew(const QByteArray& name)
{
  FSections.push_back(std::make_unique<Section>(*this, name));
  InvalidateIndex();
  return *FSections.back();
}

Section* SectionContainer::Find(const QByteArray& name) const
{
  if (!FIndexValid) {
    FIndex.clear();
    for (const std::unique_ptr<Section>& section : FSections) {
      // A plain insert would replace the entry, so the test keeps the first of several sections
      // with one name.
      if (!FIndex.contains(section->FoldedName())) FIndex.insert(section->FoldedName(), section.get());
    }
    FIndexValid = true;
  }
  return FIndex.value(AnsiLower(name), nullptr);
}

void SectionContainer::Clear()
{
  FSections.clear();
  InvalidateIndex();
}

void SectionContainer::Delete(int index)
{
  FSections.erase(FSections.begin() + index);
  InvalidateIndex();
}

int SectionContainer::Move(int index, int newIndex)
{
  // Reordering can change which of two sections with one name comes first, and so what Find must
  // answer.
  InvalidateIndex();
  return MoveItem(FSections, index, newIndex);
}

void SectionContainer::CopyFrom(const SectionContainer& source)
{
  if (&source == this) return;
  FSections.clear();
  for (const std::unique_ptr<Section>& section : source.FSections) {
    // AddNew and Append do not look for duplicates, so repeated names and keys survive. The copy
    // belongs to this container, so its includes resolve here and not in the source.
    Section& copy = AddNew(section->GetName());
    for (int i = 0; i < section->Count(); ++i) copy.Append(section->Item(i));
  }
}

} // namespace Guitalvero
