// The company frame moves a company between its controls and the object,
// trimmed, and enables the controls the legal form needs.
#include "app/CompanyFrame.h"
#include "foundation/BaseForm.h"
#include "gui/framework/frames/TDateFrame.h"
#include "ledger/Book.h"
#include "ledger/Company.h"
#include "tests/foundation/WindowTestSupport.h"
#include "tests/support/WindowKit.h"

#include <QLineEdit>
#include <QRadioButton>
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
