#pragma once
// TCompactBytes: the bytes of a text property's value in 16 bytes.
//
// A business object exists for every stored record, and most of its texts are
// short (document numbers, tax ids, postal codes, towns), so a value of up to
// 15 bytes lives inside the holder and needs no heap block at all; a longer
// one lives in one heap block of exactly its size. The bytes are always
// followed by a zero byte, so zero-terminated conversions may read them in
// place.
//
// Layout of the 16 bytes: a value held inside keeps its bytes from the start
// and 15 minus its size in the last byte (so a 15-byte value ends with the
// zero byte); a value on the heap keeps the block's address, its size as an
// unsigned 32-bit number and the mark 0x80 in the last byte.
//
// Not copyable: its holders (properties) are not either; values move between
// holders with Assign. Throws std::length_error for a value of 4 GiB or more
// and std::bad_alloc when the heap block cannot be made.
#include <QByteArray>
#include <QByteArrayView>

#include <cstddef>
#include <cstdint>

class TCompactBytes {
public:
  static constexpr std::size_t InlineCapacity = 15;

  TCompactBytes() noexcept;
  explicit TCompactBytes(QByteArrayView bytes);
  TCompactBytes(const TCompactBytes&) = delete;
  TCompactBytes& operator=(const TCompactBytes&) = delete;
  ~TCompactBytes();

  const char* Data() const;
  std::size_t Size() const;
  bool IsEmpty() const { return Size() == 0; }
  QByteArrayView View() const { return QByteArrayView(Data(), static_cast<qsizetype>(Size())); }
  QByteArray ToByteArray() const { return QByteArray(Data(), static_cast<qsizetype>(Size())); }

  // Replaces the value; the bytes may lie inside this value.
  void Assign(QByteArrayView bytes);
  // Makes room for a value of `size` bytes and returns where to put them; the
  // terminating zero is already in place.
  char* Reset(std::size_t size);
  void Clear() { Reset(0); }

private:
  static constexpr unsigned char HeapMark = 0x80;

  bool OnHeap() const { return FRaw[InlineCapacity] == HeapMark; }
  char* HeapBlock() const;
  // Where a value of `size` bytes goes: inside, or a new heap block.
  char* Allocate(std::size_t size);
  // Terminates the value placed at `target` and records where it lies.
  void Seal(char* target, std::size_t size);
  void Release();

  alignas(8) unsigned char FRaw[InlineCapacity + 1];
};
