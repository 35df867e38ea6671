/*
 * Edits the font and page margins of a report directly in its controls, with no second copy of the
 * values. A caller fills it through the setters, runs it, and reads the getters after mrOk; after
 * a cancel the controls may still hold dropped edits, so they need filling before each run. The
 * defaults button goes through the same setters and changes nothing outside the window.
 */
#include "gui/filters/PrintReportFormatWnd.h"

#include "gui/framework/dialogs/DialogControls.h"
#include "gui/framework/lists/ListReportFormat.h"

#include <QComboBox>
#include <QFontDatabase>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

TPrintReportFormatWnd* PrintReportFormatWnd = nullptr;

// CreateComponents must precede ConnectEvents, which needs the buttons to exist.
TPrintReportFormatWnd::TPrintReportFormatWnd(QWidget* parent)
  : TAsksBeforeDropping(parent)
{
  CreateComponents();
  ConnectEvents();
  setWindowTitle(QStringLiteral("PrintReportFormatWnd"));
  InitForm();
}

// Makes a spin box and hands out its inner line edit through the last argument. That edit belongs
// to the spin box and must not be deleted separately. It is read-only, so values change by
// stepping and not by typing.
QSpinBox* TPrintReportFormatWnd::MakeUpDown(const char* name, const char* editName, int high, QLineEdit*& edit)
{
  auto* upDown = MakeComponent<QSpinBox>(this, name);
  // The name decides the lower bound: a font size starts at 1, a margin at 0. Renaming UDFontSize
  // without changing this text would allow size 0.
  upDown->setRange(name == QLatin1String("UDFontSize") ? 1 : 0, high);
  edit = upDown->findChild<QLineEdit*>();
  edit->setObjectName(QLatin1String(editName));
  edit->setReadOnly(true);
  return upDown;
}

void TPrintReportFormatWnd::CreateComponents()
{
  LFontName = MakeComponent<QLabel>(this, "LFontName");
  CBFonts = MakeComponent<QComboBox>(this, "CBFonts");
  CBFonts->addItems(QFontDatabase::families());
  CBFonts->setMaxVisibleItems(20);
  CBFonts->setMinimumWidth(220);
  LFontSize = MakeComponent<QLabel>(this, "LFontSize");
  UDFontSize = MakeUpDown("UDFontSize", "EFontSize", 20, EFontSize);
  LPageMargins = MakeComponent<QLabel>(this, "LPageMargins");
  LMarginLeft = MakeComponent<QLabel>(this, "LMarginLeft");
  UDMarginLeft = MakeUpDown("UDMarginLeft", "EMarginLeft", 100, EMarginLeft);
  LMarginTop = MakeComponent<QLabel>(this, "LMarginTop");
  UDMarginTop = MakeUpDown("UDMarginTop", "EMarginTop", 100, EMarginTop);
  LMarginRight = MakeComponent<QLabel>(this, "LMarginRight");
  UDMarginRight = MakeUpDown("UDMarginRight", "EMarginRight", 100, EMarginRight);
  LMarginBottom = MakeComponent<QLabel>(this, "LMarginBottom");
  UDMarginBottom = MakeUpDown("UDMarginBottom", "EMarginBottom", 100, EMarginBottom);
  BDefault = MakeComponent<QPushButton>(this, "BDefault");
  // In a QDialog an auto-default button becomes the default one while it has the focus, and Enter
  // would then reset the values.
  BDefault->setAutoDefault(false);
  LFontName->setBuddy(CBFonts);
  LFontSize->setBuddy(UDFontSize);
  LMarginLeft->setBuddy(UDMarginLeft);
  LMarginTop->setBuddy(UDMarginTop);
  LMarginRight->setBuddy(UDMarginRight);
  LMarginBottom->setBuddy(UDMarginBottom);

  auto* grid = new QGridLayout;
  grid->addWidget(LFontName, 0, 0);
  grid->addWidget(CBFonts, 0, 1, 1, 3);
  grid->addWidget(LFontSize, 1, 0);
  grid->addWidget(UDFontSize, 1, 1);
  grid->addWidget(LPageMargins, 2, 0, 1, 4);
  grid->addWidget(LMarginLeft, 3, 0);
  grid->addWidget(UDMarginLeft, 3, 1);
  grid->addWidget(LMarginTop, 3, 2);
  grid->addWidget(UDMarginTop, 3, 3);
  grid->addWidget(LMarginRight, 4, 0);
  grid->addWidget(UDMarginRight, 4, 1);
  grid->addWidget(LMarginBottom, 4, 2);
  grid->addWidget(UDMarginBottom, 4, 3);
  grid->setColumnStretch(1, 1);
  grid->setColumnStretch(3, 1);

  QHBoxLayout* buttons = DialogControls::MakeButtonRow(this, BOK, "BOK", BCancel, DialogControls::TRowEnter::Standard);
  buttons->insertWidget(0, BDefault);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(grid);
  layout->addStretch();
  layout->addLayout(buttons);
  // Each call places the second widget right after the first, so the pairs form one chain: font,
  // size, the margins row by row as in the grid, then the buttons.
  setTabOrder(CBFonts, UDFontSize);
  setTabOrder(UDFontSize, UDMarginLeft);
  setTabOrder(UDMarginLeft, UDMarginTop);
  setTabOrder(UDMarginTop, UDMarginRight);
  setTabOrder(UDMarginRight, UDMarginBottom);
  setTabOrder(UDMarginBottom, BDefault);
  setTabOrder(BDefault, BOK);
  setTabOrder(BOK, BCancel);
}

