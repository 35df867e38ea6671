// The amount pages of the VAT-7 declaration window in every form version:
// their positions and properties are those of the declaration's layout, they
// show whole złoty with the regional grouping, and typing follows through to
// the totals and the other pages while the edit typed in keeps its text.
// Text that is no amount is kept, marked and not stored.
#include "declarations/Vat7.h"
#include "gui/declarations/Vat7AmountFrames.h"
#include "tests/foundation/TestSettings.h"
#include "tests/support/WindowKit.h"

#include <QApplication>
#include <QLineEdit>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

using namespace Zkdataspace;

Currency Zl(std::int64_t amount) { return Currency::FromRaw(amount * Currency::Scale); }

// What the pages of one version must hold: the editable positions of each
// page, the first property id of the output page, and the derived
// positions with the declaration's getter each shows.
template <class TDecl, class TOutput, class TInput, class TPayable>
struct TVersionPages {
  using Declaration = TDecl;
  using Output = TOutput;
  using Input = TInput;
  using Payable = TPayable;
};

struct TPageFacts {
  std::vector<int> Editable;
  std::vector<int> Computed;
};

struct TVersionFacts {
  TVat7Version Version;
  int FirstOutput;  // the first editable position of the output page
  std::uint16_t FirstOutputId;
  TPageFacts Output, Input, Payable;
};

std::vector<int> Range(int first, int last)
{
  std::vector<int> positions;
  for (int p = first; p <= last; ++p) positions.push_back(p);
  return positions;
}

TVersionFacts Facts(TVat7Version version)
{
  switch (version) {
    case TVat7Version::Base:
      return {version, 20, 569, {Range(20, 44), {45, 46}}, {Range(47, 54), {55}},
              {{56, 57, 59, 62, 63, 64}, {58, 60, 61, 65}}};
    case TVat7Version::V15:
      return {version, 10, 1109, {Range(10, 37), {38, 39}}, {Range(40, 47), {48}},
              {{49, 50, 52, 55, 56, 57}, {51, 53, 54, 58}}};
    case TVat7Version::V16:
      return {version, 10, 1209, {Range(10, 38), {39, 40}}, {Range(41, 48), {49}},
              {{50, 51, 53, 56, 57, 58}, {52, 54, 55, 59}}};
    case TVat7Version::V17:
      return {version, 10, 1309, {Range(10, 39), {40, 41}}, {Range(42, 50), {51}},
              {{52, 53, 55, 58, 59, 60}, {54, 56, 57, 61}}};
    case TVat7Version::V18:
      return {version, 10, 1409, {Range(10, 39), {40, 41}}, {Range(42, 50), {51}},
              {{52, 53, 55, 58, 59, 60, 61}, {54, 56, 57, 62}}};
  }
  return {};
}

template <class TPages>
class Vat7PagesTest : public testing::Test {
protected:
  using Declaration = typename TPages::Declaration;

  Vat7PagesTest()
  {
    Output.FOnChange = [this](TVat7AmountFrame*) { ++Changes; };
    Input.FOnChange = [this](TVat7AmountFrame*) { ++Changes; };
    Payable.FOnChange = [this](TVat7AmountFrame*) { ++Changes; };
    for (TVat7AmountFrame* frame : Frames()) {
      frame->SetDeclaration(&Decl);
      frame->ShowValues(true);
    }
  }

  std::vector<TVat7AmountFrame*> Frames() { return {&Output, &Input, &Payable}; }
  TVersionFacts Expected() const { return Facts(Decl.GetVersion()); }

  // Gives the edit the focus and types the text into it, as the user would.
  static void TypeInto(QLineEdit* edit, const QString& text)
  {
    edit->window()->show();
    QApplication::setActiveWindow(edit->window());
    edit->setFocus();
    edit->selectAll();
    QTest::keyClick(edit, Qt::Key_Delete);
    QTest::keyClicks(edit, text);
  }
  // Puts the text into the focused edit at once, as a paste does.
  static void PasteInto(QLineEdit* edit, const QString& text)
  {
    edit->window()->show();
    QApplication::setActiveWindow(edit->window());
    edit->setFocus();
    edit->selectAll();
    edit->insert(text);
  }

  TScopedFormatSettings Polish{PolishSettings()};
  Declaration Decl;
  typename TPages::Output Output;
  typename TPages::Input Input;
  typename TPages::Payable Payable;
  int Changes = 0;
};

