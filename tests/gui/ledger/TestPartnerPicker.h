/*
 * Carries each partner's id as the data of its combo row, so choosing, reading and refilling go by
 * id and survive a change of row order. The combo stays empty until Fill runs, and 0 means no
 * choice.
 */
#pragma once
// A plain partner picker for the ledger windows' tests (the real one belongs
// to the record windows): a drop-down of the partners not marked deleted,
// installed as the ledger's picker maker while a scope lives.
#include "gui/ledger/LedgerHooks.h"
#include "gui/ledger/PartnerPicker.h"
#include "ledger/Company.h"
#include "ledger/Partner.h"

#include <QComboBox>
#include <QHBoxLayout>

class TTestPartnerPicker : public TPartnerPicker {
public:
  explicit TTestPartnerPicker(QWidget* parent) : TPartnerPicker(parent)
  {
    Combo = new QComboBox(this);
    Combo->setObjectName(QStringLiteral("CBPartners"));
    (new QHBoxLayout(this))->addWidget(Combo);
    setFocusProxy(Combo);
  }
  std::uint32_t GetPartnerId() const override { return Combo->currentIndex() < 0 ? 0 : Combo->currentData().toUInt(); }
  void SetPartnerId(std::uint32_t id) override
  {
    const int index = Combo->findData(QVariant::fromValue<uint>(id));
    // An unknown id leaves the choice as it was; 0, when no row carries it, gives index -1 and
    // deselects.
    if (index >= 0 || id == 0) Combo->setCurrentIndex(index);
  }
  void Fill() override
  {
    // Read before the clear, which drops the current row and its id.
    const std::uint32_t chosen = GetPartnerId();
    Combo->clear();
    const Zkdataspace::TCompany* company = Partners != nullptr ? Partners->GetCompany() : nullptr;
    if (company == nullptr || !company->Partnership) return;
    for (int i = 0; i < Partners->GetCount(); ++i)
      if (Partners->GetItem(i)->IsNotDeleted())
        Combo->addItem(Partners->GetItem(i)->GetFullName(), QVariant::fromValue<uint>(Partners->GetItem(i)->Id));
    // If partner 7 was chosen and is now deleted, the search gives -1 and the first row is taken.
    const int kept = chosen != 0 ? Combo->findData(QVariant::fromValue<uint>(chosen)) : -1;
    Combo->setCurrentIndex(kept >= 0 ? kept : (Combo->count() > 0 ? 0 : -1));
  }
  void ClearItems() override { Combo->clear(); }

  QComboBox* Combo = nullptr;
};

struct TTestPartnerPickerScope {
  TTestPartnerPickerScope()
  {
    LedgerHooks().MakePartnerPicker = [](QWidget* parent) -> TPartnerPicker* { return new TTestPartnerPicker(parent); };
  }
  // Empties the hook instead of restoring an earlier maker, so scopes must not nest.
  ~TTestPartnerPickerScope() { LedgerHooks().MakePartnerPicker = nullptr; }
};
