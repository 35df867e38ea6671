#pragma once
// The VAT part of a ledger entry as the entry editors of the ledger windows
// reach it: the VAT lines frame they embed, the special VAT markings dialog
// and the proportional settlement of a purchase. The two dialogs are made
// once (by CreateVatWindows at start-up) and reused.
class TProportionalTaxSettlementWnd;
class TSpecialVatQualifications_v17Wnd;

// Makes the two dialogs and installs the ledger's hooks that reach them and
// the maker of the VAT lines frame.
void CreateVatWindows();

TProportionalTaxSettlementWnd* ProportionalTaxSettlementWnd();
TSpecialVatQualifications_v17Wnd* SpecialVatQualificationsWnd();