using TAllVersions = testing::Types<
    TVersionPages<TVat7, TVat7OutputTaxFrame, TVat7InputTaxFrame, TVat7PayableTaxFrame>,
    TVersionPages<TVat7_v15, TVat7_v15OutputTaxFrame, TVat7_v15InputTaxFrame, TVat7_v15PayableTaxFrame>,
    TVersionPages<TVat7_v16, TVat7_v16OutputTaxFrame, TVat7_v16InputTaxFrame, TVat7_v16PayableTaxFrame>,
    TVersionPages<TVat7_v17, TVat7_v17OutputTaxFrame, TVat7_v17InputTaxFrame, TVat7_v17PayableTaxFrame>,
    TVersionPages<TVat7_v18, TVat7_v18OutputTaxFrame, TVat7_v18InputTaxFrame, TVat7_v18PayableTaxFrame>>;
TYPED_TEST_SUITE(Vat7PagesTest, TAllVersions);

// Each page has an edit for exactly its version's positions, named after
// them; an editable one is bound to the property the declaration's layout
// gives the position (on the output page: the first id plus the distance
// from the first position), and a derived one is read-only.
TYPED_TEST(Vat7PagesTest, PositionsAndPropertiesAreThoseOfTheLayout)
{
  const TVersionFacts facts = this->Expected();
  const TVat7Version version = facts.Version;
  const std::vector<std::pair<TVat7AmountFrame*, const TPageFacts*>> pages = {
      {&this->Output, &facts.Output}, {&this->Input, &facts.Input}, {&this->Payable, &facts.Payable}};
  for (const auto& [frame, page] : pages) {
    SCOPED_TRACE(frame->objectName().toStdString());
    EXPECT_EQ(frame->EditablePositions(), page->Editable);
    EXPECT_EQ(frame->ComputedPositions(), page->Computed);
    EXPECT_EQ(static_cast<std::size_t>(frame->template findChildren<QLineEdit*>().size()),
              page->Editable.size() + page->Computed.size());
    for (int position : page->Editable) {
      SCOPED_TRACE(position);
      auto* edit = frame->template findChild<QLineEdit*>(QStringLiteral("EFld%1").arg(position));
      ASSERT_NE(edit, nullptr);
      EXPECT_EQ(edit, frame->Edit(position));
      EXPECT_FALSE(edit->isReadOnly());
      const std::optional<TVat7Field> field = Vat7FieldAt(version, position);
      ASSERT_TRUE(field.has_value());
      EXPECT_EQ(frame->PropertyIdAt(position), Vat7PropertyId(version, *field));
      if (frame == &this->Output) {
        EXPECT_EQ(frame->PropertyIdAt(position), facts.FirstOutputId + (position - facts.FirstOutput));
      }
      // The edit shows the property of that id.
      auto* property = dynamic_cast<TCurrencyProperty*>(this->Decl.Vat7Data->FindProperty(*frame->PropertyIdAt(position)));
      ASSERT_NE(property, nullptr);
      property->SetValue(Zl(1000 + position));
      frame->ShowValues(true);
      EXPECT_EQ(edit->text(), Vat7AmountText(Zl(1000 + position)));
      property->SetValue(Currency());
    }
    for (int position : page->Computed) {
      auto* edit = frame->template findChild<QLineEdit*>(QStringLiteral("EFld%1").arg(position));
      ASSERT_NE(edit, nullptr) << position;
      EXPECT_TRUE(edit->isReadOnly()) << position;
      EXPECT_TRUE(edit->font().bold()) << position;
      EXPECT_FALSE(frame->PropertyIdAt(position).has_value()) << position;
    }
  }
  EXPECT_EQ(this->Changes, 0);
}

