/*
 * Shows an entry's special VAT markings as check boxes and radios and turns them into one bit set
 * and back. The checked states are the only store: GetMarkings reads them and SetMarkings writes
 * them, with no copy kept. AddChoice sets each button beside an empty label; WrapCaptions fills
 * the labels when the dialog's OnShellLoaded runs, and eventFilter turns a click on a label into a
 * click on its button. The dialog hands both markings calls to its frame.
 */
#include "gui/records/VatMarkingsWnd.h"

#include <QButtonGroup>
#include <QEvent>
#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QVBoxLayout>

namespace {

// The eight radios take consecutive bits from here: index 0 gives 32 << 0 = 32, index 7 gives 32
// << 7 = 4096.
constexpr std::uint32_t FirstOtherMarkingBit = 32;

}  // namespace

TSpecialVatQualifications_v17Frame::TSpecialVatQualifications_v17Frame(QWidget* parent)
  : QScrollArea(parent)
{
  setObjectName(QStringLiteral("SpecialVatQualifications_v17Frame"));
  setWidgetResizable(true);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  // A steady width keeps the wrapped captions at the height they need.
  setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  setFrameShape(QFrame::NoFrame);
  auto* content = new QWidget(this);
  content->setObjectName(QStringLiteral("Content"));
  auto* layout = new QVBoxLayout(content);
  const auto group = [&](QLabel*& label, const char* name) {
    label = MakeComponent<QLabel>(content, name);
    QFont bold = label->font();
    bold.setBold(true);
    label->setFont(bold);
    if (layout->count() > 0) layout->addSpacing(6);
    layout->addWidget(label);
  };
  const auto check = [&](QCheckBox*& box, const char* name) {
    box = MakeComponent<QCheckBox>(content, name);
    AddChoice(box, layout);
  };
  group(LKrajGroup, "LKrajGroup");
  check(CBKrajArt129, "CBKrajArt129");
  group(LZagranicaGroup, "LZagranicaGroup");
  check(CBZagranicaArt100, "CBZagranicaArt100");
  group(LImportUslugGroup, "LImportUslugGroup");
  check(CImportUslugArt28B, "CImportUslugArt28B");
  group(LNabycieGroup, "LNabycieGroup");
  RBNabyciePodatnikNabywcaArt17Ust1Pkt5 = MakeComponent<QRadioButton>(content, "RBNabyciePodatnikNabywcaArt17Ust1Pkt5");
  RBNabyciePodatnikNabywcaArt17Ust1Pkt78 =
      MakeComponent<QRadioButton>(content, "RBNabyciePodatnikNabywcaArt17Ust1Pkt78");
  AddChoice(RBNabyciePodatnikNabywcaArt17Ust1Pkt5, layout);
  AddChoice(RBNabyciePodatnikNabywcaArt17Ust1Pkt78, layout);
  // Both sets of radios share the parent Content, where Qt would make all ten exclude each other;
  // a button group for each keeps the two choices apart.
  FBuyerTaxedGroup = new QButtonGroup(this);
  FBuyerTaxedGroup->addButton(RBNabyciePodatnikNabywcaArt17Ust1Pkt5);
  FBuyerTaxedGroup->addButton(RBNabyciePodatnikNabywcaArt17Ust1Pkt78);
  group(LInneGroup, "LInneGroup");
  FOtherGroup = new QButtonGroup(this);
  // The order here fixes the bits: a radio's index is its shift in GetMarkings and SetMarkings,
  // and the named pointers below are taken by the same index, so moving a name changes what a
  // stored value means.
  const char* const otherNames[] = {"RBSpisZNaturyArt14", "RBZwrotKasyArt111", "RBSrTransportuArt103",
                                    "RBPaliwaArt103",     "RBKorektaNabycieST", "RBKorektaNabyciePozostale",
                                    "RBKorektaArt89BUst1", "RBKorektaArt89BUst4"};
  for (std::size_t i = 0; i < FOtherRadios.size(); ++i) {
    FOtherRadios[i] = MakeComponent<QRadioButton>(content, otherNames[i]);
    FOtherGroup->addButton(FOtherRadios[i]);
    AddChoice(FOtherRadios[i], layout);
  }
  RBSpisZNaturyArt14 = FOtherRadios[0];
  RBZwrotKasyArt111 = FOtherRadios[1];
  RBSrTransportuArt103 = FOtherRadios[2];
  RBPaliwaArt103 = FOtherRadios[3];
  RBKorektaNabycieST = FOtherRadios[4];
  RBKorektaNabyciePozostale = FOtherRadios[5];
  RBKorektaArt89BUst1 = FOtherRadios[6];
  RBKorektaArt89BUst4 = FOtherRadios[7];
  layout->addStretch(1);
  setWidget(content);
  // A new group has nothing checked, so each choice gets a start value: 16 and 32, together 48.
  RBNabyciePodatnikNabywcaArt17Ust1Pkt78->setChecked(true);
  RBSpisZNaturyArt14->setChecked(true);
}

// Check boxes add their bits, and each choice adds one at most. Art129, Pkt5 and RBZwrotKasyArt111
// checked give 1 | 8 | 64 = 73.
std::uint32_t TSpecialVatQualifications_v17Frame::GetMarkings() const
{
  std::uint32_t value = 0;
  if (CBKrajArt129->isChecked()) value |= 1u;
  if (CBZagranicaArt100->isChecked()) value |= 2u;
  if (CImportUslugArt28B->isChecked()) value |= 4u;
  if (RBNabyciePodatnikNabywcaArt17Ust1Pkt5->isChecked())
    value |= 8u;
  else if (RBNabyciePodatnikNabywcaArt17Ust1Pkt78->isChecked())
    value |= 16u;
  for (std::size_t i = 0; i < FOtherRadios.size(); ++i)
    if (FOtherRadios[i]->isChecked()) return value | (FirstOtherMarkingBit << i);
  return value;
}

