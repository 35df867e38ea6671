#pragma once
// The shared bodies of the property kinds that hold one plain value.
//
// TAsciiTextProperty: a kind whose storage text is plain ASCII (every kind but
// the two text kinds): its UTF-8 and XML forms are the storage text itself,
// and UTF-8 input is widened byte by byte before it is parsed.
//
// TFixedWidthProperty<TValue, Code>: a kind that holds one value of a fixed
// width and stores it as its little-endian image (TStreamImage says how a value
// maps to its image). Reading follows the version rule and raises
// Dbstorage::ECorruptedStorage when the record ends inside the value; Assign
// copies the value directly from a property of the same kind and goes through
// the storage text otherwise; Clear sets the value-initialised value.
//
// TNotifyingProperty<TValue, Code>: a fixed-width kind with a change handler.
// The handler is optional and rare (only the sibling program's classes assign
// one), so it is not kept in the property: a side table per value type maps
// the property to its handler, and a property without one costs nothing. Only
// SetValue calls the handler, with a reference to the incoming value that it
// may change; the value is stored after it returns.
//
// Memory: a property is its vtable pointer, its column id, its metadata
// handle and its value, nothing else (16 bytes for values of up to 4 bytes,
// 24 for 8-byte values).
#include "datacore/ObjectProperty.h"
#include "datacore/StreamIO.h"
#include "foundation/Currency.h"

#include <QByteArray>
#include <QString>

#include <cstddef>
#include <cstdint>
#include <functional>
#include <unordered_map>
#include <utility>

class TAsciiTextProperty : public TObjectProperty {
public:
  QByteArray AsUTF8() const override;
  QByteArray AsXmlUTF8() const override;
  void SetAsUTF8(const QByteArray& value) override;

protected:
  using TObjectProperty::TObjectProperty;
};

// Registers a newly built property with its owner, the last step of every
// kind's constructor; a property without owner stands alone.
void AddPropertyToOwner(TBasicDataObject* owner, TObjectProperty* property);

// How a value is laid out in stored data.
template <class TValue>
struct TStreamImage {
  using TImage = TValue;
  static TImage ToImage(TValue value) { return value; }
  static TValue FromImage(TImage image) { return image; }
};

// One byte: 1 for true, 0 for false; any byte other than 0 reads as true.
template <>
struct TStreamImage<bool> {
  using TImage = std::uint8_t;
  static TImage ToImage(bool value) { return value ? 1 : 0; }
  static bool FromImage(TImage image) { return image != 0; }
};

// The signed 64-bit count of ten-thousandths.
template <>
struct TStreamImage<Currency> {
  using TImage = std::int64_t;
  static TImage ToImage(Currency value) { return value.Raw(); }
  static Currency FromImage(TImage image) { return Currency::FromRaw(image); }
};

template <class TValue, std::int32_t Code>
class TFixedWidthProperty : public TAsciiTextProperty {
public:
  static constexpr std::int32_t TypeCode = Code;

  void WriteToStream(QIODevice* stream) const override {
    StreamIO::WriteLittleEndian(stream, TStreamImage<TValue>::ToImage(FValue));
  }
  void AppendTo(QByteArray& bytes) const override {
    StreamIO::AppendLittleEndian(bytes, TStreamImage<TValue>::ToImage(FValue));
  }
  char* PutTo(char* out, char* end) const override {
    using TImage = typename TStreamImage<TValue>::TImage;
    return end - out < static_cast<std::ptrdiff_t>(sizeof(TImage))
               ? nullptr
               : StreamIO::PutLittleEndian(out, TStreamImage<TValue>::ToImage(FValue));
  }
  void ReadFromStream(QIODevice* stream, const QByteArray& dataSignature) override {
    if (IsPresentIn(dataSignature)) {
      FValue = TStreamImage<TValue>::FromImage(
          StreamIO::ReadLittleEndian<typename TStreamImage<TValue>::TImage>(stream));
      this->ValueChanged();
    }
  }
  void Assign(const TObjectProperty& other) override {
    if (const auto* same = dynamic_cast<const TFixedWidthProperty*>(&other)) {
      FValue = same->FValue;
      this->ValueChanged();
    } else {
      TObjectProperty::Assign(other);
    }
  }
  void Clear() override {
    FValue = TValue{};
    this->ValueChanged();
  }

protected:
  TFixedWidthProperty(const TBasicDataObject* owner, TValue value, unsigned columnId, const QByteArray& version,
                      const QByteArray& secondMetaText)
      : TAsciiTextProperty(owner, columnId, Code, version, secondMetaText), FValue(value) {}

  TValue FValue;
};

// The process-wide handlers of one value type, by property. GUI thread only.
template <class TValue>
class TChangeHandlers {
public:
  using THandler = std::function<void(TValue&)>;

  // An empty handler removes the property's entry.
  static void Set(const TObjectProperty* property, THandler handler) {
    if (handler) {
      Table()[property] = std::move(handler);
    } else if (!Table().empty()) {
      Table().erase(property);
    }
  }
  static bool Has(const TObjectProperty* property) {
    return !Table().empty() && Table().count(property) != 0;
  }
  static void Call(const TObjectProperty* property, TValue& value) {
    if (Table().empty()) {
      return;
    }
    const auto found = Table().find(property);
    if (found != Table().end()) {
      // A copy: the handler may replace or remove itself while it runs.
      const THandler handler = found->second;
      handler(value);
    }
  }

private:
  static std::unordered_map<const TObjectProperty*, THandler>& Table() {
    static std::unordered_map<const TObjectProperty*, THandler> table;
    return table;
  }
};

template <class TValue, std::int32_t Code>
class TNotifyingProperty : public TFixedWidthProperty<TValue, Code> {
public:
  using TOnChange = typename TChangeHandlers<TValue>::THandler;

  ~TNotifyingProperty() override { TChangeHandlers<TValue>::Set(this, nullptr); }

  // Hands the incoming value to the change handler, then stores it as the
  // handler left it.
  void SetValue(TValue value) {
    TChangeHandlers<TValue>::Call(this, value);
    this->FValue = value;
    this->ValueChanged();
  }
  // The handler called by SetValue; an empty one removes it.
  void SetOnChange(TOnChange handler) { TChangeHandlers<TValue>::Set(this, std::move(handler)); }
  bool HasOnChange() const { return TChangeHandlers<TValue>::Has(this); }

protected:
  using TFixedWidthProperty<TValue, Code>::TFixedWidthProperty;
};
