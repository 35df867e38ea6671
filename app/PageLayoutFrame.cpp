/*
 * Builds the controls once, in the constructor, and then moves values between them and a page
 * layout. LoadControls and BResetClick both fill the controls through LayoutToControls, the first
 * from FLayout and the second from a separate object holding defaults. ControlsToLayout is the way
 * back, so a reset or an edit reaches FLayout only when that method runs. With FLayout null,
 * loading, storing and resetting do nothing.
 */
#include "app/PageLayoutFrame.h"

#include "foundation/BaseForm.h"
#include "foundation/MySettingsLayouts.h"

#include <QComboBox>
#include <QFontDatabase>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>

namespace {

// The upper bound of the font size until a layout gives a positive maximum of its own.
constexpr int DefaultMaxFontSize = 20;
constexpr int MaxMargin = 50;

}  // namespace

TPageLayoutFrame::TPageLayoutFrame(QWidget* parent)
  : QFrame(parent)
{
  setObjectName(QStringLiteral("PageLayoutFrame"));
  auto* grid = new QGridLayout(this);
  grid->setContentsMargins(0, 0, 0, 0);
  // An up-down control whose text only its arrows change.
  auto upDown = [this](QSpinBox*& control, QLineEdit*& edit, const char* name, const char* editName, int low,
                       int high) {
    // The edit is not a second control but the line editor the spin box already contains, found by
    // type and given a name of its own. Read-only blocks typing in it while the arrows still work.
    control = MakeComponent<QSpinBox>(this, name);
    control->setRange(low, high);
    edit = control->findChild<QLineEdit*>();
    edit->setObjectName(QString::fromLatin1(editName));
    edit->setReadOnly(true);
    return control;
  };
  auto label = [this](QLabel*& target, const char* name, QWidget* buddy) {
    target = MakeComponent<QLabel>(this, name);
    target->setBuddy(buddy);
    return target;
  };

  // The input controls come before the labels because each label takes its control as buddy, and
  // that pointer has to be set by then.
  CBFontName = MakeComponent<QComboBox>(this, "CBFontName");
  CBFontName->addItems(QFontDatabase::families());
  CBFontName->setEditable(false);
  upDown(UDFontSize, EFontSize, "UDFontSize", "EFontSize", 1, DefaultMaxFontSize);
  upDown(UDMarginLeft, EMarginLeft, "UDMarginLeft", "EMarginLeft", 0, MaxMargin);
  upDown(UDMarginTop, EMarginTop, "UDMarginTop", "EMarginTop", 0, MaxMargin);
  upDown(UDMarginRight, EMarginRight, "UDMarginRight", "EMarginRight", 0, MaxMargin);
  upDown(UDMarginBottom, EMarginBottom, "UDMarginBottom", "EMarginBottom", 0, MaxMargin);
  BReset = MakeComponent<QPushButton>(this, "BReset");
  LMargins = MakeComponent<QLabel>(this, "LMargins");

  grid->addWidget(label(LFontName, "LFontName", CBFontName), 0, 0);
  grid->addWidget(CBFontName, 0, 1, 1, 3);
  grid->addWidget(label(LFontSize, "LFontSize", UDFontSize), 0, 4);
  grid->addWidget(UDFontSize, 0, 5);
  grid->addWidget(LMargins, 1, 0, 1, 6);
  grid->addWidget(label(LMarginLeft, "LMarginLeft", UDMarginLeft), 2, 0);
  grid->addWidget(UDMarginLeft, 2, 1);
  grid->addWidget(label(LMarginTop, "LMarginTop", UDMarginTop), 2, 2);
  grid->addWidget(UDMarginTop, 2, 3);
  grid->addWidget(label(LMarginRight, "LMarginRight", UDMarginRight), 3, 0);
  grid->addWidget(UDMarginRight, 3, 1);
  grid->addWidget(label(LMarginBottom, "LMarginBottom", UDMarginBottom), 3, 2);
  grid->addWidget(UDMarginBottom, 3, 3);
  grid->addWidget(BReset, 3, 4, 1, 2);
  grid->setColumnStretch(1, 1);
  grid->setColumnStretch(3, 1);

  connect(BReset, &QPushButton::clicked, this, &TPageLayoutFrame::BResetClick);
}

void TPageLayoutFrame::LayoutToControls(const TPageLayoutParams& layout)
{
  // A font this system does not list (the printouts' own "Arial", say, which
  // the renderer resolves to its metric twin) is shown by name and kept.
  CBFontName->setPlaceholderText(layout.FontName());
  // The match ignores case. A font not in the list gives -1, which clears the selection and lets
  // the placeholder set above show through.
  CBFontName->setCurrentIndex(CBFontName->findText(layout.FontName(), Qt::MatchFixedString));
  UDFontSize->setMaximum(DefaultMaxFontSize);
  UDFontSize->setValue(layout.FontSize());
  UDMarginLeft->setValue(layout.MarginLeft());
  UDMarginTop->setValue(layout.MarginTop());
  UDMarginBottom->setValue(layout.MarginBottom());
  UDMarginRight->setValue(layout.MarginRight());
  // Zero or less means the layout sets no maximum, so 20 stays. Lowering the maximum also lowers
  // the value shown: size 14 with a maximum of 12 ends as 12.
  UDFontSize->setMaximum(layout.MaxFontSize() > 0 ? layout.MaxFontSize() : DefaultMaxFontSize);
}

void TPageLayoutFrame::LoadControls()
{
  if (FLayout != nullptr) LayoutToControls(*FLayout);
}

bool TPageLayoutFrame::ControlsToLayout()
{
  // Having no layout counts as success, since there is nothing to store.
  if (FLayout == nullptr) return true;
  // Index -1 means the layout's font is not in the list; writing the combo's text then would lose
  // that font's name.
  if (CBFontName->currentIndex() >= 0) FLayout->SetFontName(CBFontName->currentText());
  FLayout->SetFontSize(UDFontSize->value());
  FLayout->SetMarginLeft(UDMarginLeft->value());
  FLayout->SetMarginTop(UDMarginTop->value());
  FLayout->SetMarginRight(UDMarginRight->value());
  FLayout->SetMarginBottom(UDMarginBottom->value());
  return true;
}

void TPageLayoutFrame::BResetClick()
{
  if (FLayout == nullptr) return;
  const std::unique_ptr<TPageLayoutParams> defaults = FLayout->Prolifer();
  defaults->Reset();
  LayoutToControls(*defaults);
}
