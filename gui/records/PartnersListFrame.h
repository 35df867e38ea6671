#pragma once
// TPartnersListFrame: a drop-down of the partners of a company, without
// typing. A company that is not a partnership shows nothing, or only the
// item "Właściciel firmy" (no partner) where the owner is offered.
#include "gui/ledger/PartnerPicker.h"

class QComboBox;

class TPartnersListFrame : public TPartnerPicker {
  Q_OBJECT
public:
  explicit TPartnersListFrame(QWidget* parent = nullptr);

  std::uint32_t GetPartnerId() const override;
  // In a partnership (or without the owner offered) chooses the partner with
  // that id, keeping the choice when none has it (0 takes the choice away);
  // otherwise the first item.
  void SetPartnerId(std::uint32_t id) override;
  // Lists the partners again; the partner chosen stays chosen while listed,
  // otherwise the first one is.
  void Fill() override;
  void ClearItems() override;

  void SetEnabled(bool value);

  QComboBox* CBPartners = nullptr;

protected:
  void focusInEvent(QFocusEvent* event) override;

private:
  bool IsPartnership() const;
  void CBPartnersSelect();
};
