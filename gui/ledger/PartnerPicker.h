#pragma once
// TPartnerPicker: what the ledger windows need of a picker of one partner
// of a company (the entry editor, the annual report parameters): the
// partners list it offers, the chosen partner's id, filling and emptying.
// The picker itself is made by a later folder through the ledger hooks.
#include <QFrame>

#include <cstdint>
#include <functional>

namespace Zkdataspace {
class TPartnersList;
}

class TPartnerPicker : public QFrame {
  Q_OBJECT
public:
  explicit TPartnerPicker(QWidget* parent = nullptr);
  ~TPartnerPicker() override;

  // 0 when nothing is chosen or the item chosen has no partner.
  virtual std::uint32_t GetPartnerId() const = 0;
  virtual void SetPartnerId(std::uint32_t id) = 0;
  // Lists the partners of the list given (those not marked deleted); the
  // partner chosen before stays chosen while listed, so a window shown again
  // keeps the user's choice.
  virtual void Fill() = 0;
  virtual void ClearItems() = 0;

  // Not owned; the company is its parent.
  Zkdataspace::TPartnersList* Partners = nullptr;
  // Offer the company's owner when the company is not a partnership.
  bool OfferOwner = false;
  // Fired when the user picks an item.
  std::function<void(TPartnerPicker* sender)> OnChange;
};
