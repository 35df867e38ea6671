// The data file: a 22-byte archive header (the archive signature and the save
// time) and one block per container with a file name, in registration order,
// optionally packed as a single-entry zip archive. A save writes everything;
// a load reads into fresh copies of the containers and puts them in place
// only when every block was read, so a failed load changes nothing.
#include "storage/DBStorageCore.h"

#include "datacore/BasicDataObject.h"
#include "datacore/MemoryReader.h"
#include "datacore/StreamIO.h"
#include "datacore/VersionAnswers.h"
#include "foundation/Clock.h"
#include "foundation/ZipStreams.h"
#include "platform/AtomicFile.h"
#include "platform/BoundedFile.h"
#include "platform/LargePages.h"
#include "storage/StorageErrors.h"
#include "storage/internal/StoredObjects.h"

#include <QBuffer>
#include <QFile>

#include <cerrno>

namespace Dbstorage {

namespace {

constexpr qint64 ArchiveHeaderSize = TDBStorageCore::ArchiveSignatureLength + 8;

// Replaces the content of a memory stream, open or not; position 0.
void ReplaceContent(QBuffer* stream, QByteArray data) {
  if (stream->isOpen()) {
    stream->buffer() = std::move(data);
    stream->seek(0);
  } else {
    stream->setData(data);
  }
}

// A file's bytes as a store stream: a zip archive is unpacked first. A
// damaged archive is a damaged data file.
QByteArray Unpacked(QByteArray data) {
  QBuffer stream(&data);
  stream.open(QIODevice::ReadWrite);
  if (IsZipStream(&stream)) {
    try {
      UnzipStreamInPlace(&stream);
    } catch (const Platform::EZipError&) {
      throw ECorruptedStorage();
    }
  }
  stream.close();
  return data;
}

// A file whose signatures have other lengths could never be read back: it is
// refused rather than written, so the data is not lost on the next start.
void RequireSignatures(const QByteArray& archiveSignature, const QByteArray& dataSignature) {
  if (archiveSignature.size() != TDBStorageCore::ArchiveSignatureLength ||
      dataSignature.size() != TDBStorageCore::DataSignatureLength) {
    throw EFileError(QStringLiteral("The store's signatures are not set."));
  }
}

// The whole file in one buffer. A data file runs to tens of megabytes: its
// buffer is advised to large pages before it is filled, so that filling it
// enters the kernel once for every 2 MiB rather than for every 4 KiB page.
QByteArray ReadWholeFile(const QString& fileName) {
  // Failures carry the system's reason (errno), for the user's own text of it.
  QFile file(fileName);
  errno = 0;
  if (!file.open(QIODevice::ReadOnly)) {
    throw FileReadFailure(QStringLiteral("Cannot open %1").arg(fileName), fileName, errno);
  }
  QByteArray data;
  int readError = 0;
  const qint64 size = file.size();
  if (size > 0) {
    data.resize(size);
    Platform::AdviseLargePages(data.data(), static_cast<std::size_t>(size));
    qint64 read = 0;
    while (read < size) {
      errno = 0;
      const qint64 piece = file.read(data.data() + read, size - read);
      if (piece <= 0) {
        if (piece < 0) readError = errno;
        break;
      }
      read += piece;
    }
    data.resize(read);
  }
  // Whatever the file grew by while it was read.
  if (file.error() == QFileDevice::NoError) {
    errno = 0;
    data += file.readAll();
    if (file.error() != QFileDevice::NoError) readError = errno;
  }
  if (file.error() != QFileDevice::NoError) {
    throw FileReadFailure(QStringLiteral("Cannot read %1").arg(fileName), fileName, readError);
  }
  return data;
}

}  // namespace

void TDBStorageCore::WriteHeader(QIODevice* stream) {
  StreamIO::WriteBytes(stream, FArchiveSignature.constData(), FArchiveSignature.size());
  StreamIO::WriteLittleEndian<double>(stream, Now());
}

void TDBStorageCore::WriteContainers(QIODevice* stream) {
  for (int i = 0; i < FContainers.Count(); ++i) {
    const TGlobalContainer* container = FContainers.At(i);
    if (!container->GetFileName().isEmpty()) {
      container->WriteBlock(stream);
    }
  }
}

std::vector<QByteArrayView> TDBStorageCore::ContentPieces(QByteArray& heads) {
  RequireSignatures(FArchiveSignature, FDataSignature);
  // Every head is made before any piece points into them, so that no piece
  // is left pointing into a buffer that moved.
  std::vector<const TGlobalContainer*> saved;
  std::vector<qsizetype> headEnds;
  {
    QBuffer buffer(&heads);
    buffer.open(QIODevice::WriteOnly);
    WriteHeader(&buffer);
    headEnds.push_back(buffer.pos());
    for (int i = 0; i < FContainers.Count(); ++i) {
      const TGlobalContainer* container = FContainers.At(i);
      if (!container->GetFileName().isEmpty()) {
        container->WriteBlockHeader(&buffer);
        headEnds.push_back(buffer.pos());
        saved.push_back(container);
      }
    }
  }
  std::vector<QByteArrayView> pieces;
  pieces.reserve(2 * saved.size() + 1);
  pieces.push_back(QByteArrayView(heads).first(headEnds[0]));
  for (std::size_t i = 0; i < saved.size(); ++i) {
    pieces.push_back(QByteArrayView(heads).sliced(headEnds[i], headEnds[i + 1] - headEnds[i]));
    pieces.push_back(saved[i]->GetRecords());
  }
  return pieces;
}

std::vector<const Platform::TDeflatedPart*> TDBStorageCore::DeflatedContent(
    std::vector<Platform::TDeflatedPart>& heads) {
  // The pieces alternate: the archive header, then each container's block
  // header and its records. A container's records are a part of their own,
  // deflated when the container keeps none for them; the heads between two
  // such parts (with the empty records among them) are joined and deflated
  // afresh as one part, so that a file's head packs as tightly as one pass
  // would pack it. Everything to deflate goes in one go.
  QByteArray headBytes;
  const std::vector<QByteArrayView> pieces = ContentPieces(headBytes);
  std::vector<const TGlobalContainer*> saved;
  for (int i = 0; i < FContainers.Count(); ++i) {
    if (!FContainers.At(i)->GetFileName().isEmpty()) {
      saved.push_back(FContainers.At(i));
    }
  }
  struct TPart {
    const TGlobalContainer* Container = nullptr;  // null: a run of heads
    const Platform::TDeflatedPart* Kept = nullptr;
    QByteArrayView Records;
    QByteArray Run;
    std::size_t Deflated = 0;  // its place among the deflated contents
  };
  std::vector<TPart> parts;
  for (std::size_t i = 0; i < pieces.size(); ++i) {
    const bool records = i % 2 == 0 && i > 0;
    if (records && !pieces[i].isEmpty()) {
      TPart part;
      part.Container = saved[i / 2 - 1];
      part.Kept = part.Container->GetPackedRecords();
      part.Records = pieces[i];
      parts.push_back(std::move(part));
    } else if (!pieces[i].isEmpty()) {
      if (parts.empty() || parts.back().Container != nullptr) {
        parts.emplace_back();
      }
      parts.back().Run.append(pieces[i]);
    }
  }
  std::vector<QByteArrayView> toDeflate;
  for (TPart& part : parts) {
    if (part.Kept == nullptr) {
      part.Deflated = toDeflate.size();
      toDeflate.push_back(part.Container != nullptr ? part.Records : QByteArrayView(part.Run));
    }
  }
  heads = Platform::DeflateParts(toDeflate);
  std::vector<const Platform::TDeflatedPart*> result;
  result.reserve(parts.size());
  for (TPart& part : parts) {
    if (part.Kept != nullptr) {
      result.push_back(part.Kept);
    } else if (part.Container != nullptr) {
      part.Container->KeepPackedRecords(std::move(heads[part.Deflated]));
      result.push_back(part.Container->GetPackedRecords());
    } else {
      result.push_back(&heads[part.Deflated]);
    }
  }
  return result;
}

void TDBStorageCore::SaveToStream(QBuffer* stream, bool zip) {
  QByteArray data;
  if (zip) {
    std::vector<Platform::TDeflatedPart> heads;
    ZipPartsTo(DeflatedContent(heads), [&data](QByteArrayView bytes) { data.append(bytes); });
  } else {
    QByteArray heads;
    const std::vector<QByteArrayView> pieces = ContentPieces(heads);
    qsizetype size = 0;
    for (const QByteArrayView piece : pieces) {
      size += piece.size();
    }
    data.reserve(size);
    for (const QByteArrayView piece : pieces) {
      data.append(piece);
    }
  }
  ReplaceContent(stream, std::move(data));
  if (zip && stream->isOpen()) {
    // Where the packing has always left it.
    stream->seek(stream->size());
  }
}

void TDBStorageCore::WriteContent(Platform::TAtomicFile& file, bool zip) {
  // The file is written from the pieces of the store's content as they
  // stand (the packed one from its deflated parts): no copy of the whole
  // store is made in memory.
  QByteArray heads;
  std::vector<Platform::TDeflatedPart> deflatedHeads;
  std::vector<QByteArrayView> pieces;
  std::vector<const Platform::TDeflatedPart*> parts;
  if (zip) {
    parts = DeflatedContent(deflatedHeads);
  } else {
    pieces = ContentPieces(heads);
  }
  const auto write = [&file](QByteArrayView bytes) { file.Write(bytes.data(), bytes.size()); };
  if (zip) {
    ZipPartsTo(parts, write);
  } else {
    for (const QByteArrayView piece : pieces) {
      write(piece);
    }
  }
}

void TDBStorageCore::SaveToFile(const QString& fileName, bool zip) {
  Platform::TAtomicFile file(fileName);
  WriteContent(file, zip);
  file.Commit();
}

QString TDBStorageCore::SaveToNewFile(const Platform::TAtomicFile::TNames& names, bool zip) {
  Platform::TAtomicFile file(names(1));
  WriteContent(file, zip);
  return file.CommitNew(names);
}

void TDBStorageCore::ReadArchiveInformation(QIODevice* stream, TArchiveInformation& information) {
  information = {};
  if (stream->size() < ArchiveHeaderSize || !stream->seek(0)) {
    throw ECorruptedStorage();
  }
  const QByteArray signature = StreamIO::ReadBlock(stream, ArchiveSignatureLength);
  if (!IsValidArchiveSignature(signature)) {
    if (IsLaterSignature(signature)) {
      throw ELaterFormat(signature);
    }
    throw ECorruptedStorage();
  }
  const double saveTime = StreamIO::ReadLittleEndian<double>(stream);
  // Every block of a file carries the format it was written in; a later
  // version's is told from the first one, before anything is read.
  QByteArray format;
  if (stream->size() >= ArchiveHeaderSize + DataSignatureLength) {
    format = StreamIO::ReadBlock(stream, DataSignatureLength);
    if (IsLaterSignature(format)) {
      throw ELaterFormat(format);
    }
    if (!stream->seek(ArchiveHeaderSize)) {
      throw ECorruptedStorage();
    }
  }
  information.Signature = signature;
  information.SaveTime = saveTime;
  information.DataSignature = format;
}

void TDBStorageCore::ReadFileArchiveInformation(const QString& fileName, TArchiveInformation& information) {
  QByteArray data = Unpacked(ReadWholeFile(fileName));
  QBuffer stream(&data);
  stream.open(QIODevice::ReadOnly);
  ReadArchiveInformation(&stream, information);
}

void TDBStorageCore::LoadFromStream(QIODevice* stream) {
  // An empty stream is no store: loading it as one would show an empty
  // company in place of the data that was lost.
  TArchiveInformation information;
  ReadArchiveInformation(stream, information);
  const TVersionAnswersScope keptAnswers;
  CommonContainer<TGlobalContainer> copies;
  CloneContainers(copies);
  std::vector<TRepeatedIds> repeated;
  for (int i = 0; i < copies.Count(); ++i) {
    TGlobalContainer* copy = copies.At(i);
    copy->ReadBlock(stream, information.Signature);
    AfterContainerLoaded(copy);
    if (!copy->GetRepeatedIds().empty()) {
      repeated.push_back({copy->GetTypeId(), copy->GetRepeatedIds()});
    }
  }
  FRepeatedIds = std::move(repeated);
  copies.SetOwnsObjects(false);
  ReplaceContainers(copies);
  AfterLoad(information);
}

void TDBStorageCore::LoadFromFile(const QString& fileName) { LoadUnpacked(Unpacked(ReadWholeFile(fileName))); }

void TDBStorageCore::LoadUnpacked(QByteArray data) {
  StreamIO::TMemoryReader stream(std::move(data));
  LoadFromStream(&stream);
}

void TDBStorageCore::CloneContainers(CommonContainer<TGlobalContainer>& list) {
  for (int i = 0; i < FContainers.Count(); ++i) {
    const TGlobalContainer* container = FContainers.At(i);
    if (container->GetFileName().isEmpty()) {
      continue;
    }
    auto* copy = new TGlobalContainer(this, container->GetTypeId(), container->GetStoredSince());
    list.Add(copy);
    copy->SetFileName(container->GetFileName());
    copy->SetDictionary(container->GetDictionaryFlag(), container->GetDictionaryType());
    copy->SetIndexColumns(container->GetIndexColumns());
    for (int j = 0; j < container->GetIndexCount(); ++j) {
      copy->AddIndex(container->GetIndexAt(j)->GetPropertyId());
    }
  }
}

void TDBStorageCore::ReplaceContainers(CommonContainer<TGlobalContainer>& list) {
  int next = 0;
  for (int i = 0; i < FContainers.Count() && next < list.Count(); ++i) {
    TGlobalContainer* old = FContainers.At(i);
    if (old->GetFileName().isEmpty()) {
      continue;
    }
    TGlobalContainer* copy = list.At(next++);
    CommonIterator<TGlobalContainer>(&FContainers, i).Set(copy);
    FTypeIndex.Set(copy->GetTypeId(), copy);
    delete old;
  }
}

}  // namespace Dbstorage
