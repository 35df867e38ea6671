/*
 * Holds text values as UTF-8 bytes and converts them to and from QString and length-prefixed
 * records. Setters convert first and then cut in StoreLimited; PutCounted measures the prefix
 * again when writing, because constructors and Assign can leave a longer value in FValue. Reading
 * fills FValue's buffer directly and needs no cut, since the stored length cannot exceed the
 * limit. Changes made here after construction are followed by ValueChanged.
 */
#include "datacore/StringProperties.h"

#include "datacore/StreamIO.h"
#include "datacore/ValueProperty.h"
#include "foundation/StrUtils.h"
#include "platform/AnsiCodePage.h"
#include "platform/Exception.h"
#include "platform/Textmorf.h"

#include <cstdint>
#include <cstring>

namespace {

// Continuation bytes have the top bits 10: in the pair C4 85, 85 masks to 80 and matches, C4 masks
// to C0 and does not.
bool IsContinuationByte(char byte) { return (static_cast<unsigned char>(byte) & 0xC0) == 0x80; }

// The cast matters where char is signed: a lead byte such as C4 would otherwise be negative and
// count as blank.
bool IsBlankByte(char byte) { return static_cast<unsigned char>(byte) <= 32; }

// The longest prefix of at most `limit` bytes that ends at a character
// boundary. A UTF-8 character has at most three continuation bytes, so the
// cut steps back over three at most; bytes that are no UTF-8 there are cut at
// the limit itself.
std::size_t WholeCharacterPrefix(QByteArrayView bytes, std::size_t limit) {
  if (static_cast<std::size_t>(bytes.size()) <= limit) {
    return static_cast<std::size_t>(bytes.size());
  }
  std::size_t end = limit;
  // Reading bytes[end] is valid because the size exceeds the limit here. With limit 255 and a pair
  // C4 85 at indexes 254 and 255, end steps from 255 to 254 and the whole pair is left out.
  for (int step = 0; step < 3 && end > 0 && IsContinuationByte(bytes[end]); ++step) {
    --end;
  }
  return IsContinuationByte(bytes[end]) ? limit : end;
}

// Must agree with TCountedStringProperty::MaxBytes, or setters would keep a different length than
// the writer stores.
std::size_t LimitOfLength(int lengthBytes) { return lengthBytes == 1 ? 0xFF : 0xFFFF; }

// The bytes decoded in place: they are zero-terminated, as the decoder needs.
QString Decoded(const TCompactBytes& bytes) {
  return UTF8ToUnicode_2(QByteArray::fromRawData(bytes.Data(), static_cast<qsizetype>(bytes.Size())));
}

}  // namespace

// ---- TStringProperty ---------------------------------------------------------------

TStringProperty::TStringProperty(const TBasicDataObject* owner, unsigned columnId, std::int32_t typeCode,
                                 const QByteArray& version, const QByteArray& secondMetaText)
    : TObjectProperty(owner, columnId, typeCode, version, secondMetaText) {}

QString TStringProperty::AsString() const { return Decoded(FValue); }

QByteArray TStringProperty::AsUTF8() const { return FValue.ToByteArray(); }

void TStringProperty::Assign(const TObjectProperty& other) {
  if (const auto* text = dynamic_cast<const TStringProperty*>(&other)) {
    // Neither cut nor line break replacement happens here: a varchar given a 300-byte text holds
    // all 300 bytes until it is written.
    FValue.Assign(text->FValue.View());
    ValueChanged();
  } else {
    TObjectProperty::Assign(other);
  }
}

void TStringProperty::Clear() {
  FValue.Clear();
  ValueChanged();
}

QString TStringProperty::LowerCase() const { return AsString().toLower(); }

QString TStringProperty::UpperCase() const { return AsString().toUpper(); }

QString TStringProperty::Trimmed() const {
  // Characters up to code 32 are single bytes in UTF-8, so trimming the bytes
  // trims the text.
  const QByteArrayView bytes = FValue.View();
  qsizetype first = 0;
  qsizetype last = bytes.size();
  while (first < last && IsBlankByte(bytes[first])) {
    ++first;
  }
  while (last > first && IsBlankByte(bytes[last - 1])) {
    --last;
  }
  // The slice may end before trailing blanks, so it has no terminating zero of its own;
  // toByteArray makes the terminated copy that the decoder needs. An all-blank value gives an
  // empty slice.
  return UTF8ToUnicode_2(bytes.sliced(first, last - first).toByteArray());
}

bool TStringProperty::IsEmpty() const { return FValue.IsEmpty(); }

bool TStringProperty::IsBlank() const {
  for (const char byte : FValue.View()) {
    if (!IsBlankByte(byte)) {
      return false;
    }
  }
  return true;
}

int TStringProperty::Length() const { return static_cast<int>(AsString().size()); }

// Decodes the whole value on each call, so a loop over long text should take AsString once
// instead.
QChar TStringProperty::CharAt(int index) const {
  const QString text = AsString();
  if (index < 1 || index > text.size()) {
    throw ERangeError(QStringLiteral("Character index %1 is outside 1 .. %2.").arg(index).arg(text.size()));
  }
  return text.at(index - 1);
}

