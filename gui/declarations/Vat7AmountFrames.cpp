/*
 * Turns a table of page rows into a grid of captions and edits, and carries amounts between those
 * edits and a declaration. The grid is built once, in the constructor; MakeEdit records each edit
 * in FPlaces, and the later methods work from that map. Typing runs EFldChange, which parses the
 * edits into the declaration's data, then rewrites the edits from that data and from the totals
 * the declaration computes. Giving a declaration does not fill the page, so SetDeclaration must be
 * followed by ShowValues(true) before anything is read back.
 */
#include "gui/declarations/Vat7AmountFrames.h"

#include "declarations/Vat7.h"
#include "foundation/AmountText.h"
#include "foundation/DisplayTexts.h"
#include "gui/framework/edit/InvalidMark.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QScopeGuard>

namespace {

using Zkdataspace::TVat7Derived;
using Zkdataspace::TVat7Version;

// Design sizes at 96 dpi.
constexpr int CaptionWidth = 308;      // a row with a tax base column
constexpr int WideCaptionWidth = 446;  // a row with the right-hand column only
// Applied once to an indented caption or note, twice to a block of terms.
constexpr int Indent = 19;
constexpr int EditWidth = 110;
constexpr int FontPixels = 11;
const QColor EditText(0, 0, 128);  // navy

// Holds true because ReadValues skips SetValue for an edit whose text cannot be parsed.
QString InvalidHint()
{
  return QStringLiteral("Wpisany tekst nie jest kwotą. Pozycja zachowuje poprzednią kwotę.");
}

}  // namespace

// The text has to be readable by Vat7ReadAmount: ReadValues parses every editable edit, including
// those last written by ShowValues and not touched by the user.
QString Vat7AmountText(Currency value)
{
  return QString::fromUtf8(CurrToDisplayStr(value, 0, true, false));
}

bool Vat7ReadAmount(const QString& text, Currency& value)
{
  // Parsed into a local first, so a failed read leaves the caller's value as it was.
  Currency read;
  if (ReadAmountText(text, -1, read) != TNumberTextResult::Valid) return false;
  value = read.Rounded(0);
  return true;
}

TVat7AmountFrame::TVat7AmountFrame(TVat7AmountPage page, TVat7Version version, QWidget* parent)
  : QFrame(parent), FPage(page), FVersion(version)
{
  CreateComponents(Vat7PageRows(page, version));
}

TVat7AmountFrame::~TVat7AmountFrame() = default;

// metaObject() is virtual, and during the base constructor it would still describe
// TVat7AmountFrame; that is why the page classes call this from their own constructors.
// TVat7_v18InputTaxFrame becomes "Vat7_v18InputTaxFrame".
void TVat7AmountFrame::NameAfterClass()
{
  setObjectName(QString::fromLatin1(metaObject()->className()).mid(1));
}

// The same field can sit at different positions in different form versions, so the number is
// looked up with FVersion. 0 stands for no position, and addEdit then leaves the cell blank.
int TVat7AmountFrame::PositionOf(const TVat7Slot& slot) const
{
  switch (slot.Kind) {
    case TVat7Slot::TKind::Field: return Zkdataspace::Vat7Position(FVersion, slot.Field);
    case TVat7Slot::TKind::Derived: return Zkdataspace::Vat7DerivedPosition(FVersion, slot.Derived);
    case TVat7Slot::TKind::None: break;
  }
  return 0;
}

QLineEdit* TVat7AmountFrame::MakeEdit(int position, const TVat7Slot& slot)
{
  auto* edit = MakeComponent<QLineEdit>(this, QStringLiteral("EFld%1").arg(position).toLatin1().constData());
  const int dpi = logicalDpiX();
  edit->setFixedWidth(EditWidth * dpi / 96);
  edit->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  QPalette palette = edit->palette();
  palette.setColor(QPalette::Text, EditText);
  if (slot.Kind == TVat7Slot::TKind::Derived) {
    edit->setReadOnly(true);
    // Tab passes over a computed amount, while a click still allows its text to be selected and
    // copied.
    edit->setFocusPolicy(Qt::ClickFocus);
    palette.setColor(QPalette::Base, palette.color(QPalette::Button));
    QFont bold = edit->font();
    bold.setBold(true);
    edit->setFont(bold);
  } else {
    // textChanged fires for setText as well as for typing, hence the FUpdating check in
    // EFldChange. Computed edits are not connected, so rewriting a total starts nothing.
    connect(edit, &QLineEdit::textChanged, this, &TVat7AmountFrame::EFldChange);
  }
  edit->setPalette(palette);
  // Keyed by position, so a position may occur only once on a page; a second edit would replace
  // the first in the map.
  FPlaces[position] = TPlace{position, slot, edit, false};
  return edit;
}

