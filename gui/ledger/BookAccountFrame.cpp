#include "gui/ledger/BookAccountFrame.h"

#include "foundation/BaseForm.h"
#include "ledger/LedgerCodes.h"

#include <QComboBox>
#include <QVBoxLayout>

#include <array>

namespace {

namespace BA = Zkdataspace::BookAccount;

// The account code of each list position; the items' texts come from the
// language section, the placeholders name the ledger columns.
constexpr std::array<std::uint32_t, 7> PositionAccounts = {
  BA::Sales, BA::OtherRevenues, BA::GoodsAcquisition, BA::AcquisitionSideCosts,
  BA::Wages, BA::OtherExpenses, BA::ResearchAndDevelopment,
};
const char* const Placeholders[] = {"(7)", "(8)", "(10)", "(11)", "(12)", "(13)", "(16)"};

}  // namespace

TBookAccountFrame::TBookAccountFrame(QWidget* parent)
  : QFrame(parent)
{
  setObjectName(QStringLiteral("BookAccountFrame"));
  CBBookAccount = MakeComponent<QComboBox>(this, "CBBookAccount");
  CBBookAccount->setEditable(false);
  for (const char* text : Placeholders) CBBookAccount->addItem(QString::fromLatin1(text));
  CBBookAccount->setCurrentIndex(0);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(CBBookAccount);
  setFocusProxy(CBBookAccount);
  connect(CBBookAccount, &QComboBox::activated, this, &TBookAccountFrame::CBBookAccountSelect);
}

std::uint32_t TBookAccountFrame::GetBookAccount() const
{
  const int index = CBBookAccount->currentIndex();
  if (index < 0 || index >= static_cast<int>(PositionAccounts.size())) return 0;
  return PositionAccounts[static_cast<std::size_t>(index)];
}

void TBookAccountFrame::SetBookAccount(std::uint32_t account)
{
  for (std::size_t i = 0; i < PositionAccounts.size(); ++i) {
    if (PositionAccounts[i] == account) {
      CBBookAccount->setCurrentIndex(static_cast<int>(i));
      return;
    }
  }
}

void TBookAccountFrame::SetEnabled(bool value)
{
  CBBookAccount->setEnabled(value);
  setEnabled(value);
}

void TBookAccountFrame::CBBookAccountSelect()
{
  if (OnChange) OnChange(this);
}
