#include "xsd/XsdAtom.h"

#include "xsd/XmlText.h"
#include "xsd/XsdStructure.h"
#include "xsd/XsdValue.h"
#include "xsd/XsdValueFactory.h"

#include <algorithm>

namespace {

template <class T>
int IndexIn(const std::vector<T*>& list, const void* item)
{
  const auto it = std::find(list.begin(), list.end(), item);
  return it == list.end() ? -1 : int(it - list.begin());
}

template <class T>
void EraseFrom(std::vector<T*>& list, const void* item)
{
  const auto it = std::find(list.begin(), list.end(), item);
  if (it != list.end())
    list.erase(it);
}

} // namespace

// --- TXsdAtom ---------------------------------------------------------------

TXsdAtom::TXsdAtom(TXsdAtom* parent, const QString& name, quint32 valueTypeCode,
                   TXsdStructure* structure)
    : FName(name), FParent(parent), FStructure(structure ? structure : parent ? parent->FStructure : nullptr)
{
  if (FStructure && FStructure->GetFactories())
    FValue = FStructure->GetFactories()->CreateValueChained(valueTypeCode, this);
  if (parent)
    parent->AddChild(this);
}

TXsdAtom::~TXsdAtom()
{
  FValue.reset();
  for (TXsdAtom* child : FChildren)
    delete child;
}

void TXsdAtom::AddChild(TXsdAtom* atom)
{
  if (IndexOfChild(atom) < 0)
    FChildren.push_back(atom);
}

int TXsdAtom::IndexOfChild(const TXsdAtom* atom) const
{
  // Rows are appended to lists by the ten thousand: the newest child is the
  // likeliest one asked for, so look from the end.
  for (size_t i = FChildren.size(); i-- > 0;)
    if (FChildren[i] == atom)
      return int(i);
  return -1;
}

int TXsdAtom::CountElementChildren() const
{
  return int(std::count_if(FChildren.begin(), FChildren.end(),
                           [](const TXsdAtom* child) { return child->IsElement(); }));
}

int TXsdAtom::GetChildCount() const
{
  return int(FChildren.size());
}

TXsdAtom* TXsdAtom::GetChild(int index) const
{
  return FChildren[size_t(index)];
}

bool TXsdAtom::IsElement() const
{
  return GetKind() != KindAttribute;
}

void TXsdAtom::DetachChild(TXsdAtom* atom)
{
  EraseFrom(FChildren, atom);
}

void TXsdAtom::AppendTag(QByteArray& line, bool endTag) const
{
  line.append(endTag ? "</" : "<");
  XmlText::AppendUtf8(line, FName);
  line.append('>');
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

QByteArray TXsdAttribute::GetText() const
{
  QByteArray text;
  if (!IsWritten())
    return text;
  XmlText::AppendUtf8(text, FName);
  text.append("=\"");
  if (FValue)
    XmlText::AppendValue(text, FValue->GetText());
  text.append('"');
  return text;
}

void TXsdAttribute::WriteTo(TXsdLineSink& lines) const
{
  const QByteArray text = GetText();
  if (!text.isEmpty())
    lines.AddLine(text);
}

void TXsdAttribute::CheckValues() const
{
  if (IsWritten() && FValue)
    FValue->CheckStoredValue();
}

// --- TXsdElement ------------------------------------------------------------

TXsdElement::TXsdElement(TXsdAtom* parent, const QString& name, quint32 valueTypeCode,
                         TXsdStructure* structure)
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
  FChoiceGroups.push_back(group);
}

int TXsdElement::GetAttributeCount() const
{
  return int(FAttributes.size());
}

TXsdAttribute* TXsdElement::GetAttribute(int index) const
{
  return FAttributes[size_t(index)];
}

TXsdAttribute* TXsdElement::AddAttribute(const QString& name, quint32 valueTypeCode)
{
  if (TXsdAttribute* existing = FindAttribute(name))
    return existing;
  auto* attribute = new TXsdAttribute(this, name, valueTypeCode, FStructure);
  FAttributes.push_back(attribute);
  return attribute;
}

TXsdAttribute* TXsdElement::FindAttribute(const QString& name) const
{
  for (TXsdAttribute* attribute : FAttributes)
    if (attribute->GetName().compare(name, Qt::CaseInsensitive) == 0)
      return attribute;
  return nullptr;
}

int TXsdElement::IndexOfAttribute(const TXsdAttribute* attribute) const
{
  return IndexIn(FAttributes, attribute);
}

void TXsdElement::DetachChild(TXsdAtom* atom)
{
  TXsdAtom::DetachChild(atom);
  EraseFrom(FAttributes, atom);
  for (auto& group : FChoiceGroups)
    EraseFrom(group, atom);
}