// Typing into the low-rate tax: the amount is stored in whole złoty at each
// keystroke, the total follows, the edit keeps what was typed, the other
// edits show the display form, and the window is told.
TYPED_TEST(Vat7PagesTest, TypingStoresWholeZlotyAndTheTotalsFollow)
{
  const TVat7Version version = this->Decl.GetVersion();
  TVat7DataBase& data = *this->Decl.Vat7Data;
  data.Amount(TVat7Field::BasicRateTax)->SetValue(Zl(1234));
  this->Output.ShowValues(true);
  const int lowTax = Vat7Position(version, TVat7Field::LowRateTax);
  const int basicTax = Vat7Position(version, TVat7Field::BasicRateTax);
  const int total = Vat7DerivedPosition(version, TVat7Derived::TotalOutputTax);
  // 1234 written as typed elsewhere shows grouped once the page is shown.
  this->Output.Edit(basicTax)->setText(QStringLiteral("1234"));
  this->Changes = 0;

  this->TypeInto(this->Output.Edit(lowTax), QStringLiteral("12,6"));
  EXPECT_EQ(data.AmountOf(TVat7Field::LowRateTax), Zl(13));
  EXPECT_EQ(this->Output.Edit(lowTax)->text(), QStringLiteral("12,6"));
  EXPECT_EQ(this->Output.Edit(total)->text(), Vat7AmountText(Zl(1247)));
  EXPECT_EQ(this->Output.Edit(basicTax)->text(), QStringLiteral("1\u00a0234"));
  EXPECT_EQ(this->Changes, 5);  // the "0" deleted, then one a keystroke
  EXPECT_TRUE(this->Output.InvalidPositions().empty());

  // The payable page, shown again, follows the new output tax.
  this->Payable.ShowValues(true);
  const int payable = Vat7DerivedPosition(version, TVat7Derived::TaxPayable);
  EXPECT_EQ(this->Payable.Edit(payable)->text(), Vat7AmountText(Zl(1247)));

  // Emptying the edit stores 0 and the total drops.
  this->TypeInto(this->Output.Edit(lowTax), QString());
  EXPECT_EQ(data.AmountOf(TVat7Field::LowRateTax), Currency());
  EXPECT_EQ(this->Output.Edit(total)->text(), Vat7AmountText(Zl(1234)));
}

// Text that is no amount is kept in its edit, marked and answered as
// invalid; the amount stays what it was, showing the page again does not
// hide the text, typing an amount there mends it, and a new declaration
// forgets the mark.
TYPED_TEST(Vat7PagesTest, TextThatIsNoAmountIsKeptMarkedAndNotStored)
{
  const TVat7Version version = this->Decl.GetVersion();
  TVat7DataBase& data = *this->Decl.Vat7Data;
  const int surplus = Vat7Position(version, TVat7Field::PreviousSurplus);
  QLineEdit* edit = this->Input.Edit(surplus);
  this->TypeInto(edit, QStringLiteral("250"));
  ASSERT_EQ(data.AmountOf(TVat7Field::PreviousSurplus), Zl(250));

  for (const char* typed : {"25o", "12-3", "-", "1,2,3", "1e3", "99999999999"}) {
    SCOPED_TRACE(typed);
    this->PasteInto(edit, QString::fromUtf8(typed));
    EXPECT_EQ(data.AmountOf(TVat7Field::PreviousSurplus), Zl(250));
    EXPECT_EQ(this->Input.InvalidPositions(), std::vector<int>{surplus});
    EXPECT_TRUE(this->Input.HasInvalidPositions());
    EXPECT_EQ(edit->text(), QString::fromUtf8(typed));
    EXPECT_FALSE(edit->toolTip().isEmpty());
  }
  // Typed key by key, the amount is the last one the text read as.
  this->TypeInto(edit, QStringLiteral("7x"));
  EXPECT_EQ(data.AmountOf(TVat7Field::PreviousSurplus), Zl(7));
  EXPECT_TRUE(this->Input.HasInvalidPositions());
  this->PasteInto(edit, QStringLiteral("99999999999"));
  edit->clearFocus();
  this->Input.ShowValues(true);
  EXPECT_EQ(edit->text(), QStringLiteral("99999999999"));
  EXPECT_TRUE(this->Input.HasInvalidPositions());

  // Under a decimal comma the point is a decimal point too.
  this->TypeInto(edit, QStringLiteral("1.5"));
  EXPECT_EQ(data.AmountOf(TVat7Field::PreviousSurplus), Zl(2));
  EXPECT_FALSE(this->Input.HasInvalidPositions());
  EXPECT_TRUE(edit->toolTip().isEmpty());

  this->TypeInto(edit, QStringLiteral("abc"));
  ASSERT_TRUE(this->Input.HasInvalidPositions());
  typename TestFixture::Declaration other;
  this->Input.SetDeclaration(&other);
  this->Input.ShowValues(true);
  EXPECT_FALSE(this->Input.HasInvalidPositions());
  EXPECT_EQ(edit->text(), QStringLiteral("0"));
}

