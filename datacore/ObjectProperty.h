#pragma once
// TObjectProperty: the base of every typed property of a business object.
//
// A business object keeps each stored field in a property declared as a data
// member and built by its constructor; the property's column id (0 to 4096)
// names the field everywhere (object XML, request fields, select columns,
// column sets). Through the operations below the object, its stream record,
// its XML and its requests reach a property without knowing its kind.
//
// A property holds only its column id, a 16-bit handle of its declaration's
// metadata (kind, version, second text; TObjectPropertiesIndex) and its value:
// everything that is the same for all objects of a class is kept once. It has
// no pointer to its owner; the owner's property list does not own declared
// properties, which die with the object they are members of.
//
// Declaring: the kind's constructor passes the owner, the column id, its own
// type code, the version (the data-format signature since which the column is
// stored; empty: always) and the second text to this base, stores its initial
// value, and as its last step calls the owner's AddProperty, so an object lists
// its properties in declaration order, the order of its stream record and XML.
//
// A property of an object a store keeps (InStore, set by the store through
// EnterStore) counts every change of its value against the object's type
// (StoredChangesOf): a store compares the count with the one its last save
// saw, so a stored object changed in place through any pointer is saved again
// without the caller telling the store. Every operation that changes the value
// counts, in the library's kinds and in any other kind through ValueChanged;
// the mark lives in the metadata handle and costs no memory.
//
// Reading stored data follows the version rule: a property whose version the
// data's signature does not contain (IsPresentIn, asking the default factory)
// reads nothing and keeps its value. Writing always writes the value.
//
// Throws: the constructor raises EInvalidColumnId for a column id above 4096;
// the kinds' conversions and stream operations raise what they document.
#include <QByteArray>
#include <QString>

#include <cstdint>

class QIODevice;
class TBasicDataObject;

class TObjectProperty {
public:
  TObjectProperty(const TObjectProperty&) = delete;
  TObjectProperty& operator=(const TObjectProperty&) = delete;
  virtual ~TObjectProperty();

  // Metadata of the property's declaration.
  virtual std::int32_t GetTypeCode() const;
  virtual const QByteArray& GetVersion() const;
  virtual const QByteArray& GetSecondMetaText() const;
  // The value's storage text.
  virtual QString AsString() const = 0;
  // The storage text in UTF-8.
  virtual QByteArray AsUTF8() const;
  // The UTF-8 storage text with the characters an XML attribute value cannot
  // hold replaced by entities; bytes of 0x80 and above pass unchanged.
  virtual QByteArray AsXmlUTF8() const;
  virtual void SetAsString(const QString& value) = 0;
  // Decodes the UTF-8 bytes and sets the value from the text.
  virtual void SetAsUTF8(const QByteArray& value);
  // Appends the value's byte encoding to the stream.
  virtual void WriteToStream(QIODevice* stream) const = 0;
  // Appends the same bytes to a record built in memory (the data file's
  // writer builds its blocks so). A kind that writes only to streams gets
  // its bytes through WriteToStream; the library's kinds append directly.
  virtual void AppendTo(QByteArray& bytes) const;
  // Puts the same bytes at `out` when they fit before `end` and returns where
  // they end; null when they do not fit (the room may then hold a part of
  // them). The data file's writer builds a container's records so, into one
  // buffer made large enough once. The library's kinds put their bytes
  // directly; others go through AppendTo.
  virtual char* PutTo(char* out, char* end) const;
  // Reads the value's byte encoding written under the data-format signature,
  // subject to the version rule.
  virtual void ReadFromStream(QIODevice* stream, const QByteArray& dataSignature) = 0;
  // Takes the other property's value through its storage text; kinds copy
  // directly from a property of their own kind.
  virtual void Assign(const TObjectProperty& other);
  // Sets the kind's empty value.
  virtual void Clear() = 0;

  // Makes the property one of a stored object of the type: from now on every
  // change of its value counts against the type. A store calls it for each
  // property of an object it takes.
  void EnterStore(std::uint16_t typeId);
  bool InStore() const { return (FMeta & InStoreMark) != 0; }
  // How many value changes properties in a store have had, by their objects'
  // type, over the process's life (process-wide; GUI thread only).
  static std::uint64_t StoredChangesOf(std::uint16_t typeId);

  // Set by the constructor, never changed; read directly by the owner and by
  // the XML and request code.
  const std::uint16_t ColumnId;

protected:
  // owner names the declaring class (the class whose constructor is running);
  // it is not kept and may be null.
  TObjectProperty(const TBasicDataObject* owner, unsigned columnId, std::int32_t typeCode,
                  const QByteArray& version, const QByteArray& secondMetaText);

  // The version rule: whether data written under the signature holds this
  // property.
  bool IsPresentIn(const QByteArray& dataSignature) const;
  // WriteToStream of a kind that appends directly: AppendTo's bytes written
  // to the stream in one piece.
  void WriteAppended(QIODevice* stream) const;
  // Called by every operation that changes the value, after the change.
  void ValueChanged() {
    if ((FMeta & InStoreMark) != 0) {
      CountStoredChange();
    }
  }

private:
  // The highest bit of FMeta: the property is in a store.
  static constexpr std::uint16_t InStoreMark = 0x8000;

  // The handle without the mark.
  std::uint16_t MetaHandle() const { return FMeta & static_cast<std::uint16_t>(~InStoreMark); }
  void CountStoredChange() const;

  std::uint16_t FMeta;  // handle of the declaration in TObjectPropertiesIndex, and InStoreMark
};
