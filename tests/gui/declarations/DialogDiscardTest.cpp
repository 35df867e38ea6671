// The declaration dialogs that take typing (the VAT-7 creation, the JPK_VAT
// and JPK_PKPIR parameters with their taxpayer pages) leave it as every
// editor does: unchanged, Escape, "Anuluj" and the close box close at once;
// after a change each asks "Na pewno odrzucić zmiany?" with No the default,
// No keeps the dialog with the change, Yes closes it; OK never asks.
#include "tests/gui/declarations/JpkVatGuiTestSupport.h"

#include "gui/declarations/NewJpkPkpirWnd.h"
#include "gui/declarations/NewJpkVatWnd.h"
#include "gui/declarations/Vat7CreateWnd.h"
#include "gui/framework/dialogs/YearBox.h"
#include "gui/records/TaxationPeriodFrame.h"
#include "tests/support/DiscardWalk.h"

namespace {

class DialogDiscardTest : public JpkRoadTest::TJpkRoadFixture {
protected:
  DialogDiscardTest()
  {
    for (TBaseForm* window : std::initializer_list<TBaseForm*>{&Vat7Create, &JpkVat, &JpkPkpir}) Texts.Translate(window);
    AddBook(2018);
    AddBook(2019);
    StoreBooks();
  }
  ~DialogDiscardTest() override { Vat7Create.FSelectedBooks = nullptr; }

  TVat7CreateWnd Vat7Create;
  TNewJpkVatWnd JpkVat;
  TNewJpkPkpirWnd JpkPkpir;
  Zkdataspace::TBooksList Selected;
};

TEST_F(DialogDiscardTest, EveryDialogAsksBeforeDroppingWhatWasTyped)
{
  const DiscardWalk::TDialogCase cases[] = {
      {"Vat7CreateWnd",
       [this]() -> TBaseForm& {
         // A period of the program's VAT-7 forms.
         Vat7Create.FSelectedBooks = &Selected;
         Vat7Create.TaxationPeriodFrame->UDYearM->setValue(2018);
         return Vat7Create;
       },
       "ETaxOffice", "Pierwszy Urząd Skarbowy w Łodzi", "BCancel", "BCreate"},
      // Each run of the JPK roads reads the books and the taxpayer anew.
      {"NewJpkVatWnd, taxpayer",
       [this]() -> TBaseForm& {
         JpkVat.Initialize();
         return JpkVat;
       },
       "ELastName", "Nowak-Kowalska", "BCancel", "BCreate"},
      {"NewJpkPkpirWnd, taxpayer",
       [this]() -> TBaseForm& {
         JpkPkpir.Initialize();
         return JpkPkpir;
       },
       "EFullName", "Usługi Remontowe s.c."},
      // A NIP that fails its check digit is told when its field is left:
      // never when the dialog is left without it.
      {"NewJpkPkpirWnd, suspect NIP",
       [this]() -> TBaseForm& {
         JpkPkpir.Initialize();
         return JpkPkpir;
       },
       "EVatid", "1234567890"},
      {"NewJpkPkpirWnd, tax office",
       [this]() -> TBaseForm& {
         JpkPkpir.Initialize();
         return JpkPkpir;
       },
       "CBDictionary"},
  };
  for (const DiscardWalk::TDialogCase& c : cases) DiscardWalk::ExpectAsksBeforeDropping(Boxes, c);
}

}  // namespace
