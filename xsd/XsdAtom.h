#pragma once
// The element tree of a schema document (a JPK audit file): the root
// document, its elements, lists of repeated elements and the attributes of
// elements. Each atom has a name (with its namespace prefix when it has one)
// and, when the schema gives it simple content, a typed value made by its
// structure's value-factory chain from a type code (0: no content).
//
// Ownership: an atom owns its value and all its children (elements and
// attributes alike, in creation order); the attribute list, the choice groups
// and the item list of a list only refer to children. A child is deleted by
// its parent (or by TXsdElementsList::Remove), never on its own.
//
// The tree writes itself as the lines of an XML text: one line per start tag
// of an element with element children, per element with simple or no content
// (start tag, escaped value, end tag; never self-closing) and per end tag, no
// indentation. Writing changes nothing and reports nothing; values are
// checked when they are set, and CheckValues re-checks what will be written.
//
// A JPK file holds millions of atoms, so an atom is kept small: its name is
// a number in a table shared by every atom of that name (a program meets at
// most 65,536 different names), and its lists (children, attributes, choice
// groups) exist only once it has some. Most atoms have a value and no lists
// (the simple elements) or lists and no value (rows, the root): an atom keeps
// one word for the two, the value's address or, once it has lists, theirs,
// the value then moving into the lists. An atom with a parent belongs to its
// parent's structure; only an atom without parent (the root) keeps its own.
//
// Builders of large documents make their atoms with Make, which takes the
// memory from the document (see TXsdStructure) instead of one heap
// allocation an atom; an atom so made is destroyed by its parent like any
// other, and its memory goes with the document. The value of every atom of
// a document lives in the document's memory too (TXsdValueFactory::Make).
#include "xsd/XsdLines.h"
#include "xsd/XsdValue.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <memory_resource>
#include <new>
#include <string>
#include <utility>
#include <vector>

class TXsdStructure;
class TXsdValue;
class TXsdAttribute;
class TXsdElement;

class TXsdAtom {
public:
  enum { KindElement = 1, KindAttribute = 2, KindElementsList = 3 };

  // Becomes the last child of `parent` (when given) and belongs to the
  // parent's structure; an atom without parent belongs to `structure`. The
  // value comes from that structure's factory chain.
  TXsdAtom(TXsdAtom* parent, const QString& name, quint32 valueTypeCode, TXsdStructure* structure);
  TXsdAtom(const TXsdAtom&) = delete;
  TXsdAtom& operator=(const TXsdAtom&) = delete;

  // A new T(parent, args...) in the memory of the parent's document, or on
  // the heap when the parent belongs to no document. Never delete it: its
  // parent destroys it (see DeleteAtom).
  template <class T, class... TArgs>
  static T* Make(TXsdAtom* parent, TArgs&&... args)
  {
    std::pmr::memory_resource* memory = DocumentMemory(parent);
    if (!memory)
      return new T(parent, std::forward<TArgs>(args)...);
    // Should the constructor throw, the memory stays with the document.
    T* atom = new (memory->allocate(sizeof(T), alignof(T))) T(parent, std::forward<TArgs>(args)...);
    static_cast<TXsdAtom*>(atom)->FInDocument = true;
    return atom;
  }

  virtual void AddChild(TXsdAtom* atom);
  virtual int IndexOfChild(const TXsdAtom* atom) const;
  virtual int GetKind() const = 0;
  virtual int CountElementChildren() const;
  virtual int GetChildCount() const;
  virtual TXsdAtom* GetChild(int index) const;
  virtual ~TXsdAtom();
  virtual void WriteTo(TXsdLineSink& lines) const = 0;
  virtual bool IsElement() const;
  // Takes `atom` out of the children (and any list that refers to it) without
  // deleting it.
  virtual void DetachChild(TXsdAtom* atom);
  // Re-checks the value of every part of this atom that WriteTo would write,
  // reporting through the value's error routing (handler or exception).
  virtual void CheckValues() const = 0;

  const QString& GetName() const;
  TXsdAtom* GetParent() const { return FParent; }
  TXsdStructure* GetStructure() const;
  TXsdValue* GetValue() const;

protected:
  using TChildList = std::vector<TXsdAtom*>;

  // The attributes and choice groups of an element (both referring to
  // children): few elements have them, so they are kept apart from the
  // children of every row.
  struct TElementLists {
    std::vector<TXsdAttribute*> Attributes;
    std::vector<std::vector<TXsdElement*>> ChoiceGroups;
  };
  // The lists of an atom that has children (owned), attributes or choice
  // groups, the structure of an atom without parent, and the value of an
  // atom that has lists.
  struct TLists {
    TXsdStructure* Structure = nullptr;
    TXsdValuePtr Value;
    TChildList Children;
    std::unique_ptr<TElementLists> ElementLists;
  };
  static const TChildList NoChildren;
  static const std::vector<TXsdAttribute*> NoAttributes;

  TLists* ListsOrNull() const
  {
    return (FValueOrLists & ListsTag) ? reinterpret_cast<TLists*>(FValueOrLists & ~ListsTag) : nullptr;
  }
  const TChildList& Children() const
  {
    const TLists* lists = ListsOrNull();
    return lists ? lists->Children : NoChildren;
  }
  const std::vector<TXsdAttribute*>& Attributes() const
  {
    const TLists* lists = ListsOrNull();
    return lists && lists->ElementLists ? lists->ElementLists->Attributes : NoAttributes;
  }
  // The lists, made (with the value moved into them) when there are none.
  TLists& Lists();
  TElementLists& ElementLists();
  // Gives back the unused room of a short list of children.
  void TrimChildren();
  // Appends the name (UTF-8), or "<name>" or "</name>", to a line.
  void AppendName(std::string& line) const;
  void AppendTag(std::string& line, bool endTag) const;
  static void AddLine(TXsdLineSink& lines, const std::string& line);
  // Destroys an atom and gives back its memory, wherever it came from.
  static void DeleteAtom(TXsdAtom* atom);

