// The VAT register against the VAT-7 computation: for a month of domestic
// sales, the register's amounts per rate are those the declaration puts on
// each rate's positions (amounts in whole złoty, so the declaration's
// rounding leaves them as they are).
#include "tests/gui/records/VatRegisterTestSupport.h"

#include "declarations/Vat7.h"
#include "declarations/Vat7Layout.h"

#include <QCheckBox>
#include <QGroupBox>

#include <optional>

namespace {

using namespace VatRegisterTest;
using Zkdataspace::TVat7Field;

class VatRegisterDeclarationTest : public TRegisterFixture {};

TEST_F(VatRegisterDeclarationTest, AmountsPerRateMatchTheDeclarationsPositions)
{
  Choose(false, 3, 2019, 1);
  NewVatRegisterWnd()->ApplyKindDefaults();
  for (QCheckBox* box : NewVatRegisterWnd()->GBTransactions->findChildren<QCheckBox*>()) box->setChecked(false);
  NewVatRegisterWnd()->CBSprzedazKraj->setChecked(true);
  TVatRegisterWnd& window = Open();
  const auto items = window.CollectRateItems(false);

  Zkdataspace::TBooksList books;
  books.Load(0);
  const auto declaration = Zkdataspace::CreateVat7Declaration(Zkdataspace::TVat7Version::V18);
  declaration->Compute(EncodeDate(2019, 3, 1), EncodeDate(2019, 3, 31), books);
  const auto amount = [&](TVat7Field field) {
    const TCurrencyProperty* value = declaration->Vat7Data->Amount(field);
    return value != nullptr ? static_cast<Currency>(*value) : Currency();
  };
  struct TRate {
    double Rate;
    TVat7Field Net;
    std::optional<TVat7Field> Tax;
  };
  const TRate rates[] = {{23, TVat7Field::BasicRateNet, TVat7Field::BasicRateTax},
                         {8, TVat7Field::MiddleRateNet, TVat7Field::MiddleRateTax},
                         {0, TVat7Field::ZeroRateNet, std::nullopt},
                         {-1, TVat7Field::ExemptNet, std::nullopt}};
  ASSERT_EQ(items.size(), std::size(rates));
  for (std::size_t i = 0; i < items.size(); ++i) {
    SCOPED_TRACE(rates[i].Rate);
    EXPECT_EQ(items[i].Rate, rates[i].Rate);
    EXPECT_EQ(items[i].Net, amount(rates[i].Net));
    EXPECT_EQ(items[i].Vat, rates[i].Tax ? amount(*rates[i].Tax) : Currency());
  }
  EXPECT_EQ(items[0].Vat, Currency(253));
}

}  // namespace
