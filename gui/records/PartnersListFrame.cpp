#include "gui/records/PartnersListFrame.h"

#include "foundation/GuiTalvero.h"
#include "foundation/BaseForm.h"
#include "ledger/Company.h"
#include "ledger/Partner.h"

#include <QComboBox>
#include <QHBoxLayout>

TPartnersListFrame::TPartnersListFrame(QWidget* parent)
  : TPartnerPicker(parent)
{
  setObjectName(QStringLiteral("PartnersListFrame"));
  CBPartners = MakeComponent<QComboBox>(this, "CBPartners");
  CBPartners->setEditable(false);
  CBPartners->setMinimumWidth(220);
  CBPartners->setSizeAdjustPolicy(QComboBox::AdjustToContentsOnFirstShow);
  auto* layout = new QHBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(CBPartners);
  setFocusPolicy(Qt::StrongFocus);
  setFocusProxy(CBPartners);
  connect(CBPartners, &QComboBox::activated, this, [this](int) { CBPartnersSelect(); });
}

bool TPartnersListFrame::IsPartnership() const
{
  const Zkdataspace::TCompany* company = Partners != nullptr ? Partners->GetCompany() : nullptr;
  return company != nullptr && static_cast<bool>(company->Partnership);
}

std::uint32_t TPartnersListFrame::GetPartnerId() const
{
  if (CBPartners->currentIndex() < 0) return 0;
  return CBPartners->currentData().toUInt();
}

void TPartnersListFrame::SetPartnerId(std::uint32_t id)
{
  if (IsPartnership() || !OfferOwner) {
    // No partner has id 0: it takes the choice away.
    if (id == 0) {
      CBPartners->setCurrentIndex(-1);
      return;
    }
    const int index = CBPartners->findData(QVariant::fromValue<uint>(id));
    if (index >= 0) CBPartners->setCurrentIndex(index);
    return;
  }
  if (CBPartners->count() > 0) CBPartners->setCurrentIndex(0);
}

void TPartnersListFrame::Fill()
{
  // A window shown again refills the list: the partner chosen before stays
  // chosen while the list still offers them.
  const std::uint32_t chosen = GetPartnerId();
  CBPartners->clear();
  if (!IsPartnership() && OfferOwner) {
    CBPartners->addItem(VRT_LngStrW("PARTNERSLISTFRAME", "Owner"), QVariant::fromValue<uint>(0));
    CBPartners->setCurrentIndex(0);
    return;
  }
  if (Partners != nullptr && IsPartnership()) {
    for (int i = 0; i < Partners->GetCount(); ++i) {
      const Zkdataspace::TPartner* partner = Partners->GetItem(i);
      if (partner == nullptr || !partner->IsNotDeleted()) continue;
      CBPartners->addItem(partner->GetFullName(), QVariant::fromValue<uint>(partner->Id));
    }
  }
  const int kept = chosen != 0 ? CBPartners->findData(QVariant::fromValue<uint>(chosen)) : -1;
  CBPartners->setCurrentIndex(kept >= 0 ? kept : (CBPartners->count() > 0 ? 0 : -1));
}

void TPartnersListFrame::ClearItems()
{
  CBPartners->clear();
  CBPartners->setCurrentIndex(-1);
}

void TPartnersListFrame::SetEnabled(bool value)
{
  CBPartners->setEnabled(value);
  setEnabled(value);
}

void TPartnersListFrame::focusInEvent(QFocusEvent* event)
{
  TPartnerPicker::focusInEvent(event);
  if (CBPartners->isEnabled()) CBPartners->setFocus();
}

void TPartnersListFrame::CBPartnersSelect()
{
  if (OnChange) OnChange(this);
}