// Grid columns: 0 holds the caption, 1 the left amount, 2 the right amount, and 3 is empty and
// takes the spare width.
void TVat7AmountFrame::CreateComponents(const std::vector<TVat7PageRow>& rows)
{
  const int dpi = logicalDpiX();
  // Whole-number arithmetic that drops the fraction: the 11 pixel font at 120 dpi becomes 13, not
  // 13.75.
  auto scaled = [dpi](int pixels) { return pixels * dpi / 96; };
  QFont font(QStringLiteral("Arial"));
  font.setPixelSize(scaled(FontPixels));
  setFont(font);
  QFont boldFont = font;
  boldFont.setBold(true);

  auto* grid = new QGridLayout(this);
  grid->setContentsMargins(scaled(8), scaled(8), scaled(8), scaled(8));
  grid->setHorizontalSpacing(scaled(20));
  grid->setVerticalSpacing(scaled(6));
  grid->setColumnStretch(3, 1);

  int labelNo = 0;
  // Numbers follow creation order, so inserting a row into the table renames the labels after it.
  auto makeLabel = [this, &labelNo](const char* caption) {
    auto* label = MakeComponent<QLabel>(this, QStringLiteral("Label%1").arg(++labelNo).toLatin1().constData());
    label->setText(QString::fromUtf8(caption));
    return label;
  };
  auto addEdit = [this, grid](const TVat7Slot& slot, int row, int column) {
    if (slot.IsEmpty()) return;
    const int position = PositionOf(slot);
    if (position == 0) return;
    grid->addWidget(MakeEdit(position, slot), row, column, Qt::AlignTop);
  };

  int row = 0;
  // i counts table rows and row counts grid rows; they drift apart when a run of terms takes
  // several table rows but one grid row.
  for (std::size_t i = 0; i < rows.size(); ++i, ++row) {
    const TVat7PageRow& line = rows[i];
    const int indent = line.Indented ? scaled(Indent) : 0;
    switch (line.Kind) {
      case TVat7PageRow::TKind::Heading: {
        QLabel* label = makeLabel(line.Caption);
        label->setFont(boldFont);
        label->setWordWrap(true);
        grid->addWidget(label, row, 0, 1, 3);
        break;
      }
      case TVat7PageRow::TKind::ColumnHeads: {
        QLabel* left = makeLabel(line.Caption);
        QLabel* right = makeLabel(line.Caption2);
        for (QLabel* label : {left, right}) {
          label->setAlignment(Qt::AlignHCenter | Qt::AlignBottom);
          label->setWordWrap(true);
        }
        grid->addWidget(left, row, 1);
        grid->addWidget(right, row, 2);
        break;
      }
      case TVat7PageRow::TKind::Note: {
        QLabel* label = makeLabel(line.Caption);
        label->setContentsMargins(indent, 0, 0, 0);
        grid->addWidget(label, row, 0, 1, 3);
        break;
      }
      case TVat7PageRow::TKind::Term: {
        // The terms that follow one another share lines: three to a line,
        // or two lines of two when there are four.
        std::size_t last = i;
        while (last + 1 < rows.size() && rows[last + 1].Kind == TVat7PageRow::TKind::Term) ++last;
        const int count = static_cast<int>(last - i + 1);
        // With four terms, the last one (t = 3) has its caption at row 2, column 1 and its edit at
        // row 3, column 1. With three, the captions fill row 0 and the edits row 1.
        const int perLine = count == 4 ? 2 : count;
        auto* terms = new QGridLayout();
        terms->setContentsMargins(indent * 2, 0, 0, 0);
        terms->setHorizontalSpacing(scaled(20));
        terms->setVerticalSpacing(scaled(2));
        for (int t = 0; t < count; ++t) {
          const TVat7PageRow& term = rows[i + static_cast<std::size_t>(t)];
          const int position = PositionOf(term.Left);
          QLabel* label = makeLabel(term.Caption);
          terms->addWidget(label, (t / perLine) * 2, t % perLine);
          QLineEdit* edit = MakeEdit(position, term.Left);
          label->setBuddy(edit);
          terms->addWidget(edit, (t / perLine) * 2 + 1, t % perLine);
        }
        // The first unused column takes the spare width, keeping the terms together at the left.
        terms->setColumnStretch(perLine, 1);
        grid->addLayout(terms, row, 0, 1, 3);
        // The whole run is placed; the loop's ++i then moves to the row after the last term.
        i = last;
        break;
      }
      case TVat7PageRow::TKind::Amounts:
      case TVat7PageRow::TKind::Total: {
        QLabel* label = makeLabel(line.Caption);
        label->setWordWrap(true);
        // The font and margins are set before the height is measured below, since bold text and an
        // indent can both make the caption wrap onto more lines.
        if (line.Kind == TVat7PageRow::TKind::Total) label->setFont(boldFont);
        label->setContentsMargins(indent, 0, 0, 0);
        const int width = scaled(line.Left.IsEmpty() ? WideCaptionWidth : CaptionWidth);
        label->setFixedWidth(width);
        // A wrapped caption at a fixed width takes the lines it needs; the
        // layout alone would give it the height of one.
        label->setMinimumHeight(label->heightForWidth(width));
        // Without a left amount the caption also spans column 1, so the right amount stays in line
        // with those of the other rows.
        if (line.Left.IsEmpty())
          grid->addWidget(label, row, 0, 1, 2, Qt::AlignTop);
        else
          grid->addWidget(label, row, 0, Qt::AlignTop);
        addEdit(line.Left, row, 1);
        addEdit(line.Right, row, 2);
        break;
      }
    }
  }
  // row is now the first unused grid row; it takes the spare height and keeps the page packed to
  // the top.
  grid->setRowStretch(row, 1);
}

