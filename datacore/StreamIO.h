#pragma once
// Byte-level reading and writing of stored records on a QIODevice.
//
// Stored records are little-endian memory images with no tag or padding: a
// value is written as its bytes, a text or blob as a length and its bytes.
// These helpers keep every property kind (and the object record around them)
// to one rule for the stream's failures:
//   - a write the device does not take whole raises EFileError, so a record is
//     never reported written when it was not;
//   - a read that meets the end of the data raises Dbstorage::ECorruptedStorage
//     instead of leaving the value half read, and a length is checked against
//     the bytes the device still holds before anything is allocated for it.
#include <QByteArray>
#include <QIODevice>
#include <QtEndian>

#include <cstdint>
#include <cstring>
#include <type_traits>

namespace StreamIO {

void WriteBytes(QIODevice* stream, const char* data, qint64 size);
void ReadBytes(QIODevice* stream, char* data, qint64 size);
// `size` bytes read into a new array; the size is checked against what a
// random-access device holds, and a sequential one is read in bounded steps,
// so a damaged length never allocates more than the data that is there.
QByteArray ReadBlock(QIODevice* stream, quint64 size);

// The value's little-endian image; T is an integer or a double.
template <class T>
void WriteLittleEndian(QIODevice* stream, T value) {
  static_assert(std::is_arithmetic_v<T>);
  if constexpr (std::is_floating_point_v<T>) {
    static_assert(sizeof(T) == sizeof(std::uint64_t));
    std::uint64_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    WriteLittleEndian(stream, bits);
  } else {
    const T image = qToLittleEndian(value);
    WriteBytes(stream, reinterpret_cast<const char*>(&image), sizeof image);
  }
}

// The same image appended to bytes built in memory.
template <class T>
void AppendLittleEndian(QByteArray& bytes, T value) {
  static_assert(std::is_arithmetic_v<T>);
  if constexpr (std::is_floating_point_v<T>) {
    static_assert(sizeof(T) == sizeof(std::uint64_t));
    std::uint64_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    AppendLittleEndian(bytes, bits);
  } else {
    const T image = qToLittleEndian(value);
    bytes.append(reinterpret_cast<const char*>(&image), sizeof image);
  }
}

// The same image put at `out`, which has room for it; returns where it ends.
template <class T>
char* PutLittleEndian(char* out, T value) {
  static_assert(std::is_arithmetic_v<T>);
  if constexpr (std::is_floating_point_v<T>) {
    static_assert(sizeof(T) == sizeof(std::uint64_t));
    std::uint64_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    return PutLittleEndian(out, bits);
  } else {
    const T image = qToLittleEndian(value);
    std::memcpy(out, &image, sizeof image);
    return out + sizeof image;
  }
}

template <class T>
T ReadLittleEndian(QIODevice* stream) {
  static_assert(std::is_arithmetic_v<T>);
  if constexpr (std::is_floating_point_v<T>) {
    static_assert(sizeof(T) == sizeof(std::uint64_t));
    const std::uint64_t bits = ReadLittleEndian<std::uint64_t>(stream);
    T value;
    std::memcpy(&value, &bits, sizeof value);
    return value;
  } else {
    T image;
    ReadBytes(stream, reinterpret_cast<char*>(&image), sizeof image);
    return qFromLittleEndian(image);
  }
}

}  // namespace StreamIO
