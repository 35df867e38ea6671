#include "xsd/XsdAtom.h"

#include "xsd/XmlText.h"
#include "xsd/XsdStructure.h"
#include "xsd/XsdValue.h"
#include "xsd/XsdValueFactory.h"

#include <QHashFunctions>
#include <algorithm>
#include <atomic>
#include <mutex>
#include <stdexcept>
#include <unordered_map>

namespace {

struct TNameHash {
  size_t operator()(const QString& name) const { return qHash(name); }
};

// A name as the atoms read it and as the writer puts it into tags.
struct TSharedName {
  QString Text;
  QByteArray Utf8;
};

// Element and attribute names are the schema's few names, met millions of
// times: each is kept once, for the life of the program, and an atom holds
// its number. Numbers are looked up without a lock: the table only grows,
// its pages never move, and an entry is published before its number is
// handed out.
class TNameTable {
public:
  std::uint16_t Intern(const QString& name)
  {
    // A builder meets the same few dozen names over and over: each thread
    // remembers recent ones (a number, once given, never changes).
    struct TRecent {
      QString Name;
      std::uint16_t Id = 0;
    };
    constexpr unsigned SlotBits = 8;
    thread_local TRecent recent[1u << SlotBits];
    const qsizetype size = name.size();
    // The length and three characters tell apart the names of a schema
    // (K_10 ... K_99 differ in the middle and the last).
    const std::uint32_t key =
        size == 0 ? 0
                  : std::uint32_t(size) * 131u + name.at(0).unicode() * 31u + name.at(size / 2).unicode() * 7u +
                        name.at(size - 1).unicode();
    TRecent& entry = recent[(key * 2654435761u) >> (32 - SlotBits)];
    if (!entry.Name.isNull() && entry.Name == name)
      return entry.Id;
    entry.Id = InternLocked(name);
    entry.Name = name;
    return entry.Id;
  }

  const TSharedName& Get(std::uint16_t id) const
  {
    return *FPages[id / PageSize].load(std::memory_order_acquire)[id % PageSize].load(std::memory_order_acquire);
  }

private:
  std::uint16_t InternLocked(const QString& name)
  {
    std::lock_guard<std::mutex> lock(FMutex);
    const auto found = FIds.find(name);
    if (found != FIds.end())
      return found->second;
    if (FIds.size() >= PageCount * PageSize)
      throw std::length_error("too many schema names");
    const auto id = std::uint16_t(FIds.size());
    auto& page = FPages[id / PageSize];
    if (!page.load(std::memory_order_relaxed))
      page.store(new std::atomic<const TSharedName*>[PageSize](), std::memory_order_release);
    page.load(std::memory_order_relaxed)[id % PageSize].store(new TSharedName{name, name.toUtf8()},
                                                             std::memory_order_release);
    FIds.emplace(name, id);
    return id;
  }

  // Room for every number an atom can hold.
  static constexpr std::uint32_t PageSize = 1024;
  static constexpr std::uint32_t PageCount = 64;
  std::mutex FMutex;
  std::atomic<std::atomic<const TSharedName*>*> FPages[PageCount] = {};
  std::unordered_map<QString, std::uint16_t, TNameHash> FIds;
};

TNameTable& Names()
{
  static TNameTable table;
  return table;
}

template <class TList>
int IndexIn(const TList& list, const void* item)
{
  const auto it = std::find(list.begin(), list.end(), item);
  return it == list.end() ? -1 : int(it - list.begin());
}

// Whether the item was there.
template <class TList>
bool EraseFrom(TList& list, const void* item)
{
  const auto it = std::find(list.begin(), list.end(), item);
  if (it == list.end())
    return false;
  list.erase(it);
  return true;
}

} // namespace

// --- TXsdAtom ---------------------------------------------------------------

const TXsdAtom::TChildList TXsdAtom::NoChildren;
const std::vector<TXsdAttribute*> TXsdAtom::NoAttributes;

