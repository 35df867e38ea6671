#include "gui/ledger/PartnerPicker.h"

TPartnerPicker::TPartnerPicker(QWidget* parent)
  : QFrame(parent)
{
}

TPartnerPicker::~TPartnerPicker() = default;