// Null for a computed slot, which is how ReadValues passes over the totals, and null while there
// is no declaration data.
TCurrencyProperty* TVat7AmountFrame::Property(const TPlace& place) const
{
  if (FDeclaration == nullptr || FDeclaration->Vat7Data == nullptr) return nullptr;
  if (place.Slot.Kind != TVat7Slot::TKind::Field) return nullptr;
  return FDeclaration->Vat7Data->Amount(place.Slot.Field);
}

// Uses FDeclaration unchecked; ShowValues tests it before calling.
Currency TVat7AmountFrame::DerivedAmount(TVat7Derived derived) const
{
  switch (derived) {
    case TVat7Derived::TotalNetBase: return FDeclaration->GetTotalNetBase();
    case TVat7Derived::TotalOutputTax: return FDeclaration->GetTotalOutputTax();
    case TVat7Derived::TotalInputTax: return FDeclaration->GetTotalInputTax();
    case TVat7Derived::TaxPayable: return FDeclaration->GetTaxPayable();
    case TVat7Derived::InputTaxSurplus: return FDeclaration->GetInputTaxSurplus();
    case TVat7Derived::RefundTotal: return FDeclaration->GetRefundTotal();
    case TVat7Derived::SurplusToCarryForward: return FDeclaration->GetSurplusToCarryForward();
    case TVat7Derived::Count: break;
  }
  return Currency();
}

void TVat7AmountFrame::ShowValues(bool all)
{
  if (FDeclaration == nullptr || FDeclaration->Vat7Data == nullptr) return;
  FUpdating = true;
  // Clears the flag however the function is left; if it stayed set, EFldChange would ignore all
  // later typing.
  const auto cleared = qScopeGuard([this] { FUpdating = false; });
  auto write = [](QLineEdit* edit, Currency value) {
    const QString text = Vat7AmountText(value);
    // An edit is written only when its text differs, so the cursor of an
    // unchanged edit stays where it was.
    if (edit->text() != text) edit->setText(text);
  };
  for (auto& [position, place] : FPlaces) {
    if (place.Slot.Kind == TVat7Slot::TKind::Derived) {
      write(place.Edit, DerivedAmount(place.Slot.Derived));
      continue;
    }
    // Invalid text stays in view until the user mends it: rewriting it with
    // the kept amount would hide that the typed amount was not taken.
    if (place.Invalid || (!all && place.Edit->hasFocus())) continue;
    if (const TCurrencyProperty* property = Property(place)) write(place.Edit, *property);
  }
}