TXsdAtom::TXsdAtom(TXsdAtom* parent, const QString& name, quint32 valueTypeCode, TXsdStructure* structure)
    : FParent(parent), FNameId(Names().Intern(name))
{
  if (!parent && structure)
    Lists().Structure = structure;
  TXsdStructure* owner = GetStructure();
  if (owner && owner->GetFactories()) {
    if (auto value = owner->GetFactories()->CreateValueChained(valueTypeCode, this)) {
      if (TLists* lists = ListsOrNull())
        lists->Value = std::move(value);
      else
        FValueOrLists = reinterpret_cast<std::uintptr_t>(value.release());
    }
  }
  // A new atom cannot be a child yet: no need to look for it among the
  // parent's children (a list of rows has a hundred thousand).
  if (parent) {
    auto& siblings = parent->Lists().Children;
    if (!siblings.empty())
      siblings.back()->TrimChildren();
    siblings.push_back(this);
  }
}

void TXsdAtom::TrimChildren()
{
  // The builders fill one element after another: once the next sibling
  // comes, this one's children are most likely complete, and the spare room
  // of a grown list would stay for the life of the document (a quarter of a
  // row's list on average). Only short lists are trimmed, so that a sibling
  // made now and then never costs a copy of a long list.
  constexpr size_t LongestTrimmed = 256;
  if (TLists* lists = ListsOrNull()) {
    auto& children = lists->Children;
    if (children.capacity() > children.size() && children.size() <= LongestTrimmed)
      children.shrink_to_fit();
  }
}

const QString& TXsdAtom::GetName() const
{
  return Names().Get(FNameId).Text;
}

TXsdValue* TXsdAtom::GetValue() const
{
  const TLists* lists = ListsOrNull();
  return lists ? lists->Value.get() : reinterpret_cast<TXsdValue*>(FValueOrLists);
}

TXsdAtom::~TXsdAtom()
{
  TLists* lists = ListsOrNull();
  if (!lists) {
    TXsdValueDeleter()(GetValue());
    return;
  }
  lists->Value.reset();
  for (TXsdAtom* child : lists->Children)
    DeleteAtom(child);
  delete lists;
}

void TXsdAtom::DeleteAtom(TXsdAtom* atom)
{
  if (!atom)
    return;
  if (atom->FInDocument)
    atom->~TXsdAtom();
  else
    delete atom;
}

std::pmr::memory_resource* TXsdAtom::DocumentMemory(const TXsdAtom* parent)
{
  TXsdStructure* structure = parent ? parent->GetStructure() : nullptr;
  return structure ? &structure->Memory() : nullptr;
}

TXsdAtom::TLists& TXsdAtom::Lists()
{
  if (TLists* lists = ListsOrNull())
    return *lists;
  auto lists = std::make_unique<TLists>();
  lists->Value.reset(GetValue());
  FValueOrLists = reinterpret_cast<std::uintptr_t>(lists.release()) | ListsTag;
  return *ListsOrNull();
}

TXsdAtom::TElementLists& TXsdAtom::ElementLists()
{
  TLists& lists = Lists();
  if (!lists.ElementLists)
    lists.ElementLists = std::make_unique<TElementLists>();
  return *lists.ElementLists;
}

TXsdStructure* TXsdAtom::GetStructure() const
{
  const TXsdAtom* top = this;
  while (top->FParent)
    top = top->FParent;
  const TLists* lists = top->ListsOrNull();
  return lists ? lists->Structure : nullptr;
}

void TXsdAtom::AddChild(TXsdAtom* atom)
{
  if (IndexOfChild(atom) < 0)
    Lists().Children.push_back(atom);
}

int TXsdAtom::IndexOfChild(const TXsdAtom* atom) const
{
  // The newest child is the likeliest one asked for: look from the end.
  const auto& children = Children();
  for (size_t i = children.size(); i-- > 0;)
    if (children[i] == atom)
      return int(i);
  return -1;
}

int TXsdAtom::CountElementChildren() const
{
  const auto& children = Children();
  return int(std::count_if(children.begin(), children.end(), [](const TXsdAtom* child) { return child->IsElement(); }));
}

int TXsdAtom::GetChildCount() const
{
  return int(Children().size());
}

TXsdAtom* TXsdAtom::GetChild(int index) const
{
  return Children()[size_t(index)];
}

bool TXsdAtom::IsElement() const
{
  return GetKind() != KindAttribute;
}

void TXsdAtom::DetachChild(TXsdAtom* atom)
{
  if (TLists* lists = ListsOrNull()) {
    EraseFrom(lists->Children, atom);
    if (lists->ElementLists) {
      EraseFrom(lists->ElementLists->Attributes, atom);
      for (auto& group : lists->ElementLists->ChoiceGroups)
        EraseFrom(group, atom);
    }
  }
}

