// The check before saving: every value that will be written is checked as it
// stands, so values never set (an empty required text, a date left at the day
// the document was made) are reported before the file is saved.
#include "XsdTestSupport.h"

#include "foundation/Clock.h"

#include <gtest/gtest.h>

namespace {

struct TCheckedDocument : TTestStructure {
  TXsdElement* Name = nullptr;      // TeDZnakowy: 1 to 240 characters
  TXsdElement* Day = nullptr;       // TeDData
  TXsdElement* Number = nullptr;    // nonNegativeInteger narrowed to at least 1
  TXsdElement* Optional = nullptr;  // omitted, may be missing
  TXsdAttribute* Kind = nullptr;    // omitted, not required
  TXsdAttribute* Version = nullptr; // omitted, required

  TCheckedDocument()
  {
    Build = [this](TXsdDocument& root) {
      Name = new TXsdElement(&root, QStringLiteral("Name"), 129);
      Day = new TXsdElement(&root, QStringLiteral("Day"), 139);
      Number = new TXsdElement(&root, QStringLiteral("Number"), 7);
      Number->GetValue()->EditFacets().FMinValue.SetInt64(1);
      Optional = new TXsdElement(&root, QStringLiteral("Optional"), 129);
      Optional->FMinOccurs = 0;
      Optional->FOmitted = true;
      Kind = Name->AddAttribute(QStringLiteral("kind"), 129);
      Kind->FOmitted = true;
      Version = Name->AddAttribute(QStringLiteral("version"), 129);
      Version->FOmitted = true;
      Version->FRequired = true;
    };
    Initialize();
    CollectReports();
  }
};

TEST(XsdCheckTest, ReportsWhatWasNeverSet)
{
  TPinnedClock clock(EncodeDate(2024, 5, 17));
  TCheckedDocument doc;
  EXPECT_FALSE(doc.CheckValues());
  // The name, the required attribute, the date never set, the number 0 below
  // its minimum; not the omitted element nor the omitted optional attribute.
  EXPECT_EQ(doc.Reports, (QStringList{QString(), QString(), QString(), QStringLiteral("0")}));
}

TEST(XsdCheckTest, PassesWhenEverythingWrittenIsValid)
{
  TCheckedDocument doc;
  doc.Name->GetValue()->SetText(QStringLiteral("Firma"));
  doc.Version->GetValue()->SetText(QStringLiteral("1-0"));
  TMultiVar day;
  day.SetDateTime(EncodeDate(2019, 1, 31));
  doc.Day->GetValue()->SetValue(day);
  doc.Number->GetValue()->SetText(QStringLiteral("1"));
  EXPECT_TRUE(doc.CheckValues());
  EXPECT_TRUE(doc.Reports.isEmpty());
  EXPECT_EQ(doc.GetReportCount(), 0);
}

TEST(XsdCheckTest, ReportsValuesKeptAfterASuppressedReport)
{
  TCheckedDocument doc;
  doc.Name->GetValue()->SetText(QString::fromUtf8("a\x01z")); // the writer would drop the control character
  doc.Version->GetValue()->SetText(QStringLiteral("1-0"));
  TMultiVar late;
  late.SetDateTime(EncodeDate(2031, 1, 1));
  doc.Day->GetValue()->SetValue(late); // reported and stored
  doc.Number->GetValue()->SetText(QStringLiteral("5"));
  ASSERT_EQ(doc.Reports.size(), 1);
  doc.Reports.clear();
  EXPECT_FALSE(doc.CheckValues());
  EXPECT_EQ(doc.Reports.size(), 2);
  EXPECT_EQ(doc.Reports.value(0), QString::fromUtf8("a\x01z"));
}

TEST(XsdCheckTest, ThrowsWithoutHandler)
{
  TCheckedDocument doc;
  doc.OnValueError = nullptr;
  EXPECT_THROW(doc.CheckValues(), EXsdInvalidValueFormat);
}

} // namespace
