/*
 * Builds one page of boxes, an optional spin box, text edits and a date for a form version and
 * keeps it in step with the declaration's data. The constructor fills FBoxes and FEdits, the
 * field-to-control tables that connecting, showing, reading and looking up all walk. A user's
 * change runs ValuesChanged, which moves the controls into the data, the data back into the
 * controls and then calls FOnChange. FUpdating is shared between ShowValues, which holds it while
 * writing, and ValuesChanged, which returns at once when it is set. Without an assigned
 * FDeclaration, reading and showing do nothing.
 */
#include "gui/declarations/Vat7OthersFrame.h"

#include "declarations/Vat7.h"
#include "foundation/BaseForm.h"
#include "foundation/MySettings.h"
#include "gui/framework/frames/TDateFrame.h"

#include <QCheckBox>
#include <QEvent>
#include <QFont>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QSpinBox>
#include <QVBoxLayout>

#include <algorithm>

using Zkdataspace::TVat7Field;
using Zkdataspace::TVat7Version;

namespace {

// Sets a flag for the life of the block, however it is left.
struct TOthersUpdating {
  // The destructor writes false, not the earlier value, so two of these must not be nested on one
  // flag: the end of the inner one would lift the outer guard.
  explicit TOthersUpdating(bool& flag) : Flag(flag) { Flag = true; }
  ~TOthersUpdating() { Flag = false; }
  bool& Flag;
};

QLabel* OthersHeading(QWidget* parent, const char* name, const QString& text)
{
  auto* label = MakeComponent<QLabel>(parent, name);
  label->setText(text);
  // Starting from the label's own font keeps its family and size; only the weight changes.
  QFont bold = label->font();
  bold.setBold(true);
  label->setFont(bold);
  return label;
}

// Joins the parts in order: "EFld" with 61 gives "EFld61", and "Fld" with 61 and "Frame" gives
// "Fld61Frame".
QString OthersControlName(const char* prefix, int position, const char* suffix = "")
{
  return QString::fromLatin1(prefix) + QString::number(position) + QString::fromLatin1(suffix);
}

} // namespace

TVat7OthersFrameBase::TVat7OthersFrameBase(TVat7Version version, QWidget* parent)
  : QFrame(parent),
    FVersion(version)
{
  // The controls must exist first: ConnectEvents walks FBoxes and FEdits and dereferences
  // DateFrame.
  CreateComponents();
  ConnectEvents();
}

bool TVat7OthersFrameBase::HasCount() const
{
  // Position 0 stands for a field that the version's layout lacks.
  return Zkdataspace::Vat7Position(FVersion, TVat7Field::VatZdCount) != 0;
}

// The box belongs to the frame through its Qt parent and the row holds a plain pointer. Rows are
// kept in the order of the calls, which later becomes the tab order. Placing the box in a layout
// is left to the caller.
QCheckBox* TVat7OthersFrameBase::AddBox(TVat7Field field, const QString& caption)
{
  auto* box = new QCheckBox(this);
  box->setObjectName(OthersControlName("CBFld", Zkdataspace::Vat7Position(FVersion, field)));
  box->setText(caption);
  FBoxes.push_back({field, box});
  return box;
}

QLineEdit* TVat7OthersFrameBase::AddEdit(TVat7Field field)
{
  auto* edit = new QLineEdit(this);
  edit->setObjectName(OthersControlName("EFld", Zkdataspace::Vat7Position(FVersion, field)));
  FEdits.push_back({field, edit});
  return edit;
}