void TXsdAtom::AppendName(std::string& line) const
{
  const QByteArray& name = Names().Get(FNameId).Utf8;
  line.append(name.constData(), size_t(name.size()));
}

void TXsdAtom::AppendTag(std::string& line, bool endTag) const
{
  line.append(endTag ? "</" : "<");
  AppendName(line);
  line.push_back('>');
}

void TXsdAtom::AddLine(TXsdLineSink& lines, const std::string& line)
{
  lines.AddLine(QByteArrayView(line.data(), qsizetype(line.size())));
}

// --- TXsdAttribute ----------------------------------------------------------

TXsdAttribute::TXsdAttribute(TXsdElement* parent, const QString& name, quint32 valueTypeCode,
                             TXsdStructure* structure)
    : TXsdAtom(parent, name, valueTypeCode, structure)
{
}

TXsdAttribute::~TXsdAttribute() = default;

int TXsdAttribute::GetKind() const
{
  return KindAttribute;
}

void TXsdAttribute::AppendText(std::string& out) const
{
  if (!IsWritten())
    return;
  AppendName(out);
  out.append("=\"");
  if (const TXsdValue* value = GetValue())
    value->AppendText(out);
  out.push_back('"');
}

QByteArray TXsdAttribute::GetText() const
{
  std::string text;
  AppendText(text);
  return QByteArray(text.data(), qsizetype(text.size()));
}

void TXsdAttribute::WriteTo(TXsdLineSink& lines) const
{
  std::string text;
  AppendText(text);
  if (!text.empty())
    AddLine(lines, text);
}

void TXsdAttribute::CheckValues() const
{
  if (TXsdValue* value = GetValue(); value && IsWritten())
    value->CheckStoredValue();
}

// --- TXsdElement ------------------------------------------------------------

TXsdElement::TXsdElement(TXsdAtom* parent, const QString& name, quint32 valueTypeCode, TXsdStructure* structure)
    : TXsdAtom(parent, name, valueTypeCode, structure)
{
}

TXsdElement::~TXsdElement() = default;

int TXsdElement::GetKind() const
{
  return KindElement;
}

void TXsdElement::AddChoiceGroup(const std::vector<TXsdElement*>& group)
{
  ElementLists().ChoiceGroups.push_back(group);
}

int TXsdElement::GetAttributeCount() const
{
  return int(Attributes().size());
}

TXsdAttribute* TXsdElement::GetAttribute(int index) const
{
  return Attributes()[size_t(index)];
}

TXsdAttribute* TXsdElement::AddAttribute(const QString& name, quint32 valueTypeCode)
{
  if (TXsdAttribute* existing = FindAttribute(name))
    return existing;
  auto* attribute = new TXsdAttribute(this, name, valueTypeCode, nullptr);
  ElementLists().Attributes.push_back(attribute);
  return attribute;
}

TXsdAttribute* TXsdElement::FindAttribute(const QString& name) const
{
  for (TXsdAttribute* attribute : Attributes())
    if (attribute->GetName().compare(name, Qt::CaseInsensitive) == 0)
      return attribute;
  return nullptr;
}

int TXsdElement::IndexOfAttribute(const TXsdAttribute* attribute) const
{
  return IndexIn(Attributes(), attribute);
}

bool TXsdElement::ChildIsChosen(const TXsdAtom* child) const
{
  const TLists* lists = ListsOrNull();
  if (!lists || !lists->ElementLists || lists->ElementLists->ChoiceGroups.empty() ||
      child->GetKind() == KindAttribute)
    return true;
  const auto* element = static_cast<const TXsdElement*>(child);
  if (element->FSelected)
    return true;
  for (const auto& group : lists->ElementLists->ChoiceGroups)
    if (IndexIn(group, element) >= 0)
      return false;
  return true;
}

void TXsdElement::WriteElementChildren(TXsdLineSink& lines, bool chosenOnly) const
{
  for (const TXsdAtom* child : Children())
    if (child->IsElement() && (!chosenOnly || ChildIsChosen(child)))
      child->WriteTo(lines);
}

