#include "xsd/XsdLines.h"

#include <algorithm>

namespace {
constexpr qsizetype FileChunk = 1 << 20;
}

void TXsdLines::AddLine(QByteArrayView line)
{
  FStarts.push_back(FText.size());
  // The text grows here, by half again, rather than in the appends: reserve
  // extends a large block where it lies, while an append that outgrows the
  // block moves the whole text (tens of megabytes for a large register) to
  // a new one.
  const qsizetype needed = FText.size() + line.size() + 2;
  if (needed > FText.capacity()) FText.reserve(std::max(needed, FText.capacity() + FText.capacity() / 2));
  FText.append(line);
  FText.append("\r\n", 2);
}

QByteArray TXsdLines::Line(qsizetype index) const
{
  const qsizetype start = FStarts[index];
  const qsizetype end = index + 1 < FStarts.size() ? FStarts[index + 1] : FText.size();
  return FText.mid(start, end - start - 2);
}

QList<QByteArray> TXsdLines::Lines() const
{
  QList<QByteArray> lines;
  lines.reserve(Count());
  for (qsizetype i = 0; i < Count(); ++i)
    lines.append(Line(i));
  return lines;
}

void TXsdLines::Clear()
{
  FText.clear();
  FStarts.clear();
}

void TXsdLines::SaveToFile(const QString& path) const
{
  Platform::TAtomicFile::WriteAll(path, FText, Platform::TAtomicFile::TTarget::UserChosen);
}

TXsdFileLineSink::TXsdFileLineSink(const QString& path) : FFile(path, Platform::TAtomicFile::TTarget::UserChosen)
{
  FBuffer.reserve(size_t(FileChunk) + 4096);
}

void TXsdFileLineSink::AddLine(QByteArrayView line)
{
  FBuffer.append(line.data(), size_t(line.size()));
  FBuffer.append("\r\n", 2);
  if (qsizetype(FBuffer.size()) >= FileChunk) {
    FFile.Write(FBuffer.data(), qint64(FBuffer.size()));
    FBuffer.clear(); // keeps the capacity for the next chunk
  }
}

void TXsdFileLineSink::Commit()
{
  if (!FBuffer.empty()) {
    FFile.Write(FBuffer.data(), qint64(FBuffer.size()));
    FBuffer.clear();
  }
  FFile.Commit();
}
