// The page "Inne" of the VAT-7 windows, in every form version: controls
// named after the version's positions, the VAT-ZD count and its enabling
// rule, the signer's texts trimmed only when stored (never in the edit being
// typed in), the date of filling and the signer copied into the settings.
#include "gui/declarations/Vat7OthersFrame.h"

#include "declarations/Vat7.h"
#include "foundation/Clock.h"
#include "foundation/FormatSettings.h"
#include "foundation/MySettings.h"
#include "gui/framework/frames/TDateFrame.h"
#include "tests/declarations/Vat7TestSupport.h"
#include "tests/foundation/TestSettings.h"
#include "tests/support/WindowKit.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QSpinBox>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

#include <memory>

using namespace Zkdataspace;

namespace {

// One row for each form version: the object names under which that version's frame keeps its
// controls. The tests are written once and find their controls through these names, so a renamed
// or renumbered control has to be changed here too.
struct TOthersNames {
  TVat7Version Version;
  const char* FirstBox;   // "art. 119 ustawy"
  const char* VatZdBox;
  int CountPosition;      // 0: no count
  const char* FirstName;
  const char* Phone;
  const char* Email;      // "" without
  const char* Date;
};

// V18 differs from the rest in two ways: it has no count and it has an edit for the e-mail. The
// branches on UDCount being null and on a filled Email are therefore run by that row alone.
const TOthersNames OthersNames[] = {
    {TVat7Version::Base, "CBFld66", "CBFld73", 74, "EFld75", "EFld78", "", "Fld79Frame"},
    {TVat7Version::V15, "CBFld59", "CBFld66", 67, "EFld68", "EFld71", "", "Fld72Frame"},
    {TVat7Version::V16, "CBFld60", "CBFld67", 68, "EFld69", "EFld72", "", "Fld73Frame"},
    {TVat7Version::V17, "CBFld62", "CBFld68", 69, "EFld70", "EFld73", "", "Fld74Frame"},
    {TVat7Version::V18, "CBFld63", "CBFld71", 0, "EFld72", "EFld75", "EFld74", "Fld76Frame"},
};

// Each test runs once per row of OthersNames, on a bare frame without its window, and moves values
// between the frame and its declaration with ShowValues and ReadValues.
class Vat7OthersFrameTest : public testing::TestWithParam<TOthersNames> {
protected:
  // Members are initialised in the order they are declared, so the clock already stands at 10
  // April 2019 when the declaration and the frame are made. The Polish formats and the fresh
  // settings follow only in the body.
  Vat7OthersFrameTest()
      : Clock(EncodeDate(2019, 4, 10)),
        Declaration(CreateVat7Declaration(GetParam().Version)),
        Frame(MakeVat7OthersFrame(GetParam().Version, nullptr))
  {
    TFormatSettings::SetCurrent(PolishSettings());
    RecreateSettings();
    Frame->FDeclaration = Declaration.get();
    // Counts the reports of change and checks that each names this frame as its sender. Tests
    // compare Changes with the number of reports they expect.
    Frame->FOnChange = [this](QFrame* sender) {
      EXPECT_EQ(sender, Frame.get());
      ++Changes;
    };
  }
  // Runs while the frame and the declaration still exist. It renews the shared settings and
  // formats, so that a signer stored by one test does not reach the next.
  ~Vat7OthersFrameTest() override
  {
    RecreateSettings();
    TFormatSettings::ResetCurrent();
  }

  // Searches nested children too and gives null unless both the name and the type match. Check for
  // null before using a result whose control is not in every version.
  template <class T>
  T* Find(const QString& name) const
  {
    return Frame->findChild<T*>(name);
  }
  TVat7DataBase& Data() const { return *Declaration->Vat7Data; }
  QCheckBox* VatZd() const { return Find<QCheckBox>(QString::fromLatin1(GetParam().VatZdBox)); }
  QLineEdit* FirstName() const { return Find<QLineEdit>(QString::fromLatin1(GetParam().FirstName)); }