void TXsdElement::WriteTo(TXsdLineSink& lines) const
{
  if (!IsWritten())
    return;
  // One line buffer serves every element of the tree: the children below
  // reuse it only after this element's start line went out.
  static thread_local std::string line;
  line.clear();
  line.push_back('<');
  AppendName(line);
  // A space for every attribute, also for one that is not written.
  for (const TXsdAttribute* attribute : Attributes()) {
    line.push_back(' ');
    attribute->AppendText(line);
  }
  line.push_back('>');
  if (CountElementChildren() > 0) {
    AddLine(lines, line);
    WriteElementChildren(lines, true);
    line.clear();
    AppendTag(line, true);
    AddLine(lines, line);
    return;
  }
  if (const TXsdValue* value = GetValue())
    value->AppendText(line);
  AppendTag(line, true);
  AddLine(lines, line);
}

void TXsdElement::CheckElementChildren(bool chosenOnly) const
{
  for (const TXsdAtom* child : Children())
    if (child->IsElement() && (!chosenOnly || ChildIsChosen(child)))
      child->CheckValues();
}

void TXsdElement::CheckValues() const
{
  if (!IsWritten())
    return;
  for (const TXsdAttribute* attribute : Attributes())
    attribute->CheckValues();
  if (CountElementChildren() > 0)
    CheckElementChildren(true);
  else if (TXsdValue* value = GetValue())
    value->CheckStoredValue();
}

// --- TXsdElementsList -------------------------------------------------------

TXsdElementsList::TXsdElementsList(TXsdAtom* parent, const QString& name, TXsdStructure* structure)
    : TXsdElement(parent, name, 0, structure)
{
}

TXsdElementsList::~TXsdElementsList() = default;

int TXsdElementsList::GetKind() const
{
  return KindElementsList;
}

int TXsdElementsList::GetItemCount() const
{
  return int(FItems.size());
}

TXsdElement* TXsdElementsList::GetItem(int index) const
{
  return FItems[size_t(index)];
}

void TXsdElementsList::Append(TXsdElement* element)
{
  // An element in no list's items cannot be among these: a hundred thousand
  // rows are appended without a search.
  if (!element->FListed || IndexOf(element) < 0) {
    FItems.push_back(element);
    element->FListed = true;
  }
}

int TXsdElementsList::IndexOf(const TXsdElement* element) const
{
  return IndexIn(FItems, element);
}

void TXsdElementsList::Remove(TXsdElement* element)
{
  if (!EraseFrom(FItems, element))
    return;
  if (TXsdAtom* parent = element->GetParent())
    parent->DetachChild(element);
  DeleteAtom(element);
}

void TXsdElementsList::DetachChild(TXsdAtom* atom)
{
  TXsdElement::DetachChild(atom);
  EraseFrom(FItems, atom);
}

void TXsdElementsList::WriteTo(TXsdLineSink& lines) const
{
  std::string line;
  if (!FNoWrapper) {
    AppendTag(line, false);
    AddLine(lines, line);
  }
  WriteElementChildren(lines, false);
  if (!FNoWrapper) {
    line.clear();
    AppendTag(line, true);
    AddLine(lines, line);
  }
}

void TXsdElementsList::CheckValues() const
{
  CheckElementChildren(false);
}

// --- TXsdDocument -----------------------------------------------------------

TXsdDocument::TXsdDocument(const QString& name, TXsdStructure* structure) : TXsdElement(nullptr, name, 0, structure)
{
}

TXsdDocument::~TXsdDocument() = default;

void TXsdDocument::WriteTo(TXsdLineSink& lines) const
{
  lines.AddLine("<?xml version=\"1.0\" encoding=\"utf-8\"?>");
  std::string line;
  if (FNamespaces.isEmpty()) {
    AppendTag(line, false);
    AddLine(lines, line);
  } else {
    line.push_back('<');
    AppendName(line);
    AddLine(lines, line);
    for (const QString& declaration : FNamespaces)
      lines.AddLine(declaration.toUtf8());
    lines.AddLine(">");
  }
  // The root applies no omission or choice rule of its own; its children do.
  WriteElementChildren(lines, false);
  line.clear();
  AppendTag(line, true);
  AddLine(lines, line);
}

void TXsdDocument::CheckValues() const
{
  CheckElementChildren(false);
}

void TXsdDocument::SaveToFile(const QString& path) const
{
  TXsdFileLineSink file(path);
  WriteTo(file);
  file.Commit();
}
