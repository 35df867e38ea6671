#pragma once
// The sections of a language shell. A Line pairs a key (8-bit) with its
// stored value (UTF-16, decoded from the text notation). A Section owns its
// lines in order and never holds two lines of one key. A SectionContainer
// owns the sections in order; "$include" lines find their sibling sections
// through it.
//
// Names are compared under the shell's name rule (AnsiLower): letters fold,
// national ones too, and nothing is trimmed at comparison time.
#include <QByteArray>
#include <QHash>
#include <QString>
#include <memory>
#include <vector>

namespace Guitalvero {

class SectionContainer;

class Line {
public:
  Line(const QByteArray& name, const QString& value);

  const QByteArray& Name() const { return FName; }
  void SetName(const QByteArray& name);
  const QString& Value() const { return FValue; }
  void SetValue(const QString& value) { FValue = value; }
  // The name under the name rule, kept so lookups fold only the wanted key.
  const QByteArray& FoldedName() const { return FFoldedName; }

private:
  QByteArray FName;
  QString FValue;
  QByteArray FFoldedName;
};

class Section {
public:
  Section(SectionContainer& owner, const QByteArray& name);
  Section(const Section&) = delete;
  Section& operator=(const Section&) = delete;

  // Removes every own line of the new line's name, then appends the line;
  // the result is its index (the newest line of a name always stands last).
  int Add(const Line& line);
  // The same as adding each line in order, in one pass over the section.
  void AddAll(std::vector<Line> lines);
  // Appends the line as it is, even when the section already holds its key
  // (renaming may leave two lines of one key; copies keep them).
  void Append(const Line& line) { FLines.push_back(line); }
  // Removes the line at `index` (0 <= index < Count()).
  void Delete(int index);
  // Moves the line at `index` to `newIndex` (clamped to the last position),
  // the lines between shifting by one; the result is its new position.
  int Move(int index, int newIndex);
  const QByteArray& GetName() const { return FName; }
  void SetName(const QByteArray& name);
  const QByteArray& FoldedName() const { return FFoldedName; }

  int Count() const { return static_cast<int>(FLines.size()); }
  const Line& Item(int index) const { return FLines[index]; }
  Line& Item(int index) { return FLines[index]; }
  SectionContainer& Owner() const { return *FOwner; }

  // The line that answers `key` in this section, or nullptr. With includes
  // followed, the section's own line wins wherever its "$include" line
  // stands; otherwise the last included section (value "A;B;", each name
  // ended by ";") that answers wins, down to MaxIncludeDepth levels of
  // includes (sections deeper in a chain are not searched). A chain that
  // leads back to a section already being searched ends there, and every
  // section is searched at most once per lookup; the search keeps its own
  // stack, so neither a cycle nor a long chain in a hostile text can make a
  // lookup run without end or overflow the call stack. Without includes,
  // "$include" is an ordinary key.
  const Line* FindLine(const QByteArray& key, bool followIncludes) const;

  // How many levels of "$include" a lookup follows; the shipped texts use two.
  static constexpr int MaxIncludeDepth = 64;

private:
  const Line* SearchIncludes(const QByteArray& foldedKey) const;

  SectionContainer* FOwner;
  QByteArray FName;
  QByteArray FFoldedName;
  std::vector<Line> FLines;
};

class SectionContainer {
public:
  SectionContainer() = default;
  SectionContainer(const SectionContainer&) = delete;
  SectionContainer& operator=(const SectionContainer&) = delete;

  // Removes and frees every held section of the new one's name, then appends
  // it; the result is the last index.
  int Add(std::unique_ptr<Section> section);
  // Appends a new empty section without looking for one of the same name:
  // for builders that have already made sure the name is new.
  Section& AddNew(const QByteArray& name);
  // The first section of that name, or nullptr; found through an index on
  // the folded names, rebuilt after the sections change.
  Section* Find(const QByteArray& name) const;
  // Removes and frees the section at `index` (0 <= index < Count()).
  void Delete(int index);
  // Moves the section at `index` to `newIndex` (clamped to the last
  // position), the sections between shifting by one; the result is its new position.
  int Move(int index, int newIndex);
  // Replaces every section by a copy of `source`'s: names, keys and values in
  // their order, repeated names and keys included.
  void CopyFrom(const SectionContainer& source);
  int Count() const { return static_cast<int>(FSections.size()); }
  Section& Item(int index) const { return *FSections[index]; }
  void Clear();
  // Drops the name index; a section calls it when it is renamed.
  void InvalidateIndex() { FIndexValid = false; }

private:
  std::vector<std::unique_ptr<Section>> FSections;
  // Folded name -> first section of that name; valid while FIndexValid.
  mutable QHash<QByteArray, Section*> FIndex;
  mutable bool FIndexValid = false;
};

} // namespace Guitalvero