void TSpecialVatQualifications_v17Frame::SetMarkings(std::uint16_t value)
{
  CBKrajArt129->setChecked((value & 1u) != 0);
  CBZagranicaArt100->setChecked((value & 2u) != 0);
  CImportUslugArt28B->setChecked((value & 4u) != 0);
  // Radios are only ever checked here, as an exclusive group keeps its checked button until
  // another takes over. So SetMarkings(0) on a fresh frame still reads back as 48.
  if ((value & 8u) != 0)
    RBNabyciePodatnikNabywcaArt17Ust1Pkt5->setChecked(true);
  else if ((value & 16u) != 0)
    RBNabyciePodatnikNabywcaArt17Ust1Pkt78->setChecked(true);
  for (std::size_t i = 0; i < FOtherRadios.size(); ++i) {
    if ((value & (FirstOtherMarkingBit << i)) == 0) continue;
    FOtherRadios[i]->setChecked(true);
    // Without the stop a higher bit would win, since checking a radio unchecks the one before: 96
    // holds 32 and 64 and ends on 32.
    break;
  }
}

void TSpecialVatQualifications_v17Frame::AddChoice(QAbstractButton* button, QVBoxLayout* layout)
{
  auto* caption = new QLabel(button->parentWidget());
  caption->setObjectName(button->objectName() + QStringLiteral("Caption"));
  caption->setWordWrap(true);
  caption->setTextInteractionFlags(Qt::NoTextInteraction);
  caption->installEventFilter(this);
  auto* row = new QHBoxLayout();
  row->addWidget(button, 0, Qt::AlignTop);
  row->addWidget(caption, 1);
  layout->addLayout(row);
  FCaptions.emplace_back(button, caption);
}

void TSpecialVatQualifications_v17Frame::WrapCaptions()
{
  for (auto [button, caption] : FCaptions) {
    // An empty text was moved already or never set; skipping it keeps a repeated call from
    // blanking the caption.
    if (button->text().isEmpty()) continue;
    caption->setText(button->text());
    button->setAccessibleName(button->text());
    button->setText(QString());
  }
}

bool TSpecialVatQualifications_v17Frame::eventFilter(QObject* watched, QEvent* event)
{
  if (event->type() == QEvent::MouseButtonRelease)
    for (auto [button, caption] : FCaptions)
      if (caption == watched && button->isEnabled()) {
        button->click();
        button->setFocus();
        return true;
      }
  // QScrollArea itself filters its content widget's events to follow its size, so whatever is not
  // a caption click must reach it.
  return QScrollArea::eventFilter(watched, event);
}

TSpecialVatQualifications_v17Wnd::TSpecialVatQualifications_v17Wnd(QWidget* parent)
  : TAsksBeforeDropping(parent)
{
  setWindowFlag(Qt::Tool);
  SpecialVatQualifications_v17Frame = new TSpecialVatQualifications_v17Frame(this);
  Panel1 = MakeComponent<QWidget>(this, "Panel1");
  BOK = MakeComponent<QPushButton>(Panel1, "BOK");
  BOK->setDefault(true);
  BCancel = MakeComponent<QPushButton>(Panel1, "BCancel");
  // Otherwise focus on BCancel would make it the button Enter presses, in place of BOK.
  BCancel->setAutoDefault(false);
  auto* buttons = new QHBoxLayout(Panel1);
  buttons->setContentsMargins(0, 0, 0, 0);
  buttons->addStretch(1);
  buttons->addWidget(BOK);
  buttons->addWidget(BCancel);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(SpecialVatQualifications_v17Frame, 1);
  layout->addWidget(Panel1);
  resize(640, 600);
  connect(BOK, &QPushButton::clicked, this, &TSpecialVatQualifications_v17Wnd::BOKClick);
  connect(BCancel, &QPushButton::clicked, this, &TSpecialVatQualifications_v17Wnd::BCancelClick);
  InitForm();
}

std::uint32_t TSpecialVatQualifications_v17Wnd::GetMarkings() const
{
  return SpecialVatQualifications_v17Frame->GetMarkings();
}

void TSpecialVatQualifications_v17Wnd::SetMarkings(std::uint16_t value)
{
  SpecialVatQualifications_v17Frame->SetMarkings(value);
}

void TSpecialVatQualifications_v17Wnd::OnShellLoaded()
{
  TBaseForm::OnShellLoaded();
  // WrapCaptions can only move texts the buttons already hold, so it follows the base call.
  SpecialVatQualifications_v17Frame->WrapCaptions();
}

void TSpecialVatQualifications_v17Wnd::BOKClick() { SetModalResult(mrOk); }
void TSpecialVatQualifications_v17Wnd::BCancelClick() { SetModalResult(mrCancel); }

void TSpecialVatQualifications_v17Wnd::FormShow()
{
  TBaseForm::FormShow();
  // The dialog is reused and would otherwise open where it was last scrolled to.
  SpecialVatQualifications_v17Frame->verticalScrollBar()->setValue(0);
  CenterOnDesktop();
}