// Reads the whole page, not just the edit that changed. The edits must already show the current
// declaration: a blank edit counts as 0 and would overwrite a stored amount.
void TVat7AmountFrame::ReadValues()
{
  if (FDeclaration == nullptr || FDeclaration->Vat7Data == nullptr) return;
  for (auto& [position, place] : FPlaces) {
    TCurrencyProperty* property = Property(place);
    if (property == nullptr) continue;
    Currency value;
    const bool valid = Vat7ReadAmount(place.Edit->text(), value);
    MarkInvalid(place, !valid);
    if (valid) property->SetValue(value);
  }
}

void TVat7AmountFrame::MarkInvalid(TPlace& place, bool invalid)
{
  // Also protects the computed edits: SetDeclaration passes them here with false, and since they
  // are never marked, they leave before their button-face colour could be replaced.
  if (place.Invalid == invalid) return;
  place.Invalid = invalid;
  QPalette palette = place.Edit->palette();
  // The normal background comes from the default palette, because the edit's own palette holds the
  // invalid colour by now.
  palette.setColor(QPalette::Base, invalid ? InvalidMark::Background : QPalette().color(QPalette::Base));
  palette.setColor(QPalette::Text, invalid ? InvalidMark::Text : EditText);
  place.Edit->setPalette(palette);
  place.Edit->setToolTip(invalid ? InvalidHint() : QString());
}

// The marks must go before the new values are shown, as ShowValues skips marked edits. The old
// texts remain until then.
void TVat7AmountFrame::SetDeclaration(Zkdataspace::TVat7Declaration* declaration)
{
  FDeclaration = declaration;
  for (auto& [position, place] : FPlaces) MarkInvalid(place, false);
}

QLineEdit* TVat7AmountFrame::Edit(int position) const
{
  const auto found = FPlaces.find(position);
  return found != FPlaces.end() ? found->second.Edit : nullptr;
}

// The map is ordered by position, so the list needs no sorting; the other position lists rely on
// this too.
std::vector<int> TVat7AmountFrame::EditablePositions() const
{
  std::vector<int> positions;
  for (const auto& [position, place] : FPlaces)
    if (place.Slot.Kind == TVat7Slot::TKind::Field) positions.push_back(position);
  return positions;
}

std::vector<int> TVat7AmountFrame::ComputedPositions() const
{
  std::vector<int> positions;
  for (const auto& [position, place] : FPlaces)
    if (place.Slot.Kind == TVat7Slot::TKind::Derived) positions.push_back(position);
  return positions;
}

std::optional<std::uint16_t> TVat7AmountFrame::PropertyIdAt(int position) const
{
  const auto found = FPlaces.find(position);
  if (found == FPlaces.end() || found->second.Slot.Kind != TVat7Slot::TKind::Field) return std::nullopt;
  return Zkdataspace::Vat7PropertyId(FVersion, found->second.Slot.Field);
}

// Reports the marks left by the last ReadValues; the texts are not parsed again here.
std::vector<int> TVat7AmountFrame::InvalidPositions() const
{
  std::vector<int> positions;
  for (const auto& [position, place] : FPlaces)
    if (place.Invalid) positions.push_back(position);
  return positions;
}

bool TVat7AmountFrame::HasInvalidPositions() const
{
  for (const auto& [position, place] : FPlaces)
    if (place.Invalid) return true;
  return false;
}

// Reading comes first because the totals are computed from the stored data, and FOnChange comes
// last so its receiver finds data and page up to date. Typing "12.5" stores 13 while the focused
// edit keeps "12.5"; a later change in another edit reads it as 13 again and then shows "13".
void TVat7AmountFrame::EFldChange()
{
  if (FUpdating) return;
  ReadValues();
  ShowValues(false);
  if (FOnChange) FOnChange(this);
}