bool TXsdElement::ChildIsChosen(const TXsdAtom* child) const
{
  if (FChoiceGroups.empty() || child->GetKind() == KindAttribute)
    return true;
  const auto* element = static_cast<const TXsdElement*>(child);
  if (element->FSelected)
    return true;
  for (const auto& group : FChoiceGroups)
    if (IndexIn(group, element) >= 0)
      return false;
  return true;
}

void TXsdElement::WriteElementChildren(TXsdLineSink& lines) const
{
  for (const TXsdAtom* child : FChildren)
    if (child->IsElement() && ChildIsChosen(child))
      child->WriteTo(lines);
}

void TXsdElement::WriteTo(TXsdLineSink& lines) const
{
  if (!IsWritten())
    return;
  QByteArray line;
  line.reserve(96);
  line.append('<');
  XmlText::AppendUtf8(line, FName);
  // A space for every attribute, also for one that is not written.
  for (const TXsdAttribute* attribute : FAttributes) {
    line.append(' ');
    line.append(attribute->GetText());
  }
  line.append('>');
  if (CountElementChildren() > 0) {
    lines.AddLine(line);
    WriteElementChildren(lines);
    line.resize(0);
    AppendTag(line, true);
    lines.AddLine(line);
    return;
  }
  if (FValue)
    XmlText::AppendValue(line, FValue->GetText());
  AppendTag(line, true);
  lines.AddLine(line);
}

void TXsdElement::CheckElementChildren() const
{
  for (const TXsdAtom* child : FChildren)
    if (child->IsElement() && ChildIsChosen(child))
      child->CheckValues();
}

void TXsdElement::CheckValues() const
{
  if (!IsWritten())
    return;
  for (const TXsdAttribute* attribute : FAttributes)
    attribute->CheckValues();
  if (CountElementChildren() > 0)
    CheckElementChildren();
  else if (FValue)
    FValue->CheckStoredValue();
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
  if (IndexOf(element) < 0)
    FItems.push_back(element);
}

int TXsdElementsList::IndexOf(const TXsdElement* element) const
{
  return IndexIn(FItems, element);
}

void TXsdElementsList::Remove(TXsdElement* element)
{
  if (IndexOf(element) < 0)
    return;
  EraseFrom(FItems, element);
  if (TXsdAtom* parent = element->GetParent())
    parent->DetachChild(element);
  delete element;
}

void TXsdElementsList::DetachChild(TXsdAtom* atom)
{
  TXsdElement::DetachChild(atom);
  EraseFrom(FItems, atom);
}

void TXsdElementsList::WriteTo(TXsdLineSink& lines) const
{
  QByteArray line;
  if (!FNoWrapper) {
    AppendTag(line, false);
    lines.AddLine(line);
  }
  for (const TXsdAtom* child : FChildren)
    if (child->IsElement())
      child->WriteTo(lines);
  if (!FNoWrapper) {
    line.resize(0);
    AppendTag(line, true);
    lines.AddLine(line);
  }
}

void TXsdElementsList::CheckValues() const
{
  for (const TXsdAtom* child : FChildren)
    if (child->IsElement())
      child->CheckValues();
}

// --- TXsdDocument -----------------------------------------------------------

TXsdDocument::TXsdDocument(const QString& name, TXsdStructure* structure)
    : TXsdElement(nullptr, name, 0, structure)
{
}

TXsdDocument::~TXsdDocument() = default;

void TXsdDocument::WriteTo(TXsdLineSink& lines) const
{
  lines.AddLine("<?xml version=\"1.0\" encoding=\"utf-8\"?>");
  QByteArray line;
  if (FNamespaces.isEmpty()) {
    AppendTag(line, false);
    lines.AddLine(line);
  } else {
    line.append('<');
    XmlText::AppendUtf8(line, FName);
    lines.AddLine(line);
    for (const QString& declaration : FNamespaces)
      lines.AddLine(declaration.toUtf8());
    lines.AddLine(">");
  }
  // The root applies no omission or choice rule of its own; its children do.
  for (const TXsdAtom* child : FChildren)
    if (child->IsElement())
      child->WriteTo(lines);
  line.resize(0);
  AppendTag(line, true);
  lines.AddLine(line);
}

void TXsdDocument::CheckValues() const
{
  for (const TXsdAtom* child : FChildren)
    if (child->IsElement())
      child->CheckValues();
}

void TXsdDocument::SaveToFile(const QString& path) const
{
  TXsdFileLineSink file(path);
  WriteTo(file);
  file.Commit();
}
