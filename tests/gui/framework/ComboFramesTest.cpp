// The fixed-list, schema-enumeration and numbering-mode combo frames.
#include "gui/framework/frames/SeqNoModeFrame.h"
#include "gui/framework/frames/StaticDictionaryListFrame.h"
#include "gui/framework/frames/XsdEnumarationComboFrame.h"

#include "foundation/BaseForm.h"
#include "tests/foundation/WindowTestSupport.h"
#include "tests/support/WindowKit.h"
#include "xsd/XsdTextValue.h"

#include <QComboBox>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

namespace {

// A fixed list whose options the test sets before each reload.
class TTestListFrame : public TStaticDictionaryListFrame {
public:
  TTestListFrame()
  {
    // The first fill happens here and not in the base constructor, where a virtual call could not
    // reach FillOptions below.
    Reload(false);
  }
  void FillOptions() override
  {
    for (const auto& [id, caption] : Options) AddOption(id, caption);
  }
  // The flag shows in the list only after the next Reload, so the test calls one straight after.
  void SetHasEmptyEntry(bool value) { FHasEmptyEntry = value; }
  // Member initialisers run before the constructor's body, so the first Reload already finds A and
  // B.
  std::vector<std::pair<int, QString>> Options{{1, QStringLiteral("A")}, {2, QStringLiteral("B")}};
};

// Picks the item as the user does, through the combo box's activation.
void Pick(QComboBox* combo, int index)
{
  // Qt does not emit activated for an index set by code, so it is emitted by hand. The index is
  // set first, so that a handler reading the frame sees the new choice.
  combo->setCurrentIndex(index);
  emit combo->activated(index);
}

TEST(StaticDictionaryListFrameTest, AnUnknownIdClearsTheChoiceAndTheEmptyEntryAnswersZero)
{
  TTestListFrame frame;
  frame.SetSelectedId(2);
  EXPECT_EQ(frame.GetSelectedId(), 2);
  // No option has id 3, so the choice is cleared instead of staying on 2, and no choice reads as
  // 0.
  frame.SetSelectedId(3);
  EXPECT_EQ(frame.CBDictionary->currentIndex(), -1);
  EXPECT_EQ(frame.GetSelectedId(), 0);

  frame.SetHasEmptyEntry(true);
  frame.Reload(false);
  frame.SetEmptyCaption(QStringLiteral("(brak)"));
  // Two options and the empty entry.
  ASSERT_EQ(frame.CBDictionary->count(), 3);
  EXPECT_EQ(frame.CBDictionary->itemText(0), QStringLiteral("(brak)"));
  // With an empty entry present, the same unknown id lands on it at index 0 rather than on -1;
  // either way the answer is 0.
  frame.SetSelectedId(3);
  EXPECT_EQ(frame.CBDictionary->currentIndex(), 0);
  EXPECT_EQ(frame.GetSelectedId(), 0);
}

TEST(StaticDictionaryListFrameTest, AReloadKeepsTheIndexWhileTheListIsLongEnoughAndTellsNobody)
{
  TTestListFrame frame;
  int changes = 0;
  frame.OnChange = [&](TStaticDictionaryListFrame* sender) {
    EXPECT_EQ(sender, &frame);
    ++changes;
  };
  // Id 2 stands at index 1. The first reload keeps that index, which now holds id 8: the position
  // survives, not the id.
  frame.SetSelectedId(2);
  frame.Options = {{7, QStringLiteral("X")}, {8, QStringLiteral("Y")}, {9, QStringLiteral("Z")}};
  frame.Reload(true);
  EXPECT_EQ(frame.GetSelectedId(), 8);
  // Index 1 is past the end of a one-item list, so the choice is cleared and not moved to the
  // remaining item.
  frame.Options = {{5, QStringLiteral("only")}};
  frame.Reload(true);
  EXPECT_EQ(frame.CBDictionary->currentIndex(), -1);
  // Covers SetSelectedId and both reloads; only the pick below is reported.
  EXPECT_EQ(changes, 0);

  Pick(frame.CBDictionary, 0);
  EXPECT_EQ(changes, 1);
  EXPECT_EQ(frame.GetSelectedId(), 5);
}

// A schema token type with three enumerated values.
struct TTaxOffices {
  TTaxOffices()
  {
    Token.AddEnumerationItem(TMultiVar(QStringLiteral("0202")), QStringLiteral("US Bielawa"));
    Token.AddEnumerationItem(TMultiVar(QStringLiteral("1471")), QStringLiteral("US Warszawa-Bemowo"));
    Token.AddEnumerationItem(TMultiVar(QStringLiteral("3010")), QStringLiteral("US Gniezno"));
  }
  // Declared before Source, which is built from it. The values are added in the constructor's
  // body, after Source exists, and the frames still find all three through it.
  TXsdToken Token{nullptr};
  TXsdEnumerationOf<TXsdToken> Source{Token};
};

// Makes the protected flag public, so that a test can switch the empty entry on.
class TTestEnumerationFrame : public TXsdEnumarationComboFrame {
public:
  using TXsdEnumarationComboFrame::FHasEmptyEntry;
};

TEST(XsdEnumarationComboFrameTest, ItemTextsFollowTheDisplayFlags)
{
  struct TCase {
    const char* Name;
    bool Values, Descriptions;
    const char* FirstText;
  };
  // With both flags off the items would have no text, so that case shows the same as both on.
  const TCase cases[] = {
    {"ValuesOnly", true, false, "0202"},
    {"DescriptionsOnly", false, true, "US Bielawa"},
    {"Both", true, true, "0202 - US Bielawa"},
    {"NeitherShowsBoth", false, false, "0202 - US Bielawa"},
  };
  // Shared by all four frames and declared outside the loop, so it outlives each frame that points
  // to it.
  TTaxOffices offices;
  for (const TCase& row : cases) {
    SCOPED_TRACE(row.Name);
    TXsdEnumarationComboFrame frame;
    int changes = 0;
    frame.OnChange = [&](TXsdEnumarationComboFrame*) { ++changes; };
    frame.SetEnumeration(&offices.Source);
    frame.SetShowValues(row.Values);
    frame.SetShowDescriptions(row.Descriptions);
    // Called after the source and both flags are set, and the texts are read only after it.
    frame.FillItems();
    ASSERT_EQ(frame.GetItemCount(), 3);
    EXPECT_EQ(frame.CBDictionary->itemText(0), QString::fromUtf8(row.FirstText));
    // Filling chooses the first item by itself and does not report it as a change.
    EXPECT_EQ(frame.GetItemIndex(), 0);
    EXPECT_EQ(changes, 0);
  }
}

TEST(XsdEnumarationComboFrameTest, ValuesAreChosenByEqualityAndNothingChosenIsAnEmptyText)
{
  TTaxOffices offices;
  TTestEnumerationFrame frame;
  frame.SetEnumeration(&offices.Source);
  frame.FillItems();
  frame.SetValue(TMultiVar(QStringLiteral("1471")));
  EXPECT_EQ(frame.GetItemIndex(), 1);
  EXPECT_EQ(frame.GetValue().AsString(), QStringLiteral("1471"));

  frame.SetValue(TMultiVar(QStringLiteral("9999")));
  EXPECT_EQ(frame.GetItemIndex(), -1);
  // With nothing chosen the frame returns a value that holds an empty text. IsEmpty is therefore
  // false, and a caller has to test the text instead.
  const TMultiVar nothing = frame.GetValue();
  EXPECT_FALSE(nothing.IsEmpty());
  EXPECT_EQ(nothing.AsString(), QString());

  frame.FHasEmptyEntry = true;
  // The flag counts from the next fill: three values and the empty entry make four items.
  frame.FillItems();
  frame.SetEmptyCaption(QStringLiteral("(wybierz)"));
  EXPECT_EQ(frame.GetItemCount(), 4);
  EXPECT_EQ(frame.CBDictionary->itemText(0), QStringLiteral("(wybierz)"));
  frame.SetValue(TMultiVar(QStringLiteral("9999")));
  EXPECT_EQ(frame.GetItemIndex(), 0);
  EXPECT_EQ(frame.GetValue().AsString(), QString());

  int changes = 0;
  frame.OnChange = [&](TXsdEnumarationComboFrame*) { ++changes; };
  // The empty entry shifts the values by one, so index 3 is the third office, 3010.
  Pick(frame.CBDictionary, 3);
  EXPECT_EQ(changes, 1);
  EXPECT_EQ(frame.GetValue().AsString(), QStringLiteral("3010"));

  frame.SetEnabled(false);
  EXPECT_FALSE(frame.CBDictionary->isEnabled());
  frame.SetEnabled(true);
  EXPECT_TRUE(frame.CBDictionary->isEnabled());
}

TEST(SeqNoModeFrameTest, OnlyModesZeroToTwoAreTakenAndNothingChosenIsZero)
{
  TSeqNoModeFrame frame;
  EXPECT_EQ(frame.GetMode(), 0);
  frame.SetMode(2);
  EXPECT_EQ(frame.GetMode(), 2);
  // 3 and -1 lie just outside the range 0 to 2. Starting from mode 2 shows that a refusal keeps
  // the old mode; from 0 it would look the same as a reset.
  for (const int refused : {5, 3, -1}) {
    frame.SetMode(refused);
    EXPECT_EQ(frame.GetMode(), 2) << refused;
  }
  // No choice reads as 0, the same as the first mode, so GetMode cannot tell the two apart.
  frame.CBSeqNoMode->setCurrentIndex(-1);
  EXPECT_EQ(frame.GetMode(), 0);

  int changes = 0;
  frame.OnChange = [&](TSeqNoModeFrame* sender) {
    EXPECT_EQ(sender, &frame);
    ++changes;
  };
  Pick(frame.CBSeqNoMode, 1);
  EXPECT_EQ(changes, 1);
  EXPECT_EQ(frame.GetMode(), 1);
}

TEST(SeqNoModeFrameTest, TheBuiltInTextsNameTheThreeModes)
{
  WindowTest::TBuiltinTexts texts;
  TBaseForm host;
  host.setObjectName(QStringLiteral("SeqNoModeFrame"));
  // The host owns the frame as its child and deletes it, so there is no delete here.
  auto* frame = new TSeqNoModeFrame(&host);
  (new QVBoxLayout(&host))->addWidget(frame);
  ASSERT_TRUE(texts.Translate(&host));
  // Asserted before the texts are read, so that a short list stops the test here.
  ASSERT_EQ(frame->CBSeqNoMode->count(), 3);
  EXPECT_EQ(frame->CBSeqNoMode->itemText(0), QStringLiteral("nie ingeruj, sam dopilnuję"));
  EXPECT_EQ(frame->CBSeqNoMode->itemText(1), QStringLiteral("przypominaj ostatni numer"));
  EXPECT_EQ(frame->CBSeqNoMode->itemText(2), QStringLiteral("autonumeracja"));
  WindowKit::ShowForTest(host);
  WindowKit::ExpectNoCutText(host);
  WindowKit::SaveScreenshot(host);
}

} // namespace
