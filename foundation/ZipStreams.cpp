/*
 * Packs and unpacks streams by taking the whole content as bytes, passing it to the platform's zip
 * functions and putting the result back through ReplaceContent. The result is complete before the
 * target is touched, so a throw on the way leaves the target as it was, even when source and
 * target are the same stream.
 */
#include "foundation/ZipStreams.h"

#include "foundation/Clock.h"
#include "foundation/DateTimeText.h"
#include "foundation/StrUtils.h"
#include "platform/AnsiCodePage.h"

#include <QBuffer>

namespace {

const unsigned char ZipSignature[4] = {0x50, 0x4B, 0x03, 0x04};

// The whole content of the stream from its start; a memory stream's bytes are
// shared, not copied.
QByteArray WholeContent(QIODevice* stream) {
  if (auto* buffer = qobject_cast<QBuffer*>(stream)) {
    return buffer->data();
  }
  stream->seek(0);
  return stream->readAll();
}

void ReplaceContent(QBuffer* stream, QByteArray bytes, bool atEnd) {
  // QBuffer ignores setData while it is open, so an open buffer gets its byte array replaced
  // directly and is then repositioned, because the old position may lie beyond the new end.
  if (!stream->isOpen()) {
    stream->setData(bytes);
    return;
  }
  stream->buffer() = std::move(bytes);
  stream->seek(atEnd ? stream->size() : 0);
}

// The entry's name: the MD5 of the moment as text.
QByteArray EntryNameOf(TDateTime moment) { return MD5Hex(Platform::UnicodeToAnsi(DateTimeToStr(moment))).toLatin1(); }

QByteArray Pack(const QByteArray& content) {
  // One reading of the clock serves both the entry's name and its time, so the two cannot
  // disagree.
  const TDateTime now = Now();
  return Platform::ZipSingleEntry(content, EntryNameOf(now), DateTimeToQDateTime(now));
}

}  // namespace

bool IsZipStream(QIODevice* stream) {
  const qint64 position = stream->pos();
  bool zip = false;
  if (stream->size() >= 4 && stream->seek(0)) {
    zip = true;
    for (const unsigned char expected : ZipSignature) {
      char byte = 0;
      if (!stream->getChar(&byte) || static_cast<unsigned char>(byte) != expected) {
        zip = false;
        break;
      }
    }
  }
  stream->seek(position);
  return zip;
}

void ZipStream(QIODevice* source, QBuffer* archive) { ReplaceContent(archive, Pack(WholeContent(source)), true); }

void ZipStreamInPlace(QBuffer* stream) { ReplaceContent(stream, Pack(stream->data()), true); }

void ZipPartsTo(Platform::TDeflatedParts parts, const Platform::TZipSink& sink) {
  const TDateTime now = Now();
  Platform::WriteZipSingleEntry(parts, EntryNameOf(now), DateTimeToQDateTime(now), sink);
}

void UnzipStream(QIODevice* archive, QBuffer* output, qint64 maxSize) {
  ReplaceContent(output, Platform::UnzipFirstEntry(WholeContent(archive), maxSize), false);
}

void UnzipStreamInPlace(QBuffer* stream, qint64 maxSize) {
  ReplaceContent(stream, Platform::UnzipFirstEntry(stream->data(), maxSize), false);
}
