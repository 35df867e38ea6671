/*
 * Fills a read-only text box from a resource once, during construction, so a later show only moves
 * the focus to it.
 */
#include "foundation/LicenceWnd.h"

#include "foundation/StrUtils.h"

#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

TLicenceWnd* LicenceWnd = nullptr;

namespace {

constexpr std::uint16_t LicenceResource = 1001;

} // namespace

TLicenceWnd::TLicenceWnd(QWidget* parent)
  : TBaseForm(parent)
{
  // Must run before ConnectEvents, because BClose is null until the widgets are made.
  CreateComponents();
  ConnectEvents();
  InitForm();
}

void TLicenceWnd::CreateComponents()
{
  Memo = MakeComponent<QPlainTextEdit>(this, "Memo");
  Memo->setReadOnly(true);
  QStringList lines;
  LoadStringsFromRCDataId(lines, LicenceResource);
  Memo->setPlainText(lines.join(u'\n'));
  Panel1 = MakeComponent<QWidget>(this, "Panel1");
  BClose = MakeComponent<QPushButton>(Panel1, "BClose");
  BClose->setText(QStringLiteral("BClose"));

  auto* buttons = new QHBoxLayout(Panel1);
  buttons->setContentsMargins(0, 0, 0, 0);
  buttons->addStretch();
  buttons->addWidget(BClose);
  auto* layout = new QVBoxLayout(this);
  // Stretch 1 gives the text the extra height when the window grows, while the button row keeps
  // its own.
  layout->addWidget(Memo, 1);
  layout->addWidget(Panel1);
  setWindowTitle(QStringLiteral("LicenceWnd"));
  resize(560, 440);
  // Read after the resize, so the starting size, 560 by 440, becomes the minimum.
  FMinWidth = width();
  FMinHeight = height();
  setMinimumSize(FMinWidth, FMinHeight);
}

void TLicenceWnd::ConnectEvents()
{
  connect(BClose, &QPushButton::clicked, this, &TLicenceWnd::BCloseClick);
}

void TLicenceWnd::FormShow()
{
  Memo->setFocus();
}

void TLicenceWnd::BCloseClick()
{
  close();
}