void TPrintReportFormatWnd::ConnectEvents()
{
  connect(BDefault, &QPushButton::clicked, this, &TPrintReportFormatWnd::ResetToDefaults);
  connect(BOK, &QPushButton::clicked, this, [this] { SetModalResult(mrOk); });
  connect(BCancel, &QPushButton::clicked, this, [this] { SetModalResult(mrCancel); });
}

// Keeps a font that is not installed. Its name goes into the placeholder, and findText returns -1,
// which clears the selection and lets the placeholder show. The match ignores case, so "arial"
// selects an installed "Arial".
void TPrintReportFormatWnd::SetFontName(const QString& name)
{
  CBFonts->setPlaceholderText(name);
  CBFonts->setCurrentIndex(CBFonts->findText(name, Qt::MatchFixedString));
}

// With nothing selected, returns the name last given to SetFontName, so loading and storing does
// not lose a missing font. Once the user picks an item, that item counts.
QString TPrintReportFormatWnd::GetFontName() const
{
  return CBFonts->currentIndex() >= 0 ? CBFonts->currentText() : CBFonts->placeholderText();
}

// The spin box clamps what it is given, here and in the margin setters: size 25 becomes 20, size 0
// becomes 1, and a margin of 120 becomes 100. A getter can therefore return something other than
// what was set.
void TPrintReportFormatWnd::SetFontSize(int size) { UDFontSize->setValue(size); }
int TPrintReportFormatWnd::GetFontSize() const { return UDFontSize->value(); }
int TPrintReportFormatWnd::GetMarginLeft() const { return UDMarginLeft->value(); }
void TPrintReportFormatWnd::SetMarginLeft(int value) { UDMarginLeft->setValue(value); }
int TPrintReportFormatWnd::GetMarginRight() const { return UDMarginRight->value(); }
void TPrintReportFormatWnd::SetMarginRight(int value) { UDMarginRight->setValue(value); }
int TPrintReportFormatWnd::GetMarginTop() const { return UDMarginTop->value(); }
void TPrintReportFormatWnd::SetMarginTop(int value) { UDMarginTop->setValue(value); }
int TPrintReportFormatWnd::GetMarginBottom() const { return UDMarginBottom->value(); }
void TPrintReportFormatWnd::SetMarginBottom(int value) { UDMarginBottom->setValue(value); }

// Changes the controls only; the defaults take effect when the caller stores them after mrOk. They
// pass through the setters, so the same limits and the handling of a missing font apply.
void TPrintReportFormatWnd::ResetToDefaults()
{
  SetFontSize(GetDefaultReportFontSize());
  SetFontName(GetDefaultReportFontName());
  SetMarginLeft(GetDefaultReportMarginLeft());
  SetMarginTop(GetDefaultReportMarginTop());
  SetMarginRight(GetDefaultReportMarginRight());
  SetMarginBottom(GetDefaultReportMarginBottom());
}
