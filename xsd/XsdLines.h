#pragma once
// Where a schema document writes its lines: 8-bit UTF-8 texts without line
// terminators of their own, in document order. TXsdLines keeps them in memory
// (preview, tests); TXsdFileLineSink streams them into a file, so that a large
// document is saved without a second copy of its text. Both files end every
// line with CR LF and carry no byte-order mark; both write through
// Platform::TAtomicFile (whole or not at all, EFileError on failure).
#include "platform/AtomicFile.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <QString>
#include <string>

class TXsdLineSink {
public:
  virtual ~TXsdLineSink() = default;
  virtual void AddLine(QByteArrayView line) = 0;
};

class TXsdLines : public TXsdLineSink {
public:
  void AddLine(QByteArrayView line) override;

  qsizetype Count() const { return FStarts.size(); }
  // Line `index` (from 0, within range) without its terminator.
  QByteArray Line(qsizetype index) const;
  QList<QByteArray> Lines() const;
  // Every line followed by CR LF: the content of the saved file.
  const QByteArray& Text() const { return FText; }
  // Where each line begins in Text(), in line order.
  const QList<qsizetype>& Starts() const { return FStarts; }
  void Clear();

  void SaveToFile(const QString& path) const;

private:
  QByteArray FText;
  // Shared with the copies handed out, as the text is.
  QList<qsizetype> FStarts;
};

class TXsdFileLineSink : public TXsdLineSink {
public:
  explicit TXsdFileLineSink(const QString& path);
  void AddLine(QByteArrayView line) override;
  // Writes what is buffered and makes the new file the target's content. A
  // sink dropped without Commit leaves the target as it was.
  void Commit();

private:
  Platform::TAtomicFile FFile;
  // Lines gathered up to a chunk (a std::string: its append is an inline copy).
  std::string FBuffer;
};