void TVat7OthersFrameBase::CreateComponents()
{
  const bool v18 = FVersion == TVat7Version::V18;
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(8, 8, 8, 8);
  column->setSpacing(6);

  column->addWidget(OthersHeading(this, "LAdditionalInfo", QStringLiteral("INFORMACJE DODATKOWE")));
  auto* activities = MakeComponent<QLabel>(this, "LActivities");
  activities->setText(QStringLiteral("Podatnik wykonywał w okresie rozliczeniowym czynności, o których mowa w:"));
  column->addWidget(activities);
  auto* articles = new QHBoxLayout;
  articles->addWidget(AddBox(TVat7Field::Art119, QStringLiteral("art. 119 ustawy")));
  articles->addWidget(AddBox(TVat7Field::Art120, QStringLiteral("art. 120 ust. 4 lub 5 ustawy")));
  articles->addWidget(AddBox(TVat7Field::Art122, QStringLiteral("art. 122 ustawy")));
  articles->addWidget(AddBox(TVat7Field::Art136, QStringLiteral("art. 136 ustawy")));
  articles->addStretch(1);
  column->addLayout(articles);
  // The layout decides here, not the version; where the box is not made, Box() returns null for
  // this field.
  if (Zkdataspace::Vat7Position(FVersion, TVat7Field::Art89bSec4Increase) != 0)
    column->addWidget(AddBox(TVat7Field::Art89bSec4Increase,
                             QStringLiteral("Podatnik w okresie rozliczeniowym dokonał zwiększenia podatku naliczonego "
                                            "na podstawie art.89b ust.4 ustawy")));
  if (v18) {
    column->addWidget(AddBox(TVat7Field::Art108d,
                             QStringLiteral("Podatnik korzysta z obniżenia zobowiązania podatkowego, o którym mowa w "
                                            "art. 108d ustawy")));
    column->addWidget(AddBox(TVat7Field::RefundToVatAccountRequest,
                             QStringLiteral("Podatnik wnioskuje o zwrot podatku na rachunek VAT (wykazany w poz. 58)")));
  }

  column->addSpacing(6);
  column->addWidget(OthersHeading(this, "LAttachments", QStringLiteral("INFORMACJA O ZAŁĄCZNIKACH")));
  auto* requests = new QHBoxLayout;
  requests->addWidget(AddBox(TVat7Field::VatZzAttached, v18 ? QStringLiteral("Wniosek o zwrot podatku (VAT-ZZ)")
                                                            : QStringLiteral("Wniosek o zwrot podatku")));
  requests->addWidget(AddBox(TVat7Field::VatZtAttached,
                             v18 ? QStringLiteral("Wniosek o przyspieszenie zwrotu podatku (VAT-ZT)")
                                 : QStringLiteral("Wniosek o przyspieszenie zwrotu podatku")));
  requests->addStretch(1);
  column->addLayout(requests);
  auto* notice = new QHBoxLayout;
  notice->addWidget(AddBox(TVat7Field::VatZdAttached,
                           v18 ? QStringLiteral("Zawiadomienie o skorygowaniu podstawy opodatkowania oraz kwoty podatku "
                                                "należnego (VAT-ZD)")
                               : QStringLiteral("VAT-ZD")));
  // Without a count position UDCount, ECount and LCount stay null, and the other methods test
  // UDCount before touching them.
  if (HasCount()) {
    const int position = Zkdataspace::Vat7Position(FVersion, TVat7Field::VatZdCount);
    UDCount = new QSpinBox(this);
    UDCount->setObjectName(OthersControlName("UDFld", position));
    UDCount->setRange(MinVatZdCount, MaxVatZdCount);
    // Events are connected only after this method, so the starting value is not reported as a
    // change.
    UDCount->setValue(MinVatZdCount);
    UDCount->setAlignment(Qt::AlignCenter);
    // The number changes through the arrows only; its edit keeps the
    // position's name.
    ECount = UDCount->findChild<QLineEdit*>();
    ECount->setObjectName(OthersControlName("EFld", position));
    // Set on the inner edit, not on the spin box, because a read-only spin box would refuse its
    // arrows as well.
    ECount->setReadOnly(true);
    // Room for three digits, one more than the maximum of 99 needs, plus 40 pixels beside the
    // text.
    UDCount->setFixedWidth(UDCount->fontMetrics().horizontalAdvance(QStringLiteral("000")) + 40);
    LCount = new QLabel(this);
    LCount->setObjectName(OthersControlName("LFld", position));
    LCount->setText(QStringLiteral("szt."));
    notice->addSpacing(12);
    notice->addWidget(UDCount);
    notice->addWidget(LCount);
  }
  notice->addStretch(1);
  column->addLayout(notice);

  column->addSpacing(6);
  column->addWidget(OthersHeading(
      this, "LSigner",
      FVersion == TVat7Version::Base ? QStringLiteral("OŚWIADCZENIE PODATNIKA LUB OSOBY REPREZENTUJĄCEJ PODATNIKA")
                                     : QStringLiteral("PODPIS PODATNIKA LUB OSOBY REPREZENTUJĄCEJ PODATNIKA")));
  auto* signer = new QGridLayout;
  signer->setHorizontalSpacing(8);
  signer->setVerticalSpacing(2);
  // Each field takes two grid rows, the label in the given row and the control below it. The
  // e-mail placed at row 2, column 0, span 2 has its label in row 2 and its edit in row 3, both
  // across columns 0 and 1; so a second line of fields starts at row 2, not 1.
  auto labelled = [this, signer](QWidget* control, int position, const QString& caption, int row, int col, int span) {
    auto* label = new QLabel(this);
    label->setObjectName(OthersControlName("LFld", position));
    label->setText(caption);
    label->setBuddy(control);
    signer->addWidget(label, row, col, 1, span);
    signer->addWidget(control, row + 1, col, 1, span);
  };
  auto position = [this](TVat7Field field) { return Zkdataspace::Vat7Position(FVersion, field); };
  labelled(AddEdit(TVat7Field::SignerFirstName), position(TVat7Field::SignerFirstName), QStringLiteral("Imię:"), 0, 0,
           1);
  labelled(AddEdit(TVat7Field::SignerLastName), position(TVat7Field::SignerLastName), QStringLiteral("Nazwisko:"), 0,
           1, 1);
  labelled(AddEdit(TVat7Field::SignerPhone), position(TVat7Field::SignerPhone),
           QStringLiteral("Telefon kontaktowy:"), 0, 2, 1);
  DateFrame = new TTDateFrame(this);
  DateFrame->setObjectName(OthersControlName("Fld", position(TVat7Field::FillingDate), "Frame"));
  DateFrame->SetEditable(true);
  DateFrame->SetShowClear(true);
  if (v18) {
    labelled(AddEdit(TVat7Field::SignerEmail), position(TVat7Field::SignerEmail), QStringLiteral("Adres e-mail:"), 2,
             0, 2);
    labelled(DateFrame, position(TVat7Field::FillingDate), QStringLiteral("Data wypełnienia:"), 2, 2, 1);
  } else {
    labelled(DateFrame, position(TVat7Field::FillingDate), QStringLiteral("Data wypełnienia:"), 0, 3, 1);
  }
  // All four columns share the width equally, also in version 18, where column 3 holds nothing.
  for (int col = 0; col < 4; ++col) signer->setColumnStretch(col, 1);
  column->addLayout(signer);
  column->addStretch(1);

  // Tab order follows the layout, top to bottom and left to right.
  QWidget* previous = nullptr;
  // The first call only remembers its widget; each later call links the one before to the new one,
  // so the order of calls is the tab order.
  auto chain = [&previous](QWidget* next) {
    if (previous != nullptr) QWidget::setTabOrder(previous, next);
    previous = next;
  };
  for (const TBoxRow& row : FBoxes) {
    chain(row.Box);
    // The count stands beside the VAT-ZD box, so it follows that box at once rather than coming
    // after the whole table.
    if (row.Field == TVat7Field::VatZdAttached && UDCount != nullptr) chain(UDCount);
  }
  for (TVat7Field field : {TVat7Field::SignerFirstName, TVat7Field::SignerLastName, TVat7Field::SignerPhone})
    chain(Edit(field));
  // Other versions have no e-mail edit, and Edit() would hand the chain a null widget.
  if (v18) chain(Edit(TVat7Field::SignerEmail));
  chain(DateFrame->EDate);
}