  TXsdAtom* FParent;

private:
  // The memory of the document `parent` belongs to, or null.
  static std::pmr::memory_resource* DocumentMemory(const TXsdAtom* parent);

  // The value's address (owned), or the lists' (owned) with ListsTag set:
  // both are aligned to 8 bytes, which leaves the lowest bit free.
  static constexpr std::uintptr_t ListsTag = 1;
  std::uintptr_t FValueOrLists = 0;

protected:
  std::uint16_t FNameId; // the name, shared by every atom of the name

public:
  // Set by the builders for a part that has nothing to say; whether it is
  // then left out depends on FMinOccurs (elements) or FRequired (attributes).
  // Declared last so that the flags of an element pack behind it.
  bool FOmitted : 1 = false;

private:
  // Made by Make in its document's memory.
  bool FInDocument : 1 = false;
};

class TXsdAttribute : public TXsdAtom {
public:
  // Made by TXsdElement::AddAttribute.
  TXsdAttribute(TXsdElement* parent, const QString& name, quint32 valueTypeCode, TXsdStructure* structure);

  int GetKind() const override;
  ~TXsdAttribute() override;
  void WriteTo(TXsdLineSink& lines) const override;
  void CheckValues() const override;

  // name="value" (value escaped, UTF-8); empty when the attribute is omitted
  // and not required.
  QByteArray GetText() const;
  // Appends GetText to a line.
  void AppendText(std::string& out) const;
  bool IsWritten() const { return !FOmitted || FRequired; }

  // A required attribute is written even when omitted.
  bool FRequired = false;
};

class TXsdElement : public TXsdAtom {
public:
  TXsdElement(TXsdAtom* parent, const QString& name, quint32 valueTypeCode, TXsdStructure* structure = nullptr);

  int GetKind() const override;
  ~TXsdElement() override;
  void WriteTo(TXsdLineSink& lines) const override;
  void CheckValues() const override;

  virtual void AddChoiceGroup(const std::vector<TXsdElement*>& group);
  virtual int GetAttributeCount() const;
  virtual TXsdAttribute* GetAttribute(int index) const;
  // The attribute of that name (letter case ignored) when there is one; else a
  // new attribute with a value of the type code, appended to the attributes.
  virtual TXsdAttribute* AddAttribute(const QString& name, quint32 valueTypeCode);
  virtual TXsdAttribute* FindAttribute(const QString& name) const;
  virtual int IndexOfAttribute(const TXsdAttribute* attribute) const;

  // Whether WriteTo writes anything: an omitted element is left out only when
  // the schema lets it be missing.
  bool IsWritten() const { return !FOmitted || FMinOccurs != 0; }

  // For an element of a choice group of its parent: written only when set.
  bool FSelected : 1 = false;

private:
  friend class TXsdElementsList;
  // Set once the element was appended to a list's items, so that appending
  // one that never was needs no search (shares FSelected's byte).
  bool FListed : 1 = false;

public:
  std::int16_t FMinOccurs = 1;
  std::int16_t FMaxOccurs = -1; // unbounded; recorded, never checked

protected:
  // False for a child that belongs to a choice group and is not selected.
  bool ChildIsChosen(const TXsdAtom* child) const;
  // The element children in order; `chosenOnly` skips the unselected
  // members of choice groups (lists and the root apply no such rule).
  void WriteElementChildren(TXsdLineSink& lines, bool chosenOnly) const;
  void CheckElementChildren(bool chosenOnly) const;
};

class TXsdElementsList : public TXsdElement {
public:
  TXsdElementsList(TXsdAtom* parent, const QString& name, TXsdStructure* structure = nullptr);

  int GetKind() const override;
  ~TXsdElementsList() override;
  void WriteTo(TXsdLineSink& lines) const override;
  void DetachChild(TXsdAtom* atom) override;
  void CheckValues() const override;

  virtual int GetItemCount() const;
  virtual TXsdElement* GetItem(int index) const;
  virtual void Append(TXsdElement* element);
  // Takes a listed element out of the items and out of its parent, then
  // deletes it; an element not in the items is left alone.
  virtual void Remove(TXsdElement* element);
  virtual int IndexOf(const TXsdElement* element) const;

  // When set the occurrences are written without a start and end tag of the
  // list (the rows of a JPK file stand directly under the root).
  bool FNoWrapper = false;

protected:
  std::vector<TXsdElement*> FItems;
};

class TXsdDocument : public TXsdElement {
public:
  TXsdDocument(const QString& name, TXsdStructure* structure);

  ~TXsdDocument() override;
  void WriteTo(TXsdLineSink& lines) const override;
  void CheckValues() const override;

  // Writes the document into a file through Platform::TAtomicFile, each line
  // followed by CR LF; raises EFileError when the file cannot be written.
  void SaveToFile(const QString& path) const;

  // Namespace declarations written inside the root start tag, one a line, each
  // a complete attribute text: xmlns:etd="http://...".
  QStringList FNamespaces;
};
