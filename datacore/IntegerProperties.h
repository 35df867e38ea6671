#pragma once
// The integer property kinds and the boolean: one value of a fixed width each.
//
//   kind                       code  value            stored   change handler
//   TBooleanProperty             1   bool             1 byte   yes
//   TIntegerProperty             2   signed 32-bit    4 bytes  no
//   TUnsignedIntegerProperty     3   unsigned 32-bit  4 bytes  yes
//   TByteProperty               13   unsigned 8-bit   1 byte   no
//   TWordProperty               14   unsigned 16-bit  2 bytes  no
//
// Storage texts are decimal ("1" and "0" for a boolean) and are read with the
// lenient integer parser: text that is no number gives 0, and a number too
// wide for the kind keeps its low bits (300 in a byte property is 44). The
// boolean and unsigned kinds store what is set from text through SetValue, so
// their change handler sees it; every other way of storing (constructor,
// Assign, reading, Clear, Add, Subtract) stores directly.
//
// Constructors: the owner (may be null), the initial value, the column id, the
// version and the second metadata text; the property registers itself with
// the owner as the last step. Nothing here raises except the stream errors of
// ValueProperty.h.
#include "datacore/ValueProperty.h"
#include "foundation/MultiVar.h"

#include <QVariant>

#include <compare>
#include <cstdint>

class TBooleanProperty : public TNotifyingProperty<bool, 1> {
public:
  TBooleanProperty(TBasicDataObject* owner, bool value, unsigned columnId, const QByteArray& version = {},
                   const QByteArray& secondMetaText = {});

  QString AsString() const override;
  void SetAsString(const QString& value) override;

  operator bool() const { return FValue; }
  QVariant ToVariant() const { return QVariant(FValue); }
  TBooleanProperty& operator=(bool value) {
    SetValue(value);
    return *this;
  }
  bool operator!=(bool value) const { return FValue != value; }
  bool operator!() const { return !FValue; }
};

class TIntegerProperty : public TFixedWidthProperty<std::int32_t, 2> {
public:
  TIntegerProperty(TBasicDataObject* owner, std::int32_t value, unsigned columnId, const QByteArray& version = {},
                   const QByteArray& secondMetaText = {});

  QString AsString() const override;
  void SetAsString(const QString& value) override;
  // Both wrap round at the ends of the 32-bit range.
  virtual void Add(std::int32_t value);
  virtual void Subtract(std::int32_t value);

  operator std::int32_t() const { return FValue; }
  QVariant ToVariant() const { return QVariant(FValue); }
  TMultiVar ToMultiVar() const;
  TIntegerProperty& operator=(std::int32_t value) {
    FValue = value;
    ValueChanged();
    return *this;
  }
  bool operator==(std::int32_t value) const { return FValue == value; }
  std::strong_ordering operator<=>(std::int32_t value) const { return FValue <=> value; }
  std::int32_t operator+(std::int32_t value) const;
  std::int32_t operator-(std::int32_t value) const;
};

class TUnsignedIntegerProperty : public TNotifyingProperty<std::uint32_t, 3> {
public:
  TUnsignedIntegerProperty(TBasicDataObject* owner, std::uint32_t value, unsigned columnId,
                           const QByteArray& version = {}, const QByteArray& secondMetaText = {});

  QString AsString() const override;
  // The 32-bit pattern of the parsed number, taken as unsigned.
  void SetAsString(const QString& value) override;

  operator std::uint32_t() const { return FValue; }
  QVariant ToVariant() const { return QVariant(FValue); }
  TUnsignedIntegerProperty& operator=(std::uint32_t value) {
    SetValue(value);
    return *this;
  }
  TUnsignedIntegerProperty& operator=(const TUnsignedIntegerProperty& other) {
    SetValue(other.FValue);
    return *this;
  }
  bool operator==(std::uint32_t value) const { return FValue == value; }
  std::strong_ordering operator<=>(std::uint32_t value) const { return FValue <=> value; }
};

class TByteProperty : public TFixedWidthProperty<std::uint8_t, 13> {
public:
  TByteProperty(TBasicDataObject* owner, std::uint8_t value, unsigned columnId, const QByteArray& version = {},
                const QByteArray& secondMetaText = {});

  QString AsString() const override;
  void SetAsString(const QString& value) override;

  operator std::uint8_t() const { return FValue; }
  TByteProperty& operator=(std::uint8_t value) {
    FValue = value;
    ValueChanged();
    return *this;
  }
  TByteProperty& operator=(const TByteProperty& other) {
    FValue = other.FValue;
    ValueChanged();
    return *this;
  }
};

class TWordProperty : public TFixedWidthProperty<std::uint16_t, 14> {
public:
  TWordProperty(TBasicDataObject* owner, std::uint16_t value, unsigned columnId, const QByteArray& version = {},
                const QByteArray& secondMetaText = {});

  QString AsString() const override;
  void SetAsString(const QString& value) override;
};
