#pragma once
// The three amount pages of the VAT-7 declaration window: output tax, input
// tax and tax payable, one frame class per form version and page.
//
// Every page is one TVat7AmountFrame built from a table of rows (the
// version's captions and the fields or derived totals shown on each row).
// Positions and property ids come from the declaration's layout
// (declarations/Vat7Layout.h), never from a table of the page's own. Each
// position has one edit named "EFld" and its position; an edit of a stored
// amount is editable, one of a derived amount (a total, the tax payable, the
// surplus, the refund, the amount carried forward) is read-only, bold, on the
// button-face colour, and is never read back.
//
// Amounts are whole złoty: shown without decimals, grouped by the regional
// thousands separator, a minus sign before a negative one, "0" for zero; a
// typed amount is rounded halves away from zero. Under a decimal comma a "."
// is read as the decimal point as well ("1.5" is 2). A text that is no amount
// (letters, a lone or inner minus, two separators, more than the program
// takes) is not stored: the position keeps its amount, its edit keeps the
// text and shows it as invalid, and InvalidPositions names it until the user
// types an amount there or another declaration is given. An empty edit is 0.
//
// The frame holds no amounts: the declaration's data object holds them and
// the declaration computes the derived ones. Nothing is shown or read before
// a declaration is given. Each change of an editable edit reads the page
// back, shows it again (the edit being typed in keeps its text) and then
// calls FOnChange; the writes of ShowValues never reach the change routine
// (FUpdating). Nothing here asks or reports: the declaration window decides
// what invalid positions mean for printing.
#include "declarations/Vat7Layout.h"
#include "foundation/Currency.h"

#include <QFrame>
#include <QString>

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <vector>

class QLineEdit;
class TCurrencyProperty;

namespace Zkdataspace {
class TVat7Declaration;
}  // namespace Zkdataspace

// What one edit of a page shows: a stored field or a derived amount.
struct TVat7Slot {
  enum class TKind : std::uint8_t { None, Field, Derived };
  TKind Kind = TKind::None;
  Zkdataspace::TVat7Field Field = Zkdataspace::TVat7Field::Count;
  Zkdataspace::TVat7Derived Derived = Zkdataspace::TVat7Derived::Count;

  static constexpr TVat7Slot Stored(Zkdataspace::TVat7Field field) { return {TKind::Field, field, Zkdataspace::TVat7Derived::Count}; }
  static constexpr TVat7Slot Computed(Zkdataspace::TVat7Derived derived) {
    return {TKind::Derived, Zkdataspace::TVat7Field::Count, derived};
  }
  constexpr bool IsEmpty() const { return Kind == TKind::None; }
};

// One row of a page's table.
struct TVat7PageRow {
  enum class TKind : std::uint8_t {
    Heading,      // a bold section heading across the page
    ColumnHeads,  // the captions of the two amount columns (Caption and Caption2)
    Amounts,      // a caption with an amount in either column or both
    Total,        // as Amounts, the caption bold
    Note,         // a caption alone (introduces the terms below it)
    Term,         // a short caption above its edit; consecutive terms share lines
  };
  TKind Kind = TKind::Amounts;
  const char* Caption = "";   // the form's text, UTF-8
  TVat7Slot Left;             // the first column (tax base, net value); a term's edit
  TVat7Slot Right;            // the second column (tax, the page's single amount column)
  bool Indented = false;      // an "of which" row or a sub-row of the settlement
  const char* Caption2 = "";  // ColumnHeads: the second column's caption
};

// The three pages, for callers that hold the version as a value.
enum class TVat7AmountPage : std::uint8_t { OutputTax, InputTax, PayableTax };

// The rows of the page in the version, top down: only rows whose fields the
// version holds.
std::vector<TVat7PageRow> Vat7PageRows(TVat7AmountPage page, Zkdataspace::TVat7Version version);

// An amount as the pages show it: whole złoty (halves away from zero), the
// regional thousands separator, a minus sign before a negative amount.
QString Vat7AmountText(Currency value);
// A typed amount in whole złoty. An empty or blank text is 0; false (value
// untouched) for text that is no amount or lies beyond the largest amount
// the program takes.
bool Vat7ReadAmount(const QString& text, Currency& value);

class TVat7AmountFrame : public QFrame {
  Q_OBJECT
public:
  using TChangeEvent = std::function<void(TVat7AmountFrame* Sender)>;

  ~TVat7AmountFrame() override;

  // --- in slot order
  // Writes every position: a stored amount unless all is false and its edit
  // has the focus, or its edit holds invalid text; the derived ones always.
  virtual void ShowValues(bool all);
  // Reads every editable edit into the declaration's data: whole złoty; an
  // invalid text leaves its position's amount and marks the edit.
  virtual void ReadValues();

  // The declaration shown; not owned. Giving one (or none) forgets every
  // invalid mark; the caller then shows the values.
  void SetDeclaration(Zkdataspace::TVat7Declaration* declaration);
  Zkdataspace::TVat7Declaration* GetDeclaration() const { return FDeclaration; }
  Zkdataspace::TVat7Version GetVersion() const { return FVersion; }
  TVat7AmountPage GetPage() const { return FPage; }
  bool IsUpdating() const { return FUpdating; }

  // The edit of the position; null when the page has no such position.
  QLineEdit* Edit(int position) const;
  // Ascending positions of the stored amounts, and of the derived ones.
  std::vector<int> EditablePositions() const;
  std::vector<int> ComputedPositions() const;
  // The data property an editable position is bound to; nothing for a
  // derived position or one the page lacks.
  std::optional<std::uint16_t> PropertyIdAt(int position) const;
  // The positions whose edit holds text that is no amount, ascending.
  std::vector<int> InvalidPositions() const;
  bool HasInvalidPositions() const;