// The pages show each amount as it is, whole and with its sign, and never
// read it back nor notify while they write: a fraction from the computation
// stays in the data until the user changes an amount of the page.
TYPED_TEST(Vat7PagesTest, ShowingNeitherReadsBackNorNotifies)
{
  const TVat7Version version = this->Decl.GetVersion();
  TVat7DataBase& data = *this->Decl.Vat7Data;
  data.Amount(TVat7Field::FixedAssetsTax)->SetValue(Currency::FromRaw(126000));  // 12,6
  data.Amount(TVat7Field::OtherAcquisitionsTax)->SetValue(Zl(-1234567));
  for (TVat7AmountFrame* frame : this->Frames()) frame->ShowValues(true);
  EXPECT_EQ(this->Changes, 0);
  EXPECT_EQ(this->Input.Edit(Vat7Position(version, TVat7Field::FixedAssetsTax))->text(), QStringLiteral("13"));
  EXPECT_EQ(this->Input.Edit(Vat7Position(version, TVat7Field::OtherAcquisitionsTax))->text(),
            QStringLiteral("-1\u00a0234\u00a0567"));
  EXPECT_EQ(data.AmountOf(TVat7Field::FixedAssetsTax), Currency::FromRaw(126000));

  // Any change of the page reads every edit: the fraction becomes whole.
  this->TypeInto(this->Input.Edit(Vat7Position(version, TVat7Field::FixedAssetsNet)), QStringLiteral("5"));
  EXPECT_EQ(data.AmountOf(TVat7Field::FixedAssetsTax), Zl(13));
  EXPECT_EQ(this->Changes, 2);  // the "0" deleted, then the "5"
}

// Output 1000 and input 900 with a cash-register deduction of 300: the tax
// payable of -200 shows with its sign; refund terms beyond the surplus give
// an amount carried forward below 0, shown so.
TYPED_TEST(Vat7PagesTest, NegativeSettlementAmountsShowTheirSign)
{
  const TVat7Version version = this->Decl.GetVersion();
  TVat7DataBase& data = *this->Decl.Vat7Data;
  data.Amount(TVat7Field::BasicRateTax)->SetValue(Zl(1000));
  data.Amount(TVat7Field::OtherAcquisitionsTax)->SetValue(Zl(900));
  this->Payable.ShowValues(true);
  this->TypeInto(this->Payable.Edit(Vat7Position(version, TVat7Field::CashRegisterDeducted)), QStringLiteral("300"));
  EXPECT_EQ(this->Payable.Edit(Vat7DerivedPosition(version, TVat7Derived::TaxPayable))->text(), QStringLiteral("-200"));

  data.Amount(TVat7Field::BasicRateTax)->SetValue(Zl(400));
  data.Amount(TVat7Field::OtherAcquisitionsTax)->SetValue(Zl(1000));
  data.Amount(TVat7Field::CashRegisterDeducted)->SetValue(Currency());
  this->Payable.ShowValues(true);
  this->TypeInto(this->Payable.Edit(Vat7Position(version, TVat7Field::Refund25Days)), QStringLiteral("700"));
  EXPECT_EQ(this->Payable.Edit(Vat7DerivedPosition(version, TVat7Derived::InputTaxSurplus))->text(), QStringLiteral("600"));
  EXPECT_EQ(this->Payable.Edit(Vat7DerivedPosition(version, TVat7Derived::RefundTotal))->text(), QStringLiteral("700"));
  EXPECT_EQ(this->Payable.Edit(Vat7DerivedPosition(version, TVat7Derived::SurplusToCarryForward))->text(),
            QStringLiteral("-100"));
}

// A picture of each page of the version, and no caption cut.
TYPED_TEST(Vat7PagesTest, PagesShowEveryCaptionWhole)
{
  for (TVat7AmountFrame* frame : this->Frames()) {
    WindowKit::ShowForTest(*frame);
    EXPECT_TRUE(WindowKit::CutTexts(*frame).isEmpty()) << WindowKit::CutTexts(*frame).join('\n').toStdString();
    EXPECT_LE(frame->width(), 1366);
    WindowKit::SaveScreenshot(*frame);
    frame->hide();
  }
}

struct TAmountCase {
  const char* Name;
  const char* Text;
  bool Valid;
  std::int64_t Whole;
};

