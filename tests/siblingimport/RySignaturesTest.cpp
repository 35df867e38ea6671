#include "siblingimport/RySignatures.h"

#include "datacore/DataObjectFactory.h"
#include "ledger/ZkDataObjectFactory.h"
#include "siblingimport/RyDataObjectFactory.h"
#include "siblingimport/model/RyProducts.h"
#include "tests/siblingimport/SiblingTestSupport.h"

#include <QBuffer>
#include <QByteArray>
#include <QSet>

#include <gtest/gtest.h>

namespace {

using namespace Rydataspace;

TEST(RySignatures, OnlyTheDataFormatSignaturesAreKnown) {
  const struct {
    const char* Text;
    bool Known;
  } cases[] = {
      {"RY344KRV19", true},      {"RY190KRV10", true},  {"RY1910KR11", true},  {"RY194KRV12", true},
      {"RY344KRV19_BCK", false}, {"MQ142KRV19", false}, {"ry344krv19", false}, {"ZK630KRV19", false},
      {"RY344KRV19 ", false},    {"", false},           {"TMP", false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(IsKnownRySignature(c.Text), c.Known) << c.Text;
    EXPECT_EQ(RyDataObjectFactory().IsKnownSignature(c.Text), c.Known) << c.Text;
  }
}

TEST(RySignatures, StampsCompareByOrdinalNotByListOrder) {
  const struct {
    const char* Stamp;
    const char* Data;
    bool Present;
  } cases[] = {
      // Two pairs share an ordinal.
      {"RY240KRV12", "RY194KRV12", true},
      {"RY194KRV12", "RY240KRV12", true},
      {"RY250KRV13", "RY195KRV13", true},
      // Listed before it but ordered after it (7 against 11).
      {"RY200KRV12", "RY194KRV12", true},
      {"RY194KRV12", "RY200KRV12", false},
      {"RY343KRV19", "RY344KRV19", true},
      {"RY344KRV19", "RY343KRV19", false},
      // Never stored.
      {"TMP", "", false},
      {"TMP", "RY344KRV19", false},
      // Data of no stated version holds everything else.
      {"RY344KRV19", "", true},
      // An empty or unlisted stamp is always present, a listed one never in
      // data of an unlisted version.
      {"", "RY190KRV10", true},
      {"MQ140KRV17", "RY190KRV10", true},
      {"RY190KRV10", "ZK630KRV19", false},
      {"RY190KRV10", "RY190KRV10", true},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(IsRySignatureNotOlder(c.Stamp, c.Data), c.Present) << c.Stamp << " in " << c.Data;
    EXPECT_EQ(RyDataObjectFactory().IsSignatureNotOlder(c.Stamp, c.Data), c.Present) << c.Stamp << " in " << c.Data;
  }
}

TEST(RySignatures, ListsHoldDistinctTextsOfTheirShape) {
  QSet<QByteArray> texts;
  unsigned highest = 0;
  for (const TRySignature& signature : RyDataSignatures) {
    EXPECT_EQ(QByteArray(signature.Text).size(), 10) << signature.Text;
    texts.insert(signature.Text);
    highest = std::max(highest, signature.Ordinal);
  }
  EXPECT_EQ(texts.size(), 25);
  EXPECT_EQ(highest, 23u);
  EXPECT_EQ(RySignatureOrdinal(RyCurrentDataSignature), 23u);
  EXPECT_STREQ(RyArchiveSignatures.back(), RyCurrentArchiveSignature);
  for (const char* archive : RyArchiveSignatures) {
    EXPECT_EQ(QByteArray(archive).size(), 14) << archive;
  }
  EXPECT_EQ(MqDataSignatures.size(), 7u);
}

// A product's record holds only the properties its format had: read under an
// old sibling signature, later properties keep their defaults and consume
// nothing. The rule is the sibling's only while its factory is the default.
TEST(RySignatures, StreamReadingFollowsTheSiblingRuleOnlyInsideTheScope) {
  SiblingTest::UseStartUpFactories();
  const QByteArray oldFormat = "RY190KRV11";
  TProduct written(nullptr, 0, true);
  written.Name = QStringLiteral("Śruba M6");
  written.PriceDecimals = 3;
  written.Code = QStringLiteral("S-6");
  written.Property478 = false;
  QByteArray record;
  for (int i = 0; i < written.GetPropertyCount(); ++i) {
    const TObjectProperty* property = written.GetProperty(i);
    if (IsRySignatureNotOlder(property->GetVersion(), oldFormat)) {
      property->AppendTo(record);
    }
  }
  {
    TRyFactoryScope scope;
    TProduct read(nullptr, 0, true);
    QBuffer stream(&record);
    stream.open(QIODevice::ReadOnly);
    read.ReadPropertiesFromStream(&stream, oldFormat);
    EXPECT_TRUE(stream.atEnd());
    EXPECT_EQ(read.Name.AsString(), QStringLiteral("Śruba M6"));
    EXPECT_EQ(static_cast<int>(read.PriceDecimals), 0);
    EXPECT_TRUE(read.Code.IsEmpty());
    EXPECT_TRUE(read.Property478);
    EXPECT_TRUE(ColumnExistsInVersion("RY240KRV12", "RY194KRV12"));
  }
  // The ledger's rule again: a sibling stamp is unknown to it (order 0), so
  // it is present in any data.
  EXPECT_EQ(DataObjectFactoryRegistry().GetDefault(), &Zkdataspace::ZkDataObjectFactory());
  EXPECT_TRUE(ColumnExistsInVersion("RY344KRV19", "RY190KRV10"));
}

}  // namespace
