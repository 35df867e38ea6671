#include "datacore/ObjectProperty.h"

#include "datacore/BasicDataObject.h"
#include "datacore/DataObjectFactory.h"
#include "datacore/ObjectPropertiesIndex.h"
#include "datacore/StreamIO.h"
#include "datacore/VersionAnswers.h"
#include "platform/Textmorf.h"

#include <QBuffer>

#include <cstring>
#include <typeinfo>
#include <vector>

namespace {

// The class whose constructor declares the property. While a constructor runs
// (its member initialisers included), the dynamic type of the object under
// construction is that constructor's class, so a property declared by a base
// class is recorded under the base and one declared by a derived class under
// the derived class.
const std::type_info& DeclaringClass(const TBasicDataObject* owner) {
  return owner != nullptr ? typeid(*owner) : typeid(void);
}

// The version rule's answers kept by the open scopes of this thread: for one
// data-format signature, by metadata handle.
struct TVersionAnswers {
  int Scopes = 0;
  QByteArray Signature;
  std::vector<std::int8_t> ByHandle;  // 1 present, 0 absent, -1 not asked yet
};

TVersionAnswers& KeptAnswers() {
  thread_local TVersionAnswers answers;
  return answers;
}

// The change counts of StoredChangesOf, by type number.
std::vector<std::uint64_t>& StoredChanges() {
  static std::vector<std::uint64_t> counts;
  return counts;
}

std::uint16_t CheckedColumnId(unsigned columnId) {
  if (columnId > TObjectPropertiesIndex::MaxColumnId) {
    throw EInvalidColumnId(columnId);
  }
  return static_cast<std::uint16_t>(columnId);
}

}  // namespace

TObjectProperty::TObjectProperty(const TBasicDataObject* owner, unsigned columnId, std::int32_t typeCode,
                                 const QByteArray& version, const QByteArray& secondMetaText)
    : ColumnId(CheckedColumnId(columnId)),
      FMeta(TObjectPropertiesIndex::Instance().Register(DeclaringClass(owner), columnId, typeCode, version,
                                                        secondMetaText)) {}

TObjectProperty::~TObjectProperty() = default;

static_assert(TObjectPropertiesIndex::MaxHandles <= 0x8000, "the handles leave the mark's bit free");

void TObjectProperty::EnterStore(std::uint16_t typeId) {
  FMeta = static_cast<std::uint16_t>(TObjectPropertiesIndex::Instance().StoredHandle(MetaHandle(), typeId) |
                                     InStoreMark);
}

std::uint64_t TObjectProperty::StoredChangesOf(std::uint16_t typeId) {
  const std::vector<std::uint64_t>& counts = StoredChanges();
  return typeId < counts.size() ? counts[typeId] : 0;
}

void TObjectProperty::CountStoredChange() const {
  const std::uint16_t typeId = TObjectPropertiesIndex::Instance().StoredTypeOf(MetaHandle());
  std::vector<std::uint64_t>& counts = StoredChanges();
  if (typeId >= counts.size()) {
    counts.resize(static_cast<std::size_t>(typeId) + 1, 0);
  }
  ++counts[typeId];
}

std::int32_t TObjectProperty::GetTypeCode() const { return TObjectPropertiesIndex::Instance().Entry(MetaHandle()).TypeCode; }

const QByteArray& TObjectProperty::GetVersion() const {
  return TObjectPropertiesIndex::Instance().Entry(MetaHandle()).Version;
}

const QByteArray& TObjectProperty::GetSecondMetaText() const {
  return TObjectPropertiesIndex::Instance().Entry(MetaHandle()).SecondMetaText;
}

QByteArray TObjectProperty::AsUTF8() const { return UnicodeToUTF8_2(AsString()); }

QByteArray TObjectProperty::AsXmlUTF8() const {
  // Each UTF-8 byte passes through the entity filter as one character; the
  // filter leaves characters of 0x80 and above alone, so the bytes of a
  // multi-byte character come back unchanged.
  return FilterEntitiesIn_2(QString::fromLatin1(AsUTF8()), 0).toLatin1();
}

void TObjectProperty::SetAsUTF8(const QByteArray& value) { SetAsString(UTF8ToUnicode_2(value)); }

void TObjectProperty::Assign(const TObjectProperty& other) { SetAsString(other.AsString()); }

TVersionAnswersScope::TVersionAnswersScope() {
  TVersionAnswers& answers = KeptAnswers();
  if (answers.Scopes++ == 0) {
    answers.Signature.clear();
    answers.ByHandle.clear();
  }
}

TVersionAnswersScope::~TVersionAnswersScope() {
  TVersionAnswers& answers = KeptAnswers();
  if (--answers.Scopes == 0) {
    answers.Signature.clear();
    answers.ByHandle.clear();
  }
}

bool TObjectProperty::IsPresentIn(const QByteArray& dataSignature) const {
  TVersionAnswers& answers = KeptAnswers();
  if (answers.Scopes == 0) {
    return ColumnExistsInVersion(GetVersion(), dataSignature);
  }
  // A load passes one block's signature to every property, and the kept copy
  // shares its bytes: the usual answer needs no comparison.
  if (dataSignature.constData() != answers.Signature.constData()) {
    if (dataSignature != answers.Signature) {
      answers.ByHandle.clear();
    }
    answers.Signature = dataSignature;
  }
  const std::uint16_t handle = MetaHandle();
  if (handle >= answers.ByHandle.size()) {
    answers.ByHandle.resize(static_cast<std::size_t>(handle) + 1, -1);
  }
  std::int8_t& answer = answers.ByHandle[handle];
  if (answer < 0) {
    answer = ColumnExistsInVersion(GetVersion(), dataSignature) ? 1 : 0;
  }
  return answer != 0;
}

void TObjectProperty::AppendTo(QByteArray& bytes) const {
  QBuffer stream(&bytes);
  stream.open(QIODevice::WriteOnly | QIODevice::Append);
  WriteToStream(&stream);
}

char* TObjectProperty::PutTo(char* out, char* end) const {
  QByteArray bytes;
  AppendTo(bytes);
  if (end - out < bytes.size()) {
    return nullptr;
  }
  std::memcpy(out, bytes.constData(), static_cast<std::size_t>(bytes.size()));
  return out + bytes.size();
}

void TObjectProperty::WriteAppended(QIODevice* stream) const {
  QByteArray bytes;
  AppendTo(bytes);
  StreamIO::WriteBytes(stream, bytes.constData(), bytes.size());
}
