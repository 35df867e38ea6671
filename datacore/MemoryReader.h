#pragma once
// TMemoryReader: a read-only device over bytes held in memory, for a whole
// data file read at once.
//
// StreamIO's readers take its bytes directly, without the device machinery a
// read otherwise passes through (a few hundred thousand objects of a dozen
// properties each make millions of small reads). To every other caller it is
// an ordinary random-access device, opened unbuffered at position 0; its own
// reads, seeks and the direct path share one position.
#include <QByteArray>
#include <QIODevice>

#include <cstring>

namespace StreamIO {

class TMemoryReader final : public QIODevice {
public:
  explicit TMemoryReader(QByteArray data);

  bool isSequential() const override { return false; }
  qint64 size() const override { return FData.size(); }
  qint64 pos() const override { return FPos; }
  bool seek(qint64 position) override;
  bool atEnd() const override { return FPos >= FData.size(); }
  // The whole content read from.
  const QByteArray& Data() const { return FData; }
  qint64 bytesAvailable() const override { return FData.size() - FPos; }

  // Copies exactly `size` bytes and moves past them; false, reading nothing,
  // when fewer are left.
  bool Take(char* data, qint64 size) {
    if (size > FData.size() - FPos) {
      return false;
    }
    std::memcpy(data, FData.constData() + FPos, static_cast<std::size_t>(size));
    FPos += size;
    return true;
  }

protected:
  qint64 readData(char* data, qint64 maxSize) override;
  qint64 writeData(const char* data, qint64 maxSize) override;

private:
  const QByteArray FData;
  qint64 FPos = 0;
};

}  // namespace StreamIO
