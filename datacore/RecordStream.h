#pragma once
// Checked reading and writing of stored records: the primitives every
// property kind and the object record use for their little-endian encodings.
//
// Stored data comes from outside, so every read takes exactly the bytes it
// asks for or fails: a stream that ends early, or a length prefix larger than
// the bytes left, raises Dbstorage::ECorruptedStorage before anything is
// allocated or changed. Reading a fixed-width value costs no heap allocation;
// a memory stream over the data file's bytes is read in place.
//
// A write that the stream does not take whole raises EFileError, so a record
// is never saved in part without notice.
#include "datacore/StorageExceptions.h"

#include <QByteArray>
#include <QIODevice>
#include <QtEndian>

#include <bit>
#include <cstdint>
#include <type_traits>

// Reads exactly length bytes into target.
void ReadRecordBytes(QIODevice* stream, void* target, qint64 length);

// Reads a byte string of the given length (taken from its prefix) into value,
// reusing value's storage.
void ReadRecordString(QIODevice* stream, QByteArray& value, qint64 length);

void WriteRecordBytes(QIODevice* stream, const void* source, qint64 length);

// A little-endian fixed-width value: an integer, a bool (one byte, any byte
// other than 0 reads as true) or a double.
template <typename T>
T ReadRecordValue(QIODevice* stream) {
  if constexpr (std::is_same_v<T, bool>) {
    return ReadRecordValue<std::uint8_t>(stream) != 0;
  } else if constexpr (std::is_same_v<T, double>) {
    return std::bit_cast<double>(ReadRecordValue<std::uint64_t>(stream));
  } else {
    static_assert(std::is_integral_v<T>);
    T le;
    ReadRecordBytes(stream, &le, sizeof le);
    return qFromLittleEndian(le);
  }
}

template <typename T>
void WriteRecordValue(QIODevice* stream, T value) {
  if constexpr (std::is_same_v<T, bool>) {
    WriteRecordValue<std::uint8_t>(stream, value ? 1 : 0);
  } else if constexpr (std::is_same_v<T, double>) {
    WriteRecordValue<std::uint64_t>(stream, std::bit_cast<std::uint64_t>(value));
  } else {
    static_assert(std::is_integral_v<T>);
    const T le = qToLittleEndian(value);
    WriteRecordBytes(stream, &le, sizeof le);
  }
}
