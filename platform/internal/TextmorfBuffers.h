#pragma once
// Output conventions shared by the Textmorf entry points (see
// platform/Textmorf.h): a result goes either into the caller's buffer, cut to
// fit without splitting a character, or into a block the module allocates
// with malloc, released by Textmorf_FreeMemory (free).
#include <QByteArray>
#include <QString>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <functional>

namespace TextmorfInternal {

// How many of the first `size` units may be kept when only `room` fit,
// without ending inside a character.
inline std::size_t FitUtf16(const char16_t* data, std::size_t size, std::size_t room)
{
  if (size <= room)
    return size;
  std::size_t n = room;
  if (n > 0 && data[n - 1] >= 0xD800 && data[n - 1] <= 0xDBFF)
    --n;
  return n;
}

inline std::size_t FitUtf8(const char* data, std::size_t size, std::size_t room)
{
  if (size <= room)
    return size;
  std::size_t n = room;
  // Back up over continuation bytes to the start of the cut character.
  while (n > 0 && (static_cast<unsigned char>(data[n]) & 0xC0) == 0x80)
    --n;
  return n;
}

inline std::size_t FitBytes(const char*, std::size_t size, std::size_t room)
{
  return size <= room ? size : room;
}

// Writes `size` units and a terminating zero. Caller's buffer when *out is
// set (at most `outSize` units), else a new block. True when all of it fitted.
template <class TChar, class TFit>
bool Deliver(const TChar* data, std::size_t size, TChar** out, unsigned outSize, TFit fit)
{
  if (out == nullptr)
    return false;
  if (*out == nullptr) {
    auto* block = static_cast<TChar*>(std::malloc((size + 1) * sizeof(TChar)));
    if (block == nullptr)
      return false;
    if (size > 0)
      std::memcpy(block, data, size * sizeof(TChar));
    block[size] = TChar(0);
    *out = block;
    return true;
  }
  if (outSize == 0)
    return false; // no room even for the terminating zero
  const std::size_t kept = fit(data, size, std::size_t(outSize) - 1);
  if (kept > 0)
    std::memcpy(*out, data, kept * sizeof(TChar));
  (*out)[kept] = TChar(0);
  return kept == size;
}

inline bool DeliverText(const QString& text, char16_t** out, unsigned outSize)
{
  return Deliver(reinterpret_cast<const char16_t*>(text.utf16()), std::size_t(text.size()), out, outSize,
                 FitUtf16);
}

inline bool DeliverUtf8(const QByteArray& bytes, char** out, unsigned outSize)
{
  return Deliver(bytes.constData(), std::size_t(bytes.size()), out, outSize, FitUtf8);
}

inline bool DeliverBytes(const QByteArray& bytes, char** out, unsigned outSize)
{
  return Deliver(bytes.constData(), std::size_t(bytes.size()), out, outSize, FitBytes);
}

// A module-allocated zero-terminated UTF-16 copy of the text.
inline char16_t* NewText(const QString& text)
{
  char16_t* block = nullptr;
  DeliverText(text, &block, 0);
  return block;
}

// Character-set conversions of TextmorfCharsets.cpp.
bool IsUtf8Code(std::uint8_t code);
QString DecodeCharset(const char* bytes, std::size_t size, std::uint8_t code);
QByteArray EncodeCharset(const char16_t* text, std::size_t size, std::uint8_t code, bool& exact);
// Opens both directions of every character set that has a converter of its
// own, asking `probe` (when set) about each iconv name first. False when one
// is missing; the ones opened stay open.
bool OpenAllConverters(const std::function<bool(const char*)>& probe);
void CloseAllConverters();

} // namespace TextmorfInternal