void TVat7OthersFrameBase::ConnectEvents()
{
  // QCheckBox::clicked comes from the user's action and not from setChecked, so ShowValues can set
  // boxes without setting this off.
  for (const TBoxRow& row : FBoxes) connect(row.Box, &QCheckBox::clicked, this, [this] { ValuesChanged(); });
  // Unlike clicked, valueChanged also fires when code sets the value; FUpdating is what keeps
  // ShowValues from starting the change routine through it.
  if (UDCount != nullptr)
    connect(UDCount, &QSpinBox::valueChanged, this, [this] { ValuesChanged(); });
  DateFrame->OnChange = [this](TTDateFrame*) { ValuesChanged(); };
  // The signer edits join the change routine as each version's form had
  // it: version 16 at every change of the text, the base version when the
  // edit is clicked; the other versions read them back before an output.
  if (FVersion == TVat7Version::V16) {
    for (const TEditRow& row : FEdits)
      connect(row.Edit, &QLineEdit::textChanged, this, [this] { ValuesChanged(); });
  } else if (FVersion == TVat7Version::Base) {
    for (const TEditRow& row : FEdits) row.Edit->installEventFilter(this);
  }
}

// Runs before the edit handles the mouse release. The event is only observed: the result comes
// from QFrame, so the edit still gets its click.
bool TVat7OthersFrameBase::eventFilter(QObject* watched, QEvent* event)
{
  if (event->type() == QEvent::MouseButtonRelease) {
    for (const TEditRow& row : FEdits)
      if (row.Edit == watched) ValuesChanged();
  }
  return QFrame::eventFilter(watched, event);
}

