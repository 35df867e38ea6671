/*
 * Keeps short values inside the object and longer ones in a heap block, choosing anew whenever a
 * value is set. Assign and Reset both let Allocate pick the place and Seal record it. The last
 * byte of FRaw tells the two forms apart, so it decides how the other bytes are read.
 */
#include "datacore/CompactBytes.h"

#include <cstring>
#include <limits>
#include <stdexcept>

namespace {

constexpr std::size_t SizeOffset = sizeof(char*);

}  // namespace

TCompactBytes::TCompactBytes() noexcept : FRaw{} { FRaw[InlineCapacity] = InlineCapacity; }

TCompactBytes::TCompactBytes(QByteArrayView bytes) : TCompactBytes() { Assign(bytes); }

TCompactBytes::~TCompactBytes() { Release(); }

const char* TCompactBytes::Data() const {
  return OnHeap() ? HeapBlock() : reinterpret_cast<const char*>(FRaw);
}

std::size_t TCompactBytes::Size() const {
  if (!OnHeap()) {
    return InlineCapacity - FRaw[InlineCapacity];
  }
  std::uint32_t size;
  std::memcpy(&size, FRaw + SizeOffset, sizeof size);
  return size;
}

// The old address must be saved now, because copying a short value or sealing overwrites FRaw.
void TCompactBytes::Assign(QByteArrayView bytes) {
  // A heap block that holds the source is released only after the copy.
  char* previous = OnHeap() ? HeapBlock() : nullptr;
  const std::size_t size = static_cast<std::size_t>(bytes.size());
  char* target = Allocate(size);
  // An empty view may have no data at all: memmove must not see its null.
  if (size != 0) {
    std::memmove(target, bytes.data(), size);
  }
  Seal(target, size);
  delete[] previous;
}

char* TCompactBytes::Reset(std::size_t size) {
  // Allocating before releasing keeps the old value intact if allocation throws. The caller must
  // then fill all the bytes.
  char* target = Allocate(size);
  Release();
  Seal(target, size);
  return target;
}

char* TCompactBytes::Allocate(std::size_t size) {
  if (size <= InlineCapacity) {
    return reinterpret_cast<char*>(FRaw);
  }
  if (size > std::numeric_limits<std::uint32_t>::max()) {
    throw std::length_error("text value too long");
  }
  return new char[size + 1];
}

void TCompactBytes::Seal(char* target, std::size_t size) {
  // For 15 inline bytes this zero lands in the last byte, where 15 - 15 = 0 is stored as well; 5
  // bytes store 10.
  target[size] = 0;
  if (target == reinterpret_cast<char*>(FRaw)) {
    FRaw[InlineCapacity] = static_cast<unsigned char>(InlineCapacity - size);
    return;
  }
  const std::uint32_t size32 = static_cast<std::uint32_t>(size);
  std::memcpy(FRaw, &target, sizeof target);
  std::memcpy(FRaw + SizeOffset, &size32, sizeof size32);
  FRaw[InlineCapacity] = HeapMark;
}

char* TCompactBytes::HeapBlock() const {
  char* block;
  std::memcpy(&block, FRaw, sizeof block);
  return block;
}

void TCompactBytes::Release() {
  if (OnHeap()) {
    delete[] HeapBlock();
    // This leaves a valid empty value, not a dangling address.
    FRaw[0] = 0;
    FRaw[InlineCapacity] = InlineCapacity;
  }
}