  TPinnedClock Clock;
  // Declared before Frame and so destroyed after it, because the frame is given a bare pointer to
  // this object.
  std::unique_ptr<TVat7Declaration> Declaration;
  std::unique_ptr<TVat7OthersFrameBase> Frame;
  int Changes = 0;
};

TEST_P(Vat7OthersFrameTest, ControlsAreNamedAfterTheVersionsPositions)
{
  const TOthersNames& names = GetParam();
  ASSERT_NE(Find<QCheckBox>(QString::fromLatin1(names.FirstBox)), nullptr);
  EXPECT_EQ(Find<QCheckBox>(QString::fromLatin1(names.FirstBox))->text(), QStringLiteral("art. 119 ustawy"));
  ASSERT_NE(VatZd(), nullptr);
  ASSERT_NE(FirstName(), nullptr);
  EXPECT_NE(Find<QLineEdit>(QString::fromLatin1(names.Phone)), nullptr);
  EXPECT_NE(Find<TTDateFrame>(QString::fromLatin1(names.Date)), nullptr);
  if (names.CountPosition != 0) {
    const QString n = QString::number(names.CountPosition);
    EXPECT_NE(Find<QSpinBox>(QStringLiteral("UDFld") + n), nullptr);
    EXPECT_NE(Find<QLineEdit>(QStringLiteral("EFld") + n), nullptr);
    EXPECT_EQ(Find<QLabel>(QStringLiteral("LFld") + n)->text(), QStringLiteral("szt."));
  } else {
    // A null UDCount is the sign of a version without the count; the later tests branch on it.
    EXPECT_EQ(Frame->UDCount, nullptr);
  }
  EXPECT_EQ(*names.Email != 0, Find<QLineEdit>(QString::fromLatin1(names.Email)) != nullptr);
  // The values are shown before the texts are measured, so a text cut off at 620 pixels is found
  // with the data in place.
  Frame->resize(620, Frame->sizeHint().height());
  Frame->ShowValues();
  WindowKit::ShowForTest(*Frame);
  EXPECT_EQ(WindowKit::CutTexts(*Frame), QStringList());
  WindowKit::SaveScreenshot(*Frame, Frame->objectName());
}

TEST_P(Vat7OthersFrameTest, ShowingAppliesTheCountRuleAndReportsNothing)
{
  if (Frame->UDCount == nullptr) GTEST_SKIP() << "no count in this version";
  Data().Flag(TVat7Field::VatZdAttached)->SetValue(false);
  // The other box is ticked while VAT-ZD is not, which shows that the count is enabled by
  // VatZdAttached and not by just any box.
  Data().Flag(TVat7Field::Art119)->SetValue(true);
  Frame->ShowValues();
  EXPECT_FALSE(Frame->UDCount->isEnabled());
  EXPECT_FALSE(Frame->LCount->isEnabled());
  *Data().Flag(TVat7Field::VatZdAttached) = true;
  *Data().Number(TVat7Field::VatZdCount) = 0u;  // a count of 0 shows the least, 1
  Frame->ShowValues();
  EXPECT_TRUE(Frame->UDCount->isEnabled());
  EXPECT_EQ(Frame->ECount->text(), QStringLiteral("1"));
  EXPECT_TRUE(Find<QCheckBox>(QString::fromLatin1(GetParam().FirstBox))->isChecked());
  // Filling the controls changes their values but must not count as a change made by the user.
  EXPECT_EQ(Changes, 0);
  *Data().Number(TVat7Field::VatZdCount) = 150u;
  Frame->ShowValues();
  // 150 lies above the largest count the box can show, so it is shown as 99, again without a
  // report.
  EXPECT_EQ(Frame->UDCount->value(), 99);
  EXPECT_EQ(Changes, 0);
}

TEST_P(Vat7OthersFrameTest, TickingVatZdEnablesTheCountAtOnceAndReportsTheChange)
{
  Frame->ShowValues();
  // The click lands 6 pixels from the left edge, on the tick square, since the middle of a wide
  // box may lie beyond its caption and miss.
  QTest::mouseClick(VatZd(), Qt::LeftButton, {}, QPoint(6, VatZd()->height() / 2));
  EXPECT_TRUE(VatZd()->isChecked());
  EXPECT_TRUE(*Data().Flag(TVat7Field::VatZdAttached));
  EXPECT_EQ(Changes, 1);
  if (Frame->UDCount == nullptr) return;
  EXPECT_TRUE(Frame->UDCount->isEnabled());
  EXPECT_TRUE(Frame->LCount->isEnabled());
  // The count keeps to the form's two digit cells.
  Frame->UDCount->setValue(98);
  // The first step goes from 98 to 99 and the second has no effect. The declaration holds 99
  // without a call of ReadValues, so the count is stored as it changes.
  Frame->UDCount->stepUp();
  Frame->UDCount->stepUp();
  EXPECT_EQ(Frame->UDCount->value(), 99);
  EXPECT_EQ(static_cast<std::uint32_t>(*Data().Number(TVat7Field::VatZdCount)), 99u);
  Frame->UDCount->setValue(1);
  Frame->UDCount->stepDown();
  EXPECT_EQ(static_cast<std::uint32_t>(*Data().Number(TVat7Field::VatZdCount)), 1u);
  EXPECT_TRUE(Frame->ECount->isReadOnly());
  QTest::mouseClick(VatZd(), Qt::LeftButton, {}, QPoint(6, VatZd()->height() / 2));
  EXPECT_FALSE(Frame->UDCount->isEnabled());
}

TEST_P(Vat7OthersFrameTest, SignerIsTrimmedWhenStoredAndTheClearedDateIsTheZeroDate)
{
  Data().FillingDate() = EncodeDate(2019, 4, 10);
  *Data().Text(TVat7Field::SignerFirstName) = QStringLiteral("Jan");
  Frame->ShowValues();
  EXPECT_EQ(FirstName()->text(), QStringLiteral("Jan"));
  auto* date = Find<TTDateFrame>(QString::fromLatin1(GetParam().Date));
  EXPECT_EQ(date->EDate->text(), QStringLiteral("10.04.2019"));
  // Blanks in front and a blank with a tab behind: the edit takes them as they are, and ReadValues
  // has to drop them while keeping the blank between the two names.
  FirstName()->setText(QStringLiteral("  Łucja Maria \t"));
  Find<QLineEdit>(QString::fromLatin1(GetParam().Phone))->setText(QStringLiteral(" 42 123 45 67 "));
  if (*GetParam().Email) Find<QLineEdit>(QString::fromLatin1(GetParam().Email))->setText(QStringLiteral(" a@b.pl "));
  date->BClear->click();
  Frame->ReadValues();
  EXPECT_EQ(Data().SignerFirstName().AsString(), QStringLiteral("Łucja Maria"));
  EXPECT_EQ(Data().SignerPhone().AsString(), QStringLiteral("42 123 45 67"));
  EXPECT_EQ(static_cast<TDateTime>(Data().FillingDate()), TDateTime(0.0));
  // An older address is put in first. V18 has an edit for it and replaces it; the other versions
  // have none and must leave it alone.
  Settings()->SetVat7Email(QStringLiteral("stary@adres.pl"));
  Frame->StoreSignerInSettings();
  EXPECT_EQ(Settings()->Vat7FirstName(), QStringLiteral("Łucja Maria"));
  EXPECT_EQ(Settings()->Vat7Phone(), QStringLiteral("42 123 45 67"));
  EXPECT_EQ(Settings()->Vat7Email(),
            *GetParam().Email ? QStringLiteral("a@b.pl") : QStringLiteral("stary@adres.pl"));
}

// Typing a name with a blank in it: the edit being typed in keeps every
// character and its caret, whether the version reads it back at every
// keystroke (16) or when it is clicked (base); the declaration gets it
// trimmed.
TEST_P(Vat7OthersFrameTest, TheEditBeingTypedInIsNeverRewritten)
{
  Frame->ShowValues();
  WindowKit::ShowForTest(*Frame);
  // Key presses and the caret depend on focus, which an edit gets only in the active window.
  QApplication::setActiveWindow(Frame.get());
  QLineEdit* edit = Find<QLineEdit>(QString::fromLatin1(GetParam().Phone));
  edit->setFocus();
  QTest::mouseClick(edit, Qt::LeftButton);
  QTest::keyClicks(edit, QStringLiteral(" Biuro "));
  // Clicks just after a trailing blank was typed. If the edit were trimmed here, the next word
  // would give "BiuroRachunkowe" instead of " Biuro Rachunkowe".
  QTest::mouseClick(edit, Qt::LeftButton);
  QTest::keyClicks(edit, QStringLiteral("Rachunkowe"));
  // Clicks near the right edge, past the text, so the caret belongs at its end.
  QTest::mouseClick(edit, Qt::LeftButton, {}, QPoint(edit->width() - 4, edit->height() / 2));
  EXPECT_EQ(edit->text(), QStringLiteral(" Biuro Rachunkowe"));
  EXPECT_EQ(edit->cursorPosition(), edit->text().size());
  Frame->ReadValues();
  EXPECT_EQ(Data().SignerPhone().AsString(), QStringLiteral("Biuro Rachunkowe"));
}

INSTANTIATE_TEST_SUITE_P(Vat7, Vat7OthersFrameTest, testing::ValuesIn(OthersNames),
                         [](const auto& info) { return std::string(Vat7Test::VersionName(info.param.Version)); });

} // namespace