// A linear search of the rows AddBox stored; a field never added reaches the end and gives null.
QCheckBox* TVat7OthersFrameBase::Box(TVat7Field field) const
{
  const auto found = std::find_if(FBoxes.begin(), FBoxes.end(), [field](const TBoxRow& row) { return row.Field == field; });
  return found != FBoxes.end() ? found->Box : nullptr;
}

// The same search over FEdits. StoreSignerInSettings relies on the null to tell whether there is
// an e-mail to store.
QLineEdit* TVat7OthersFrameBase::Edit(TVat7Field field) const
{
  const auto found = std::find_if(FEdits.begin(), FEdits.end(), [field](const TEditRow& row) { return row.Field == field; });
  return found != FEdits.end() ? found->Edit : nullptr;
}

void TVat7OthersFrameBase::UpdateControls()
{
  if (UDCount == nullptr) return;
  // The box needs no null test, as CreateComponents adds it in every version.
  const bool ticked = Box(TVat7Field::VatZdAttached)->isChecked();
  UDCount->setEnabled(ticked);
  LCount->setEnabled(ticked);
}

void TVat7OthersFrameBase::ValuesChanged()
{
  // Changes made before a declaration is assigned are dropped, not kept for later.
  if (FUpdating || FDeclaration == nullptr) return;
  // Reading must come before showing, or the old data would overwrite what the user has just
  // entered. If 3 is stored and the arrow moves the count to 4, ReadValues stores 4 and ShowValues
  // then finds nothing to change.
  ReadValues();
  ShowValues();
  if (FOnChange) FOnChange(this);
  // ShowValues normally did this already; the repeat follows whatever the FOnChange receiver
  // changed, and covers the case where missing Vat7Data made ShowValues return early.
  UpdateControls();
}

void TVat7OthersFrameBase::ShowValues()
{
  if (FDeclaration == nullptr || FDeclaration->Vat7Data == nullptr) return;
  const Zkdataspace::TVat7DataBase& data = *FDeclaration->Vat7Data;
  {
    // The inner block ends the guard as soon as the controls are written, before UpdateControls
    // runs.
    TOthersUpdating updating(FUpdating);
    for (const TBoxRow& row : FBoxes)
      if (const TBooleanProperty* flag = data.Flag(row.Field)) row.Box->setChecked(*flag);
    if (UDCount != nullptr) {
      const std::uint32_t count = *data.Number(TVat7Field::VatZdCount);
      // Clamped while still unsigned, so a huge count cannot turn negative in the cast: 0 shows as
      // 1, 7 as 7 and 150 as 99. The data keeps its own number until the next ReadValues stores
      // the shown one.
      UDCount->setValue(static_cast<int>(std::clamp<std::uint32_t>(count, MinVatZdCount, MaxVatZdCount)));
    }
    for (const TEditRow& row : FEdits) {
      // With "Anna " in the edit and "Anna" stored the two count as equal, so the user can go on
      // typing a second name.
      const QString stored = data.Text(row.Field)->AsString();
      // Rewriting an edit that already says this would move the caret of
      // the one being typed in and undo the blanks the user is typing.
      if (row.Edit->text().trimmed() != stored) row.Edit->setText(stored);
    }
    // The date being typed stays as typed, a wrong one too (printing refuses
    // it), rather than giving way to the last valid date at each keystroke.
    if (!DateFrame->EDate->hasFocus() || DateFrame->GetDate() != data.FillingDate())
      DateFrame->SetDate(data.FillingDate());
  }
  // Needed here because setChecked raises no clicked signal, so nothing else would bring the count
  // controls in line with the box.
  UpdateControls();
}