QByteArray TStringProperty::ToAnsiString() const { return Platform::UnicodeToAnsi(AsString()); }

TMultiVar TStringProperty::ToMultiVar() const { return TMultiVar(AsString()); }

// A varchar set from a text with a CR LF pair does not equal that text afterwards, since it holds
// a space there.
bool TStringProperty::operator==(const QString& text) const { return UnicodeToUTF8_2(text) == FValue.View(); }

void TStringProperty::StoreLimited(QByteArrayView bytes, std::size_t limit) {
  FValue.Assign(bytes.first(static_cast<qsizetype>(WholeCharacterPrefix(bytes, limit))));
  ValueChanged();
}

// Sizes the array with the same prefix that PutCounted computes, so the room check there cannot
// fail. A value C4 85 with a one-byte length adds three bytes: 02 C4 85.
void TStringProperty::AppendCounted(QByteArray& bytes, int lengthBytes) const {
  const std::size_t length = WholeCharacterPrefix(FValue.View(), LimitOfLength(lengthBytes));
  const qsizetype start = bytes.size();
  bytes.resize(start + lengthBytes + static_cast<qsizetype>(length));
  PutCounted(bytes.data() + start, bytes.data() + bytes.size(), lengthBytes);
}

char* TStringProperty::PutCounted(char* out, char* end, int lengthBytes) const {
  const std::size_t length = WholeCharacterPrefix(FValue.View(), LimitOfLength(lengthBytes));
  // Checked before the first byte is put, so a null result leaves the buffer untouched.
  if (static_cast<std::size_t>(end - out) < static_cast<std::size_t>(lengthBytes) + length) {
    return nullptr;
  }
  // The prefix limit keeps the cast from losing bits. A length of 300 is stored as 2C 01 in two
  // bytes; lengthBytes must be 1 or 2, as other values also take the two-byte branch.
  out = lengthBytes == 1 ? StreamIO::PutLittleEndian(out, static_cast<std::uint8_t>(length))
                         : StreamIO::PutLittleEndian(out, static_cast<std::uint16_t>(length));
  std::memcpy(out, FValue.Data(), length);
  return out + length;
}

void TStringProperty::ReadCounted(QIODevice* stream, const QByteArray& dataSignature, int lengthBytes) {
  // An absent column takes nothing from the stream and keeps its present value.
  if (!IsPresentIn(dataSignature)) {
    return;
  }
  const std::size_t length = lengthBytes == 1 ? StreamIO::ReadLittleEndian<std::uint8_t>(stream)
                                              : StreamIO::ReadLittleEndian<std::uint16_t>(stream);
  // The length is read before this point, so a stream ending inside it leaves the old value
  // intact.
  char* target = FValue.Reset(length);
  try {
    StreamIO::ReadBytes(stream, target, static_cast<qint64>(length));
  } catch (...) {
    // The old text is already gone and the buffer may be partly filled, so the value becomes empty
    // before the error passes on.
    FValue.Clear();
    ValueChanged();
    throw;
  }
  ValueChanged();
}

// ---- TVarcharProperty --------------------------------------------------------------

TVarcharProperty::TVarcharProperty(TBasicDataObject* owner, const QString& value, unsigned columnId,
                                   const QByteArray& version, const QByteArray& secondMetaText)
    : TCountedStringProperty(owner, columnId, version, secondMetaText) {
  // Every stored copy starts empty: no conversion for the empty text.
  if (!value.isEmpty()) {
    FValue.Assign(UnicodeToUTF8_2(LineBreaksToSpaces(value)));
  }
  // Registered last, so the owner receives a property that already has its value.
  AddPropertyToOwner(owner, this);
}

// Pairs are replaced before the cut. With 254 letters followed by CR LF, cutting first would keep
// a lone CR at byte 255 instead of a space.
void TVarcharProperty::SetAsString(const QString& value) {
  StoreLimited(UnicodeToUTF8_2(LineBreaksToSpaces(value)), MaxBytes);
}

void TVarcharProperty::SetAsUTF8(const QByteArray& value) {
  // replace changes the array in place, so it works on a copy and the caller's bytes stay as they
  // were.
  QByteArray bytes = value;
  StoreLimited(bytes.replace("\r\n", " "), MaxBytes);
}

// ---- TTextProperty -----------------------------------------------------------------

TTextProperty::TTextProperty(TBasicDataObject* owner, const QString& value, unsigned columnId,
                             const QByteArray& version, const QByteArray& secondMetaText)
    : TCountedStringProperty(owner, columnId, version, secondMetaText) {
  if (!value.isEmpty()) {
    FValue.Assign(UnicodeToUTF8_2(value));
  }
  AddPropertyToOwner(owner, this);
}

// CR LF pairs stay, each using two bytes of the limit.
void TTextProperty::SetAsString(const QString& value) { StoreLimited(UnicodeToUTF8_2(value), MaxBytes); }

void TTextProperty::SetAsUTF8(const QByteArray& value) { StoreLimited(value, MaxBytes); }

