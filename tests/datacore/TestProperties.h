/*
 * Gives each property a plain public Value, adds the property to its owner's list on construction,
 * and moves the value to and from a stream in binary form. Reading first asks IsPresentIn whether
 * data of that signature holds the column; if not, it takes no bytes and keeps the present value,
 * so the next property reads from the right place.
 */
#pragma once
// Two small property kinds for the data core's tests (the real kinds are built
// on the same base): a signed 32-bit integer (code 2, four bytes little-endian)
// and a short text (code 6, a length byte and the UTF-8 bytes).
#include "datacore/BasicDataObject.h"
#include "datacore/ObjectProperty.h"

#include <QIODevice>
#include <QtEndian>

#include <cstdint>

class TTestIntegerProperty : public TObjectProperty {
public:
  TTestIntegerProperty(TBasicDataObject* owner, std::int32_t value, unsigned columnId, const QByteArray& version = {},
                       const QByteArray& secondMetaText = {})
      : TObjectProperty(owner, columnId, 2, version, secondMetaText), Value(value) {
    // Without an owner the property stands alone and joins no list.
    if (owner != nullptr) {
      owner->AddProperty(this);
    }
  }

  QString AsString() const override { return QString::number(Value); }
  // Text that is no number gives 0, because toInt returns 0 on failure.
  void SetAsString(const QString& value) override { Value = value.toInt(); }
  void WriteToStream(QIODevice* stream) const override {
    const std::int32_t le = qToLittleEndian(Value);
    stream->write(reinterpret_cast<const char*>(&le), sizeof le);
  }
  void ReadFromStream(QIODevice* stream, const QByteArray& dataSignature) override {
    if (!IsPresentIn(dataSignature)) {
      return;
    }
    // The bytes land in a local first, so a short read leaves Value unchanged.
    std::int32_t le = 0;
    if (stream->read(reinterpret_cast<char*>(&le), sizeof le) == sizeof le) {
      Value = qFromLittleEndian(le);
    }
  }
  void Clear() override { Value = 0; }

  std::int32_t Value;
};

class TTestVarcharProperty : public TObjectProperty {
public:
  TTestVarcharProperty(TBasicDataObject* owner, const QString& value, unsigned columnId,
                       const QByteArray& version = {}, const QByteArray& secondMetaText = {})
      : TObjectProperty(owner, columnId, 6, version, secondMetaText), Value(value.toUtf8()) {
    if (owner != nullptr) {
      owner->AddProperty(this);
    }
  }

  QString AsString() const override { return QString::fromUtf8(Value); }
  void SetAsString(const QString& value) override { Value = value.toUtf8().left(255); }
  void WriteToStream(QIODevice* stream) const override {
    // The constructor does not limit Value, so the cut is needed here too: 300 bytes would
    // otherwise be announced by a length byte of 44.
    const QByteArray bytes = Value.left(255);
    stream->putChar(static_cast<char>(bytes.size()));
    stream->write(bytes);
  }
  void ReadFromStream(QIODevice* stream, const QByteArray& dataSignature) override {
    if (!IsPresentIn(dataSignature)) {
      return;
    }
    char length = 0;
    if (stream->getChar(&length)) {
      // The cast matters where char is signed: a length of 200 would otherwise be read as -56.
      Value = stream->read(static_cast<unsigned char>(length));
    }
  }
  void Clear() override { Value.clear(); }

  QByteArray Value;
};