// Copies every control, not just the changed one. Called before ShowValues has filled the frame,
// it would put the empty controls over the stored values.
void TVat7OthersFrameBase::ReadValues()
{
  if (FDeclaration == nullptr || FDeclaration->Vat7Data == nullptr) return;
  Zkdataspace::TVat7DataBase& data = *FDeclaration->Vat7Data;
  for (const TBoxRow& row : FBoxes)
    if (TBooleanProperty* flag = data.Flag(row.Field)) *flag = row.Box->isChecked();
  // The spin box's range keeps the value within 1 to 99, so the cast to unsigned loses nothing.
  if (UDCount != nullptr) *data.Number(TVat7Field::VatZdCount) = static_cast<std::uint32_t>(UDCount->value());
  for (const TEditRow& row : FEdits) *data.Text(row.Field) = row.Edit->text().trimmed();
  data.FillingDate() = DateFrame->GetDate();
}

// Takes the texts from the edits and not from the data, so it works without a declaration too.
void TVat7OthersFrameBase::StoreSignerInSettings()
{
  TMySettings& settings = *Settings();
  settings.SetVat7FirstName(Edit(TVat7Field::SignerFirstName)->text().trimmed());
  settings.SetVat7LastName(Edit(TVat7Field::SignerLastName)->text().trimmed());
  settings.SetVat7Phone(Edit(TVat7Field::SignerPhone)->text().trimmed());
  if (const QLineEdit* email = Edit(TVat7Field::SignerEmail)) settings.SetVat7Email(email->text().trimmed());
}

// The base constructor has built and connected the whole page before this body runs; only the
// object name is left to set. The same holds for the four constructors below.
TVat7OthersFrame::TVat7OthersFrame(QWidget* parent) : TVat7OthersFrameBase(TVat7Version::Base, parent)
{
  setObjectName(QStringLiteral("Vat7OthersFrame"));
}

TVat7_v15OthersFrame::TVat7_v15OthersFrame(QWidget* parent) : TVat7OthersFrameBase(TVat7Version::V15, parent)
{
  setObjectName(QStringLiteral("Vat7_v15OthersFrame"));
}

TVat7_v16OthersFrame::TVat7_v16OthersFrame(QWidget* parent) : TVat7OthersFrameBase(TVat7Version::V16, parent)
{
  setObjectName(QStringLiteral("Vat7_v16OthersFrame"));
}

TVat7_v17OthersFrame::TVat7_v17OthersFrame(QWidget* parent) : TVat7OthersFrameBase(TVat7Version::V17, parent)
{
  setObjectName(QStringLiteral("Vat7_v17OthersFrame"));
}

// This version alone gets the e-mail edit and the two boxes for art. 108d and the VAT account, and
// its date moves to the second line of fields.
TVat7_v18OthersFrame::TVat7_v18OthersFrame(QWidget* parent) : TVat7OthersFrameBase(TVat7Version::V18, parent)
{
  setObjectName(QStringLiteral("Vat7_v18OthersFrame"));
}

// Never returns null: version 18 leaves the switch, and a value outside the cases would get the
// same frame. A given parent owns the result; with a null parent the caller does.
TVat7OthersFrameBase* MakeVat7OthersFrame(TVat7Version version, QWidget* parent)
{
  switch (version) {
    case TVat7Version::Base: return new TVat7OthersFrame(parent);
    case TVat7Version::V15: return new TVat7_v15OthersFrame(parent);
    case TVat7Version::V16: return new TVat7_v16OthersFrame(parent);
    case TVat7Version::V17: return new TVat7_v17OthersFrame(parent);
    case TVat7Version::V18: break;
  }
  return new TVat7_v18OthersFrame(parent);
}
