// The item frame with check buttons: the buttons and row colours follow the
// check marks, the buttons move and delete checked rows, and the search
// panel finds rows through the owner's match test.
#include "tests/gui/framework/ItemFrameFixture.h"

#include "foundation/BaseForm.h"
#include "tests/foundation/WindowTestSupport.h"
#include "tests/support/WindowKit.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

using namespace ItemFrameTest;

// Without MatchNames the frame has no match test and a search finds nothing, so tests that expect
// matches must call it first.
class ObjectsCheckFrameTest : public ItemFrameTestT<TLinesCheckFrame> {
protected:
  // Checks rows as the user does: through the check box's report.
  void CheckByHand(int index, bool state)
  {
    // This takes the road of a reported change, which updates the buttons and calls
    // OnValueChanged. A test that calls SetChecked directly has to call UpdateButtons itself.
    Row(index)->DoValueChanged(VarBool(state), TLinesCheckFrame::CheckColumn);
  }
  // The owner's match test: the phrase anywhere in the line's name.
  void MatchNames()
  {
    // Only field 611 can match, so a search in another field, such as 999, finds no row. The cast
    // relies on the list holding nothing but TTestLine objects.
    Frame.OnSearchRow = [](TObjectsCheckFrame*, TBasicDataObject* object, std::int32_t field, const QString& phrase,
                           bool& match) {
      match = field == 611 && QString(static_cast<TTestLine*>(object)->Name).contains(phrase, Qt::CaseInsensitive);
    };
  }
};

TEST_F(ObjectsCheckFrameTest, ButtonsAndRowColoursFollowTheCheckMarks)
{
  Show({"a", "b", "c", "d"});
  const QColor white(Qt::white);
  const QColor striped = TObjectsCheckFrame::DarkenColor(white, 5);
  // The number keeps red in its lowest byte, so it unpacks to red 0xFB, green 0xE0 and blue 0x75.
  const QColor checked(0x75E0FB & 0xff, (0x75E0FB >> 8) & 0xff, 0x75E0FB >> 16);
  // The striped colour comes from the same function the frame is tested against, so this checks
  // separately that it really is darker.
  EXPECT_LT(striped.lightness(), white.lightness());
  // Checked holds row indexes, and the flags are the expected states of the three buttons.
  struct TCase {
    const char* Name;
    std::vector<int> Checked;
    bool Up, Down, Delete;
  };
  // Up and Down need exactly one checked row with a neighbour on that side, and Delete needs at
  // least one. Of four rows, row 2 can go both ways, row 3 only up, and rows 1 and 2 together can
  // only be deleted.
  const TCase cases[] = {
      {"None", {}, false, false, false},
      {"FirstOnly", {0}, false, true, true},
      {"Middle", {2}, true, true, true},
      {"LastOnly", {3}, true, false, true},
      {"Two", {1, 2}, false, false, true},
  };
  for (const TCase& row : cases) {
    SCOPED_TRACE(row.Name);
    // Each row is set to true or false, so the marks of the previous case are gone without filling
    // the frame again.
    for (int i = 0; i < 4; ++i)
      CheckByHand(i, std::find(row.Checked.begin(), row.Checked.end(), i) != row.Checked.end());
    EXPECT_EQ(Frame.BUp->isEnabled(), row.Up);
    EXPECT_EQ(Frame.BDown->isEnabled(), row.Down);
    EXPECT_EQ(Frame.BDelete->isEnabled(), row.Delete);
    for (int i = 0; i < 4; ++i) {
      const bool isChecked = Row(i)->Checked();
      // The checked colour wins over the stripe; unchecked rows are striped at odd indexes, here 1
      // and 3.
      const QColor expected = isChecked ? checked : (i % 2 ? striped : white);
      EXPECT_EQ(Row(i)->Cells(TLinesCheckFrame::NameColumn)->Color(), expected) << "row " << i;
    }
  }
}

