/*
 * Builds the controls the booking windows share and words the hints that tell the user where a
 * setting is found. The hints are put together from the captions of the menus and windows
 * themselves, so they follow any change or translation of those texts.
 */
#include "gui/ledger/BookingWndParts.h"

#include "foundation/BaseForm.h"
#include "foundation/GuiTalvero.h"
#include "foundation/MySettings.h"
#include "gui/framework/dialogs/DialogControls.h"

#include <QBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QPushButton>

namespace BookingWndParts {

TAmountAndTitle MakeAmountAndTitle(QWidget* owner)
{
  TAmountAndTitle parts;
  parts.LAmount = MakeComponent<QLabel>(owner, "LAmount");
  parts.EAmount = MakeComponent<QLineEdit>(owner, "EAmount");
  parts.EAmount->setReadOnly(true);
  // Shown on the window's own background, as a value no one types into.
  QPalette readOnly = parts.EAmount->palette();
  // Sets the colour for every state of the field, so it looks the same when disabled or inactive.
  readOnly.setColor(QPalette::Base, readOnly.color(QPalette::Window));
  parts.EAmount->setPalette(readOnly);
  parts.EAmount->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  // Tab passes over the amount, yet a click still lets its text be selected and copied.
  parts.EAmount->setFocusPolicy(Qt::ClickFocus);
  parts.LAmount->setBuddy(parts.EAmount);
  parts.LTitle = MakeComponent<QLabel>(owner, "LTitle");
  parts.ETitle = MakeComponent<QLineEdit>(owner, "ETitle");
  parts.ETitle->setMinimumWidth(320);
  parts.LTitle->setBuddy(parts.ETitle);
  return parts;
}

// The caller's two pointers are passed by reference and receive the new buttons.
void AddBookButtons(QWidget* owner, QBoxLayout* layout, QPushButton*& book, QPushButton*& cancel)
{
  QHBoxLayout* buttons = DialogControls::MakeButtonRow(owner, book, "BBook", cancel, DialogControls::TRowEnter::Standard);
  layout->addStretch(1);
  layout->addLayout(buttons);
}

namespace {

// A caption as a step of a menu path: without its accelerator, its
// trailing dots and its colon.
QString PathStep(const QString& caption)
{
  QString step = caption;
  step.remove(QLatin1Char('&'));
  // Mixed endings go one character at a time: "&Ustawienia..." becomes "Ustawienia".
  while (step.endsWith(QLatin1Char('.')) || step.endsWith(QLatin1Char(':')) || step.endsWith(QChar(0x2026)))
    step.chop(1);
  return step.trimmed();
}

}  // namespace

QString AutoNumberingPlace()
{
  const QString separator = QStringLiteral(" \u203A ");
  // The numbering modes' list: the third item is automatic numbering.
  const QStringList modes = VRT_LngStrW("SEQNOMODEFRAME", "CBSeqNoMode").split(QLatin1Char(';'));
  // Index 2 is the same mode IsAutoNumbering tests for, so the two must change together. A list
  // with fewer than three items leaves the quotes empty.
  const QString mode = modes.size() > 2 ? modes[2].trimmed() : QString();
  return PathStep(VRT_LngStrW("ZK630KRV19", "MMTools")) + separator +
         PathStep(VRT_LngStrW("ZK630KRV19", "ASettings")) + separator +
         PathStep(VRT_LngStrW("SETTINGSPAGEDOCUMENTS", "SettingsPageDocuments")) + separator +
         PathStep(VRT_LngStrW("SETTINGSPAGEDOCUMENTS", "GBNumbering")) + QStringLiteral(": \u201E") + mode +
         QStringLiteral("\u201D");
}

QString EmployeeArchivalPlace()
{
  const QString separator = QStringLiteral(" \u203A ");
  QString archival = VRT_LngStrW("EMPLOYEEWND", "CBArchival");
  // Not passed through PathStep: this is a quoted option, so its closing punctuation is kept.
  archival.remove(QLatin1Char('&'));
  return PathStep(VRT_LngStrW("ZK630KRV19", "MMRecords")) + separator +
         PathStep(VRT_LngStrW("ZK630KRV19", "APayroll")) + separator +
         PathStep(VRT_LngStrW("EMPLOYEEWND", "TSEmployee")) + QStringLiteral(": \u201E") + archival.trimmed() +
         QStringLiteral("\u201D");
}

bool IsAutoNumbering()
{
  // Reads the setting at each call, so a change made while a booking window is open counts at the
  // next test.
  return Settings()->SeqNoMode() == 2;
}

}  // namespace BookingWndParts
