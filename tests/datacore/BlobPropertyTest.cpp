// The blob kind: its content through Base64, other streams and files.
#include "datacore/BlobProperty.h"

#include "platform/Exception.h"
#include "tests/datacore/TestObjects.h"

#include <QBuffer>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

class BlobPropertyTest : public testing::Test {
protected:
  void SetUp() override {
    InstallTestObjectFactory();
    // The text form is hexadecimal, two digits to a byte, so this sets the three bytes 00, FF and
    // 10.
    Blob.SetAsString(QStringLiteral("00FF10"));
  }
  TBlobProperty Blob{nullptr, nullptr, 901};
};

TEST_F(BlobPropertyTest, Base64BothWays) {
  // The bytes 00 FF 10 split into the six-bit values 0, 15, 60 and 16, which are A, P, 8 and Q,
  // with no padding.
  EXPECT_EQ(Blob.AsBase64(), QByteArray("AP8Q"));
  Blob.SetFromBase64("SGVsbG8=");
  EXPECT_EQ(Blob.GetSize(), 5);
  EXPECT_EQ(Blob.AsString(), QStringLiteral("48656C6C6F"));
  // Text that does not decode empties the blob; the five bytes set before are not kept.
  Blob.SetFromBase64("not base64!");
  EXPECT_EQ(Blob.GetSize(), 0);
  EXPECT_EQ(Blob.AsBase64(), QByteArray());
}

TEST_F(BlobPropertyTest, StreamsTakeTheWholeContent) {
  QByteArray out("xy");
  QBuffer target(&out);
  target.open(QIODevice::WriteOnly | QIODevice::Append);
  Blob.SaveToStream(&target);
  // The explicit length is needed because the expected bytes contain a zero, where a plain literal
  // would end after "xy".
  EXPECT_EQ(out, QByteArray("xy\x00\xFF\x10", 5));

  // Loading takes the source from its start, wherever it stands.
  QByteArray in("abc");
  QBuffer source(&in);
  source.open(QIODevice::ReadOnly);
  // Only "c" is left to read from here, so a load from the current position would give 63 alone.
  source.seek(2);
  Blob.LoadFromStream(&source);
  EXPECT_EQ(Blob.AsString(), QStringLiteral("616263"));
}

TEST_F(BlobPropertyTest, FilesRoundTrip) {
  QTemporaryDir folder;
  ASSERT_TRUE(folder.isValid());
  const QByteArray name = QFile::encodeName(folder.filePath(QStringLiteral("blob.bin")));
  Blob.SaveToFile(name);
  TBlobProperty loaded(nullptr, nullptr, 901);
  loaded.LoadFromFile(name);
  EXPECT_EQ(loaded.AsString(), QStringLiteral("00FF10"));
  EXPECT_THROW(loaded.LoadFromFile(name + ".missing"), EFileError);
  EXPECT_EQ(loaded.AsString(), QStringLiteral("00FF10")) << "a failed load keeps the content";
  // Saving does not create missing folders; it throws.
  EXPECT_THROW(Blob.SaveToFile(QFile::encodeName(folder.filePath(QStringLiteral("no/such/blob.bin")))), EFileError);
}

}  // namespace