TEST(Vat7AmountTextTest, ReadsAndShowsWholeZloty)
{
  TScopedFormatSettings polish(PolishSettings());
  const TAmountCase cases[] = {
      {"BlankGroups", "1 234", true, 1234},       {"NoBreakGroups", "1\u00a0234", true, 1234},
      {"HalfUp", "1234,5", true, 1235},            {"BelowHalf", "2,49", true, 2},
      {"NegativeHalf", "-0,5", true, -1},          {"PointIsDecimal", "1.5", true, 2},
      {"NegativeComma", "-12,5", true, -13},       {"SmallFraction", "0,4", true, 0},
      {"Empty", "", true, 0},                      {"Blank", "  ", true, 0},
      {"Letters", "abc", false, 0},                {"LoneMinus", "-", false, 0},
      {"InnerMinus", "12-3", false, 0},            {"TwoSeparators", "1,2,3", false, 0},
      {"BeyondTheLargest", "10000000000", false, 0},
  };
  for (const TAmountCase& c : cases) {
    SCOPED_TRACE(c.Name);
    Currency value = Zl(777);
    EXPECT_EQ(Vat7ReadAmount(QString::fromUtf8(c.Text), value), c.Valid);
    EXPECT_EQ(value, c.Valid ? Zl(c.Whole) : Zl(777));
  }
  EXPECT_EQ(Vat7AmountText(Currency()), QStringLiteral("0"));
  EXPECT_EQ(Vat7AmountText(Zl(1234567)), QStringLiteral("1\u00a0234\u00a0567"));
  EXPECT_EQ(Vat7AmountText(Zl(-1234)), QStringLiteral("-1\u00a0234"));
  EXPECT_EQ(Vat7AmountText(Currency::FromRaw(25000)), QStringLiteral("3"));
  TScopedFormatSettings blank([] {
    TFormatSettings settings = PolishSettings();
    settings.ThousandSeparator = u' ';
    return settings;
  }());
  EXPECT_EQ(Vat7AmountText(Zl(1234567)), QStringLiteral("1 234 567"));
}

class Vat7V18PagesTest : public Vat7PagesTest<TVersionPages<TVat7_v18, TVat7_v18OutputTaxFrame, TVat7_v18InputTaxFrame,
                                                             TVat7_v18PayableTaxFrame>> {};

// Position 38 (means of transport) lowers the tax total; the "of which"
// positions 12 and 14 count in neither total.
TEST_F(Vat7V18PagesTest, TransportLowersTheTaxTotalAndOfWhichRowsCountNowhere)
{
  TypeInto(Output.Edit(19), QStringLiteral("1000"));
  TypeInto(Output.Edit(20), QStringLiteral("230"));
  EXPECT_EQ(Output.Edit(40)->text(), QStringLiteral("1\u00a0000"));
  EXPECT_EQ(Output.Edit(41)->text(), QStringLiteral("230"));
  TypeInto(Output.Edit(38), QStringLiteral("100"));
  EXPECT_EQ(Output.Edit(41)->text(), QStringLiteral("130"));
  TypeInto(Output.Edit(12), QStringLiteral("300"));
  TypeInto(Output.Edit(14), QStringLiteral("200"));
  EXPECT_EQ(Output.Edit(40)->text(), QStringLiteral("1\u00a0000"));
  EXPECT_EQ(Output.Edit(41)->text(), QStringLiteral("130"));
  EXPECT_EQ(Decl.Vat7Data->AmountOf(TVat7Field::AbroadArt100Net), Zl(300));
}

// The refund to the VAT account (58) counts in the refund total (57) like
// the three terms at 59 to 61; typing a term changes the refund and the
// amount carried forward (62) at each keystroke, never the tax payable or
// the surplus.
TEST_F(Vat7V18PagesTest, TheVatAccountCountsInTheRefundBesideTheThreeTerms)
{
  Decl.Vat7Data->Amount(TVat7Field::BasicRateTax)->SetValue(Zl(400));
  Decl.Vat7Data->Amount(TVat7Field::OtherAcquisitionsTax)->SetValue(Zl(1000));
  Decl.Vat7Data->Amount(TVat7Field::CashRegisterRefunded)->SetValue(Zl(50));
  Payable.ShowValues(true);
  EXPECT_EQ(Payable.Edit(54)->text(), QStringLiteral("0"));
  EXPECT_EQ(Payable.Edit(56)->text(), QStringLiteral("650"));
  TypeInto(Payable.Edit(58), QStringLiteral("100"));
  TypeInto(Payable.Edit(59), QStringLiteral("200"));
  TypeInto(Payable.Edit(61), QStringLiteral("50"));
  EXPECT_EQ(Payable.Edit(57)->text(), QStringLiteral("350"));
  EXPECT_EQ(Payable.Edit(62)->text(), QStringLiteral("300"));
  EXPECT_EQ(Payable.Edit(54)->text(), QStringLiteral("0"));
  EXPECT_EQ(Payable.Edit(56)->text(), QStringLiteral("650"));
  EXPECT_EQ(Decl.Vat7Data->AmountOf(TVat7Field::RefundToVatAccount), Zl(100));
  EXPECT_EQ(Decl.Vat7Data->AmountOf(TVat7Field::Refund180Days), Zl(50));
  EXPECT_EQ(Payable.PropertyIdAt(58), 1451);
  EXPECT_EQ(Payable.PropertyIdAt(61), 1454);
}

}  // namespace
