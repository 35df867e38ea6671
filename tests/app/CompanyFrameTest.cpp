// The company frame moves a company between its controls and the object,
// trimmed, and enables the controls the legal form needs.
#include "app/CompanyFrame.h"
#include "foundation/BaseForm.h"
#include "foundation/GuiTalvero.h"
#include "foundation/MessageBoxes.h"
#include "gui/framework/frames/TDateFrame.h"
#include "ledger/Book.h"
#include "ledger/Company.h"
#include "tests/foundation/WindowTestSupport.h"
#include "tests/support/ScriptedDialogs.h"
#include "tests/support/WindowKit.h"

#include <QLineEdit>
#include <QRadioButton>
#include <QTest>
#include <QVBoxLayout>

namespace {

class CompanyFrameTest : public testing::Test {
protected:
  void Load(Zkdataspace::TCompany& company)
  {
    Frame.FCompany = &company;
    Frame.ObjectToControls();
  }
  WindowTest::TBuiltinTexts Texts;
  TCompanyFrame Frame;
};

// A NIP the user types is checked as he leaves it: a domestic one gone
// wrong is warned about, and kept; a NIP loaded from the data is not.
TEST_F(CompanyFrameTest, ATypedNipGoneWrongIsWarnedAboutAndKept)
{
  TestSupport::TScriptedMessageBoxes boxes;
  const struct {
    const char* Nip;
    bool Warned;
  } cases[] = {
      {"526-025-02-74", false}, {"123-456-32-19", true}, {"PL5260250274", false},
      {"PL 1234563219", true},  {"DE123456789", false},  {"", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Nip);
    Zkdataspace::TCompany company;
    Load(company);
    boxes.Calls.clear();
    Frame.EVatid->setFocus();
    QTest::keyClicks(Frame.EVatid, QString::fromUtf8(c.Nip));
    QTest::keyClick(Frame.EVatid, Qt::Key_Return);
    ASSERT_EQ(boxes.Calls.size(), c.Warned ? 1u : 0u);
    if (c.Warned) {
      EXPECT_EQ(boxes.Calls[0].Text, VRT_LngStrW("GENERAL", "SuspectNipWarning", QString::fromUtf8(c.Nip)));
      EXPECT_EQ(boxes.Calls[0].Flags & MB_ICONMASK, MB_ICONWARNING);
    }
    Frame.ControlsToObject();
    EXPECT_EQ(company.VatId.AsString(), QString::fromUtf8(c.Nip)) << "the user may go on";
    QTest::keyClick(Frame.EVatid, Qt::Key_Return);
    EXPECT_EQ(boxes.Calls.size(), c.Warned ? 1u : 0u) << "once for a text";
  }
  Zkdataspace::TCompany stored;
  stored.VatId = QStringLiteral("1234563219");
  Load(stored);
  boxes.Calls.clear();
  QTest::keyClick(Frame.EVatid, Qt::Key_Return);
  EXPECT_TRUE(boxes.Calls.empty()) << "a loaded NIP is the user's to see";
}

TEST_F(CompanyFrameTest, RoundTripsAPartnershipAndTrims)
{
  Zkdataspace::TCompany company;
  company.Partnership = true;
  company.FullName = QStringLiteral("Zakład Stolarski s.c.");
  company.VatId = QStringLiteral("5260250274");
  company.City = QStringLiteral("Łódź");
  Load(company);
  Frame.EStreet->setText(QStringLiteral("  Piotrkowska  "));
  Frame.EFlat->setText(QStringLiteral("   "));
  Frame.ControlsToObject();
  EXPECT_TRUE(static_cast<bool>(company.Partnership));
  EXPECT_EQ(company.FullName.AsString(), QStringLiteral("Zakład Stolarski s.c."));
  EXPECT_EQ(company.Street.AsString(), QStringLiteral("Piotrkowska"));
  EXPECT_EQ(company.Flat.AsString(), QString());
  EXPECT_EQ(company.City.AsString(), QStringLiteral("Łódź"));
  EXPECT_FALSE(Frame.EPesel->isEnabled());
  EXPECT_TRUE(Frame.EFullName->isEnabled());
}

TEST_F(CompanyFrameTest, FullNameOfANaturalPersonIsKeptOnlyWhenEditable)
{
  for (const bool editable : {true, false}) {
    Zkdataspace::TCompany company;
    company.FirstName = QStringLiteral("Jan");
    company.LastName = QStringLiteral("Kowalski");
    Frame.FFullNameEditable = editable;
    Load(company);
    EXPECT_EQ(Frame.EFullName->isEnabled(), editable);
    Frame.EFullName->setText(QStringLiteral(" Usługi Jan Kowalski "));
    Frame.ControlsToObject();
    EXPECT_EQ(company.FullName.AsString(), editable ? QStringLiteral("Usługi Jan Kowalski") : QString());
    EXPECT_EQ(company.FirstName.AsString(), QStringLiteral("Jan"));
  }
}

TEST_F(CompanyFrameTest, SwitchingToAPartnershipClearsThePersonFields)
{
  Zkdataspace::TCompany company;
  company.FirstName = QStringLiteral("Jan");
  company.LastName = QStringLiteral("Kowalski");
  company.Pesel = QStringLiteral("80010112345");
  company.BirthDate = EncodeDate(1980, 1, 1);
  int changes = 0;
  Frame.OnLegalFormChange = [&](TCompanyFrame*) { ++changes; };
  Load(company);
  EXPECT_EQ(changes, 0);
  EXPECT_TRUE(Frame.EPesel->isEnabled());
  Frame.RBPartnership->click();
  EXPECT_EQ(changes, 1);
  EXPECT_FALSE(Frame.EPesel->isEnabled());
  EXPECT_FALSE(Frame.BirthDateFrame->isEnabled());
  Frame.ControlsToObject();
  EXPECT_TRUE(static_cast<bool>(company.Partnership));
  EXPECT_EQ(company.FirstName.AsString(), QString());
  EXPECT_EQ(company.Pesel.AsString(), QString());
  EXPECT_EQ(static_cast<TDateTime>(company.BirthDate), 0.0);
  EXPECT_EQ(Frame.EPesel->text(), QStringLiteral("80010112345"));
}

// The owner's birth date is a person's like any other: a day in the future
// or before 1900 is marked invalid and never taken for the stored one.
TEST_F(CompanyFrameTest, TheOwnersBirthDateIsOneAPersonCanHave)
{
  Zkdataspace::TCompany company;
  company.BirthDate = EncodeDate(1978, 5, 12);
  Load(company);
  const struct {
    const char* Typed;
    bool Valid;
  } rows[] = {{"16.12.2101", false}, {"31.12.1899", false}, {"01.01.1900", true}, {"03.04.1981", true}};
  for (const auto& row : rows) {
    SCOPED_TRACE(row.Typed);
    Load(company);
    Frame.BirthDateFrame->EDate->setText(QString::fromUtf8(row.Typed));
    EXPECT_EQ(Frame.BirthDateFrame->IsDateValid(), row.Valid);
    Frame.ControlsToObject();
    EXPECT_EQ(static_cast<TDateTime>(company.BirthDate),
              row.Valid ? Frame.BirthDateFrame->GetDate() : EncodeDate(1978, 5, 12));
    company.BirthDate = EncodeDate(1978, 5, 12);
  }
}

TEST_F(CompanyFrameTest, LegalFormIsFixedOnceTheBookIsStored)
{
  Zkdataspace::TCompany free;
  Load(free);
  EXPECT_TRUE(Frame.RBPerson->isEnabled());
  Zkdataspace::TBook book;
  Zkdataspace::TCompany* owned = book.Company;
  ASSERT_NE(owned, nullptr);
  Load(*owned);
  EXPECT_TRUE(Frame.RBPartnership->isEnabled());
  book.Id = 4;
  Load(*owned);
  EXPECT_FALSE(Frame.RBPerson->isEnabled());
  EXPECT_FALSE(Frame.RBPartnership->isEnabled());
}

TEST_F(CompanyFrameTest, PictureWithBuiltinTexts)
{
  Zkdataspace::TCompany company;
  company.FirstName = QStringLiteral("Małgorzata");
  company.LastName = QStringLiteral("Brzęczyszczykiewicz");
  Frame.FFullNameEditable = true;
  Load(company);
  // The frame's texts reach it through the section of the window that
  // holds it; a bare window of the frame's section stands in here.
  TBaseForm host;
  host.setObjectName(QStringLiteral("COMPANYFRAME"));
  auto* frame = new TCompanyFrame(&host);
  frame->FFullNameEditable = true;
  frame->FCompany = &company;
  frame->ObjectToControls();
  (new QVBoxLayout(&host))->addWidget(frame);
  ASSERT_TRUE(Texts.Translate(&host));
  WindowTest::ExpectKeysNameComponents(host, "COMPANYFRAME");
  EXPECT_EQ(frame->RBPartnership->text(), QStringLiteral("Spółka osobowa"));
  host.resize(560, host.sizeHint().height());
  WindowKit::ShowForTest(host);
  WindowKit::ExpectNoCutText(host);
  WindowKit::SaveScreenshot(host, QStringLiteral("CompanyFrame"));
}

}  // namespace
