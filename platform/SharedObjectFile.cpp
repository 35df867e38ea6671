/*
 * Reads an ELF library's file header and program header table and compares the ranges they name
 * with the file's size; nothing is mapped. Each step relies on the one before: the identification
 * bytes confirm the layout the header was read with, and the header then locates the table whose
 * segments are checked.
 */
#include "platform/SharedObjectFile.h"

#include <QFile>
#include <QSysInfo>

#include <elf.h>

#include <cstring>
#include <type_traits>
#include <vector>

namespace Platform {

namespace {

constexpr bool Is64Bit = sizeof(void*) == 8;
using TFileHeader = std::conditional_t<Is64Bit, Elf64_Ehdr, Elf32_Ehdr>;
using TSegmentHeader = std::conditional_t<Is64Bit, Elf64_Phdr, Elf32_Phdr>;
constexpr unsigned char OwnClass = Is64Bit ? ELFCLASS64 : ELFCLASS32;
constexpr unsigned char OwnByteOrder = QSysInfo::ByteOrder == QSysInfo::LittleEndian ? ELFDATA2LSB : ELFDATA2MSB;

// Whether `length` bytes from `offset` lie within a file of `size` bytes
// (without overflow whatever the values).
bool WithinFile(quint64 offset, quint64 length, quint64 size)
{
  // The first test keeps the subtraction from wrapping. With size 100, offset 90 and length 20,
  // only 10 bytes are left, so the answer is false.
  return offset <= size && length <= size - offset;
}

} // namespace

bool IsWholeSharedObject(const QString& path)
{
  QFile file(path);
  if (path.isEmpty() || !file.open(QIODevice::ReadOnly)) return false;
  const auto size = static_cast<quint64>(file.size());
  TFileHeader header{};
  if (file.read(reinterpret_cast<char*>(&header), sizeof header) != static_cast<qint64>(sizeof header)) return false;
  if (std::memcmp(header.e_ident, ELFMAG, SELFMAG) != 0 || header.e_ident[EI_CLASS] != OwnClass ||
      header.e_ident[EI_DATA] != OwnByteOrder || header.e_ident[EI_VERSION] != EV_CURRENT)
    return false;
  // The table is read straight into an array, so its entry size must equal the structure's.
  // PN_XNUM means the real count is stored elsewhere; such a file is refused.
  if (header.e_type != ET_DYN || header.e_phentsize != sizeof(TSegmentHeader) || header.e_phnum == 0 ||
      header.e_phnum == PN_XNUM)
    return false;
  const quint64 tableSize = quint64{header.e_phnum} * sizeof(TSegmentHeader);
  if (!WithinFile(header.e_phoff, tableSize, size)) return false;
  std::vector<TSegmentHeader> segments(header.e_phnum);
  if (!file.seek(static_cast<qint64>(header.e_phoff)) ||
      file.read(reinterpret_cast<char*>(segments.data()), static_cast<qint64>(tableSize)) !=
          static_cast<qint64>(tableSize))
    return false;
  // A segment without file bytes takes nothing from the file, so its offset is not checked.
  for (const TSegmentHeader& segment : segments)
    if (segment.p_filesz != 0 && !WithinFile(segment.p_offset, segment.p_filesz, size)) return false;
  return true;
}

} // namespace Platform
