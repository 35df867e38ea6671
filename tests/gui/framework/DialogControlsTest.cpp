// The dialogs' button row: which button Enter presses, from a field and from
// the focused cancelling button, for each way the row may take Enter; and the
// window check that finds a button of the row left without its caption.
#include "gui/framework/dialogs/DialogControls.h"

#include "tests/support/WindowKit.h"

#include <QDialog>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>
#include <QVBoxLayout>

#include <gtest/gtest.h>

namespace {

using DialogControls::TRowEnter;

struct TEnterCase {
  const char* Name;
  TRowEnter Enter;
  const char* FromField;   // the button Enter in the field presses ("" none)
  const char* FromCancel;  // the button Enter on the focused Anuluj presses
};

const TEnterCase EnterCases[] = {
    {"Nothing", TRowEnter::Nothing, "", ""},
    {"Confirm", TRowEnter::Confirm, "BOK", "BOK"},
    {"Standard", TRowEnter::Standard, "BOK", "BCancel"},
};

TEST(DialogControlsTest, EnterPressesTheButtonTheRowSays)
{
  for (const TEnterCase& row : EnterCases) {
    SCOPED_TRACE(row.Name);
    QDialog dialog;
    auto* field = new QLineEdit(&dialog);
    QPushButton* confirm = nullptr;
    QPushButton* cancel = nullptr;
    auto* layout = new QVBoxLayout(&dialog);
    layout->addWidget(field);
    layout->addLayout(DialogControls::MakeButtonRow(&dialog, confirm, "BOK", cancel, row.Enter));
    ASSERT_EQ(confirm->objectName(), QStringLiteral("BOK"));
    ASSERT_EQ(cancel->objectName(), QStringLiteral("BCancel"));
    QString pressed;
    for (QPushButton* button : {confirm, cancel})
      QObject::connect(button, &QPushButton::clicked, [&pressed, button] { pressed = button->objectName(); });
    dialog.show();

    QTest::keyClick(field, Qt::Key_Return);
    EXPECT_EQ(pressed, QLatin1String(row.FromField));
    pressed.clear();
    QTest::keyClick(cancel, Qt::Key_Return);
    EXPECT_EQ(pressed, QLatin1String(row.FromCancel));
  }
}

// A row whose language section lacks BCancel shows the placeholder caption;
// a button with no text at all shows nothing: both are found, on any page of
// a tab control; a picture button, a hidden button and a captioned one are not.
TEST(DialogControlsTest, AButtonWithoutItsCaptionIsFound)
{
  QDialog dialog;
  dialog.setObjectName(QStringLiteral("TestWnd"));
  auto* layout = new QVBoxLayout(&dialog);
  auto* tabs = new QTabWidget(&dialog);
  auto* first = new QWidget;
  auto* second = new QWidget;
  tabs->addTab(first, QStringLiteral("Pierwsza"));
  tabs->addTab(second, QStringLiteral("Druga"));
  auto* blank = new QPushButton(second);
  blank->setObjectName(QStringLiteral("BBlank"));
  auto* picture = new QToolButton(first);
  picture->setObjectName(QStringLiteral("BPicture"));
  picture->setIcon(dialog.style()->standardIcon(QStyle::SP_DialogResetButton));
  auto* hidden = new QPushButton(first);
  hidden->setObjectName(QStringLiteral("BHidden"));
  hidden->hide();
  layout->addWidget(tabs);
  QPushButton* confirm = nullptr;
  QPushButton* cancel = nullptr;
  layout->addLayout(DialogControls::MakeButtonRow(&dialog, confirm, "BOK", cancel));
  confirm->setText(QStringLiteral("OK"));
  QStringList found = WindowKit::UncaptionedButtons(dialog);
  found.sort();
  EXPECT_EQ(found, QStringList({QStringLiteral("BBlank: \"\""), QStringLiteral("BCancel: \"BCancel\"")}));
  cancel->setText(QStringLiteral("Anuluj"));
  blank->setText(QStringLiteral("Dalej"));
  EXPECT_TRUE(WindowKit::UncaptionedButtons(dialog).isEmpty());
}

}  // namespace