TEST_F(ObjectsCheckFrameTest, TheButtonsMoveAndDeleteTheCheckedRows)
{
  Show({"a", "b", "c"});
  CheckByHand(2, true);
  Frame.BUp->click();
  EXPECT_EQ(RowNames(Frame), (QStringList{"a", "c", "b"}));
  EXPECT_TRUE(Row(1)->Checked()) << "the check mark follows the values";
  EXPECT_FALSE(Row(2)->Checked());
  EXPECT_TRUE(Frame.BUp->isEnabled());
  EXPECT_TRUE(Frame.BDown->isEnabled());
  EXPECT_EQ(Row(1)->Cells(1)->Color(), TObjectsCheckFrame::DefaultCheckedColor());
  EXPECT_EQ(Row(2)->Cells(1)->Color(), QColor(Qt::white));

  Frame.BDelete->click();
  EXPECT_EQ(RowNames(Frame), (QStringList{"a", "b"}));
  // The move exchanged values and not objects, so the object at index 1 now carries "c". It is
  // marked deleted and stays in the list.
  EXPECT_TRUE(Line(1)->Deleted);
  EXPECT_FALSE(Frame.BDelete->isEnabled());
  // "b" came up from row 2 to row 1, an odd index, so it changes from white to striped.
  EXPECT_EQ(Row(1)->Cells(1)->Color(), TObjectsCheckFrame::DarkenColor(Qt::white, 5)) << "stripes start again";

  // The header check box checks every row; the owner hears of it.
  int told = 0;
  Frame.OnMultiCheck = [&told](TObjectsFrame*) { ++told; };
  Frame.ListView()->Columns()->Columns(0)->CheckBox()->click();
  // One report covers the whole click, although two rows were checked.
  EXPECT_EQ(told, 1);
  EXPECT_EQ(Frame.GetCheckedCount(), 2);
  // Two rows are checked now, which rules out moving but not deleting.
  EXPECT_FALSE(Frame.BUp->isEnabled());
  EXPECT_TRUE(Frame.BDelete->isEnabled());
}

TEST_F(ObjectsCheckFrameTest, ASearchWithoutAMatchTestFindsNothing)
{
  Show({"alfa", "beta"});
  Frame.AddSearchField(611, QStringLiteral("Nazwa"));
  Frame.FillSearchFields();
  CheckByHand(1, true);
  // With no phrase the click returns early: no message appears and the mark on row 1 stays.
  Frame.SBSearchItem->click();
  EXPECT_TRUE(Boxes.Calls.empty()) << "an empty phrase does nothing";
  EXPECT_TRUE(Row(1)->Checked());

  Frame.ESearchPhrase->setText(QStringLiteral("alfa"));
  Frame.SBSearchItem->click();
  // A real search clears the old marks before it looks, so the mark on row 1 is gone even though
  // nothing was found.
  EXPECT_EQ(Frame.GetCheckedCount(), 0);
  EXPECT_EQ(Frame.LastFound(), nullptr);
  ASSERT_EQ(Boxes.Calls.size(), 1u);
  EXPECT_EQ(Boxes.Calls[0].Text, QStringLiteral("Nie znaleziono pasującego rekordu."));
  EXPECT_FALSE(Frame.SBSearchNextItem->isEnabled());
}

