#pragma once
// The ledger windows' hook set: the windows and printouts of later folders
// (printing, the record and declaration windows) that the ledger windows
// open, and the ledger's own shared windows that its lists reach without
// knowing their classes. Each is installed by the installer of the folder
// that makes it (InstallLedgerWindows, InstallPrintingWindows, ...); what is
// not installed is not offered: the button or command that needs it is
// disabled.
//
// Every hook that shows a window shows it modally, with the given window as
// its popup parent when one is given, and clears that again on every way
// out. The entries frame has a hook set of its own (BookItemsFrameHooks.h).
#include "foundation/HookSet.h"

#include <QStringList>

#include <cstdint>
#include <functional>

class QWidget;
class TBaseForm;
class TObjectBaseWndEx;
class TObjectsFrame;
class TPartnerPicker;

namespace Zkdataspace {
class TBasicDocument;
class TBook;
class TBookItem;
class TBookItemTemplate;
class TBookSummary;
class TCompany;
class TCustomer;
class TEquipmentRecordItem;
}  // namespace Zkdataspace

// Shows the book properties dialog modally on a book (load, show); true when
// it closed with OK.
using TBookPropertiesRun = THook<bool(Zkdataspace::TBook& book)>;
// Copies the company data of the settings into a company.
using TCompanyFromSettings = THook<void(Zkdataspace::TCompany& company)>;
// Lets the user pick a stored customer searched by the column (202 name,
// 204 NIP) and fills `picked` with its values; false when the user
// cancelled.
using TCustomerPick = THook<bool(std::uint32_t searchColumn, Zkdataspace::TCustomer& picked)>;
// Edits a new template (no id, mode 3) made from an entry; the template
// editor stores it when the user confirms.
using TBookItemTemplateEdit = THook<void(TBaseForm& popupParent, Zkdataspace::TBookItemTemplate& itemTemplate)>;
// Edits a new item of the equipment record; true when the user confirmed.
using TEquipmentItemEdit = THook<bool(TBaseForm& popupParent, Zkdataspace::TEquipmentRecordItem& item)>;
// Settles a purchase entry proportionally; on true the window has changed
// the entry's amount and its VAT record.
using TProportionalSettlementRun = THook<bool(TBaseForm& popupParent, Zkdataspace::TBookItem& item)>;
// Edits the special VAT marks of a record in the window that knows them;
// true when the user confirmed a new value.
using TSpecialVatMarksEdit = THook<bool(TBaseForm& popupParent, std::uint32_t& marks)>;
// Makes the VAT lines frame of the entry editors on a parent: an item frame
// over a VAT record's lines (SetObjectList with the record's Items,
// RefreshRows, StoreRows) with "Jak do księgi" shown; beforeAdd runs before
// a line is added, so that the editor writes its controls into the entry
// first. StoreRows with validate refuses a cell that holds no number,
// naming its line.
using TVatItemsFrameMaker = THook<TObjectsFrame*(QWidget* parent, std::function<void()> beforeAdd)>;
// Makes the partners-with-shares frame (an item frame over a company's
// partners list) on a parent.
using TPartnersFrameMaker = THook<TObjectsFrame*(QWidget* parent)>;
// Makes the picker of one partner of a company (without the owner offered)
// on a parent.
using TPartnerPickerMaker = THook<TPartnerPicker*(QWidget* parent)>;
// The book's contributions and taxation rules (the company's own, or each
// partner's); true when the user confirmed, the company then changed in
// memory and the book to be stored by the caller.
using TContributionsEdit = THook<bool(TBaseForm& popupParent, Zkdataspace::TBook& book)>;
// Writes the printout of a receipt (internal or cost-update) in the
// renderer's markup with the settings' receipt layout.
using TReceiptScriptWriter = THook<void(Zkdataspace::TBasicDocument& receipt, QStringList& output)>;
// Writes the book summary printout of a summary, with the note under line
// a) on the book's opening stock (empty for none).
using TBookSummaryPrintout =
    THook<void(Zkdataspace::TBookSummary& summary, const QString& openingStockNote, QStringList& lines)>;

struct TLedgerHooks : THookSet {
  TLedgerHooks() : THookSet("Ledger") {}

  // The book window (the edit window of the books list) and the book
  // properties dialog; the books list and the book window reach them here.
  TWindowHook<TObjectBaseWndEx> BookWnd{*this, "BookWnd"};
  TBookPropertiesRun RunBookProperties{*this, "RunBookProperties"};
  // Fills a new book's company data from the program's settings.
  TCompanyFromSettings CompanyFromSettings{*this, "CompanyFromSettings"};
  // The customer blocks of the entry and receipt editors.
  TCustomerPick PickCustomer{*this, "PickCustomer"};
  // The entry editor's "save as template", "add to equipment" and
  // proportional settlement.
  TBookItemTemplateEdit EditBookItemTemplate{*this, "EditBookItemTemplate"};
  TEquipmentItemEdit EditEquipmentItem{*this, "EditEquipmentItem"};
  TProportionalSettlementRun RunProportionalSettlement{*this, "RunProportionalSettlement"};
  // The entry and template editors' "Więcej..." (special VAT marks) and
  // their VAT lines.
  TSpecialVatMarksEdit EditSpecialVatMarks{*this, "EditSpecialVatMarks"};
  TVatItemsFrameMaker MakeVatItemsFrame{*this, "MakeVatItemsFrame"};
  // The partners page of the book properties.
  TPartnersFrameMaker MakePartnersFrame{*this, "MakePartnersFrame"};
  // The partner pickers of the entry editor and the annual report
  // parameters.
  TPartnerPickerMaker MakePartnerPicker{*this, "MakePartnerPicker"};
  // The book window's "ZUS i PIT...".
  TContributionsEdit EditContributions{*this, "EditContributions"};
  // The printouts of the receipt editors and of the book summary.
  TReceiptScriptWriter WriteReceiptScript{*this, "WriteReceiptScript"};
  TBookSummaryPrintout WriteBookSummaryScript{*this, "WriteBookSummaryScript"};
};

TLedgerHooks& LedgerHooks();
