#pragma once
// Byte-level reading and writing of the data file's frame (archive header and
// block headers): little-endian numbers and fixed-length signatures. Every
// read checks the bytes left first and raises ECorruptedStorage on a short
// stream. Used by this folder only.
#include <QByteArray>

#include <cstdint>

class QIODevice;

namespace Dbstorage {

inline constexpr int ArchiveSignatureLength = 14;
inline constexpr int DataSignatureLength = 10;

void WriteBytes(QIODevice* stream, const QByteArray& bytes);
void WriteUInt32(QIODevice* stream, std::uint32_t value);
void WriteDouble(QIODevice* stream, double value);

QByteArray ReadExactly(QIODevice* stream, qint64 size);
std::uint32_t ReadUInt32(QIODevice* stream);
double ReadDouble(QIODevice* stream);

}  // namespace Dbstorage