TEST_F(ObjectsCheckFrameTest, FindAndFindNextWalkTheMatchesUntilNoneIsLeft)
{
  Show({"Kowalski", "Nowak", "Kowalczyk", "Zieliński"});
  MatchNames();
  int told = 0;
  Frame.OnValueChanged = [&told](TObjectsFrame*, TBasicDataObject*, int) { ++told; };
  Frame.SetShowSearch(true);
  Frame.AddSearchField(999, QStringLiteral("Adres"));
  Frame.AddSearchField(611, QStringLiteral("Nazwisko"));
  Frame.FillSearchFields();
  // The choice comes after FillSearchFields because only an offered field can be selected. Without
  // it the first field, 999, would be searched and nothing would match.
  Frame.SelectSearchField(611);
  Frame.ESearchPhrase->setText(QStringLiteral("kowal"));
  Frame.SBSearchItem->click();
  // "kowal" matches rows 0 and 2, whatever the case of the letters.
  EXPECT_EQ(Frame.LastFound(), Row(0));
  EXPECT_TRUE(Row(0)->Checked());
  EXPECT_TRUE(Frame.SBSearchNextItem->isEnabled());
  EXPECT_EQ(told, 0) << "check marks of the search are not the user's";

  Frame.SBSearchNextItem->click();
  EXPECT_EQ(Frame.LastFound(), Row(2));
  // Find next moves the mark along: it leaves row 0 when row 2 is found.
  EXPECT_FALSE(Row(0)->Checked());
  EXPECT_TRUE(Row(2)->Checked());

  Frame.SBSearchNextItem->click();
  ASSERT_EQ(Boxes.Calls.size(), 1u);
  EXPECT_EQ(Boxes.Calls[0].Text, QStringLiteral("Nie znaleziono więcej pasujących rekordów."));
  EXPECT_TRUE(Row(2)->Checked()) << "the last match stays checked";
  EXPECT_FALSE(Frame.SBSearchNextItem->isEnabled());

  // A check mark set by hand ends the search.
  Frame.SBSearchItem->click();
  // The search starts again from the top, so there is a next match to lose when the mark is set by
  // hand below.
  ASSERT_TRUE(Frame.SBSearchNextItem->isEnabled());
  CheckByHand(3, true);
  EXPECT_FALSE(Frame.SBSearchNextItem->isEnabled());
  // Only the mark set by hand was reported; those set by the searches left the counter at 0.
  EXPECT_EQ(told, 1);
}

TEST_F(ObjectsCheckFrameTest, FillSearchFieldsKeepsTheChosenFieldWhileOffered)
{
  Frame.AddSearchField(931, QStringLiteral("Nazwisko i imię"));
  Frame.AddSearchField(932, QStringLiteral("Adres"));
  EXPECT_EQ(Frame.GetSearchField(), 0) << "nothing offered yet";
  Frame.FillSearchFields();
  EXPECT_EQ(Frame.GetSearchField(), 931);
  Frame.SelectSearchField(932);
  // Field 7 was never added, so the call changes nothing and 932 stays chosen.
  Frame.SelectSearchField(7);
  EXPECT_EQ(Frame.GetSearchField(), 932);
  Frame.FillSearchFields();
  EXPECT_EQ(Frame.GetSearchField(), 932);
  Frame.ClearSearchFields();
  Frame.AddSearchField(915, QStringLiteral("PESEL"));
  Frame.AddSearchField(914, QStringLiteral("NIP"));
  Frame.FillSearchFields();
  // The old choice is no longer offered, so the first field takes over. First means the order of
  // adding: 915 wins although 914 is the smaller number.
  EXPECT_EQ(Frame.GetSearchField(), 915);
}

// The frame on a window whose section is the frame's own, translated with
// the built-in texts.
TEST_F(ObjectsCheckFrameTest, FrameIsTranslatedAndNothingIsCut)
{
  TBaseForm host;
  host.setObjectName(QStringLiteral("ObjectsCheckFrame"));
  // The frame becomes a child of the host, which deletes it, so the test must not.
  auto* frame = new TLinesCheckFrame;
  frame->setParent(&host);
  (new QVBoxLayout(&host))->addWidget(frame);
  AddStoredLines({"Kowalski", "Nowak", "Kowalczyk"});
  frame->SetObjectList(Document.Lines);
  frame->RefreshRows();
  frame->SetShowSearch(true);
  frame->AddSearchField(611, QStringLiteral("Nazwisko i imię"));
  frame->FillSearchFields();
  ASSERT_TRUE(Texts.Translate(&host));
  EXPECT_EQ(frame->LSearchField->text(), QStringLiteral("Szukaj w:"));
  EXPECT_EQ(frame->BAdd->text(), QStringLiteral("Dodaj"));
  // One checked row shows the marked state in the picture. SetChecked does not report like a
  // user's click, hence the explicit UpdateButtons.
  frame->ListView()->Items()->Items(1)->SetChecked(true);
  frame->UpdateButtons();
  host.resize(762, 200);
  WindowKit::ShowForTest(host);
  WindowKit::ExpectNoCutText(host);
  WindowKit::ExpectFitsSmallScreen(host);
  WindowKit::SaveScreenshot(host, QStringLiteral("ObjectsCheckFrame"));
}

}  // namespace