  // Called after every handled change of an editable edit, with the frame.
  TChangeEvent FOnChange;

protected:
  // Names the frame after its class without the "T"; every page class's
  // constructor calls it.
  void NameAfterClass();

  TVat7AmountFrame(TVat7AmountPage page, Zkdataspace::TVat7Version version, QWidget* parent);

  // The change routine every editable edit's change runs: nothing while
  // FUpdating; else ReadValues, ShowValues(false) and FOnChange.
  void EFldChange();

  Zkdataspace::TVat7Declaration* FDeclaration = nullptr;
  bool FUpdating = false;

private:
  struct TPlace {
    int Position = 0;
    TVat7Slot Slot;
    QLineEdit* Edit = nullptr;
    bool Invalid = false;
  };

  void CreateComponents(const std::vector<TVat7PageRow>& rows);
  QLineEdit* MakeEdit(int position, const TVat7Slot& slot);
  int PositionOf(const TVat7Slot& slot) const;
  void MarkInvalid(TPlace& place, bool invalid);
  Currency DerivedAmount(Zkdataspace::TVat7Derived derived) const;
  TCurrencyProperty* Property(const TPlace& place) const;

  TVat7AmountPage FPage;
  Zkdataspace::TVat7Version FVersion;
  std::map<int, TPlace> FPlaces;  // by position, ascending
};

// --- The output tax page ("Podatek należny").
class TVat7OutputTaxFrame : public TVat7AmountFrame {
  Q_OBJECT
public:
  explicit TVat7OutputTaxFrame(QWidget* parent = nullptr);
  void EFld20Change() { EFldChange(); }
};
class TVat7_v15OutputTaxFrame : public TVat7AmountFrame {
  Q_OBJECT
public:
  explicit TVat7_v15OutputTaxFrame(QWidget* parent = nullptr);
  void EFld10Change() { EFldChange(); }
};
class TVat7_v16OutputTaxFrame : public TVat7AmountFrame {
  Q_OBJECT
public:
  explicit TVat7_v16OutputTaxFrame(QWidget* parent = nullptr);
  void EFld10Change() { EFldChange(); }
};
class TVat7_v17OutputTaxFrame : public TVat7AmountFrame {
  Q_OBJECT
public:
  explicit TVat7_v17OutputTaxFrame(QWidget* parent = nullptr);
  void EFld10Change() { EFldChange(); }
};
class TVat7_v18OutputTaxFrame : public TVat7AmountFrame {
  Q_OBJECT
public:
  explicit TVat7_v18OutputTaxFrame(QWidget* parent = nullptr);
  void EFld10Change() { EFldChange(); }
};

// --- The input tax page ("Podatek naliczony").
class TVat7InputTaxFrame : public TVat7AmountFrame {
  Q_OBJECT
public:
  explicit TVat7InputTaxFrame(QWidget* parent = nullptr);
  void EFld47Change() { EFldChange(); }
};
class TVat7_v15InputTaxFrame : public TVat7AmountFrame {
  Q_OBJECT
public:
  explicit TVat7_v15InputTaxFrame(QWidget* parent = nullptr);
  void EFld40Change() { EFldChange(); }
};
class TVat7_v16InputTaxFrame : public TVat7AmountFrame {
  Q_OBJECT
public:
  explicit TVat7_v16InputTaxFrame(QWidget* parent = nullptr);
  void EFld41Change() { EFldChange(); }
};
class TVat7_v17InputTaxFrame : public TVat7AmountFrame {
  Q_OBJECT
public:
  explicit TVat7_v17InputTaxFrame(QWidget* parent = nullptr);
  void EFld42Change() { EFldChange(); }
};
class TVat7_v18InputTaxFrame : public TVat7AmountFrame {
  Q_OBJECT
public:
  explicit TVat7_v18InputTaxFrame(QWidget* parent = nullptr);
  void EFld42Change() { EFldChange(); }
};

// --- The tax payable page ("Zobowiązanie podatkowe").
class TVat7PayableTaxFrame : public TVat7AmountFrame {
  Q_OBJECT
public:
  explicit TVat7PayableTaxFrame(QWidget* parent = nullptr);
  void EFld56Change() { EFldChange(); }
};
class TVat7_v15PayableTaxFrame : public TVat7AmountFrame {
  Q_OBJECT
public:
  explicit TVat7_v15PayableTaxFrame(QWidget* parent = nullptr);
  void EFld49Change() { EFldChange(); }
};
class TVat7_v16PayableTaxFrame : public TVat7AmountFrame {
  Q_OBJECT
public:
  explicit TVat7_v16PayableTaxFrame(QWidget* parent = nullptr);
  void EFld50Change() { EFldChange(); }
};
class TVat7_v17PayableTaxFrame : public TVat7AmountFrame {
  Q_OBJECT
public:
  explicit TVat7_v17PayableTaxFrame(QWidget* parent = nullptr);
  void EFld52Change() { EFldChange(); }
};
class TVat7_v18PayableTaxFrame : public TVat7AmountFrame {
  Q_OBJECT
public:
  explicit TVat7_v18PayableTaxFrame(QWidget* parent = nullptr);
  void EFld52Change() { EFldChange(); }
};

// A new frame of the page's class for the version, owned by the parent.
TVat7AmountFrame* CreateVat7AmountFrame(TVat7AmountPage page, Zkdataspace::TVat7Version version,
                                        QWidget* parent = nullptr);
