/*
 * Builds a form that shows a read-only message and turns the button clicked into its modal result.
 * The constructor creates the widgets before connecting them, since the connections need the
 * buttons to exist. FormShow fills in the message, margins, focus and title.
 */
#include "foundation/UnprivilegedUpdateWnd.h"

#include "foundation/MyApplication.h"
#include "foundation/internal/LangText.h"

#include <QFile>
#include <QHBoxLayout>
#include <QPushButton>
#include <QTextEdit>
#include <QTextFrame>
#include <QVBoxLayout>

TUnprivilegedUpdateWnd* UnprivilegedUpdateWnd = nullptr;

TUnprivilegedUpdateWnd::TUnprivilegedUpdateWnd(QWidget* parent)
  : TBaseForm(parent)
{
  CreateComponents();
  ConnectEvents();
  InitForm();
}

void TUnprivilegedUpdateWnd::CreateComponents()
{
  REMessage = MakeComponent<QTextEdit>(this, "REMessage");
  REMessage->setReadOnly(true);
  Panel1 = MakeComponent<QWidget>(this, "Panel1");
  BContinue = MakeComponent<QPushButton>(Panel1, "BContinue");
  BAbort = MakeComponent<QPushButton>(Panel1, "BAbort");
  BContinue->setText(QStringLiteral("BContinue"));
  BAbort->setText(QStringLiteral("BAbort"));

  auto* buttons = new QHBoxLayout(Panel1);
  buttons->setContentsMargins(0, 0, 0, 0);
  buttons->addStretch();
  buttons->addWidget(BContinue);
  buttons->addWidget(BAbort);
  auto* layout = new QVBoxLayout(this);
  // The stretch of 1 gives the message the spare height when the form grows.
  layout->addWidget(REMessage, 1);
  layout->addWidget(Panel1);
  resize(520, 360);
}

void TUnprivilegedUpdateWnd::ConnectEvents()
{
  connect(BContinue, &QPushButton::clicked, this, &TUnprivilegedUpdateWnd::BContinueClick);
  connect(BAbort, &QPushButton::clicked, this, &TUnprivilegedUpdateWnd::BAbortClick);
}

void TUnprivilegedUpdateWnd::FormShow()
{
  const QString name = LangText("UNPRIVILEGEDUPDATEWND", "MessageFile");
  QFile file(MyApp()->Directory() + name);
  // An empty name would leave only the folder path, so it is not opened. When the file can't be
  // opened, the message stays as it was and no error is shown.
  if (!name.isEmpty() && file.open(QIODevice::ReadOnly)) {
    const QString message = QString::fromUtf8(file.readAll());
    if (Qt::mightBeRichText(message))
      REMessage->setHtml(message);
    else
      REMessage->setPlainText(message);
  }
  // Scales 25 pixels at 120 dpi to the screen in whole numbers: 96 dpi gives 2400 / 120 = 20.
  const qreal margin = 25 * logicalDpiX() / 120;
  // This is a copy, so it must be set back on the frame; starting from it keeps the other frame
  // settings.
  QTextFrameFormat format = REMessage->document()->rootFrame()->frameFormat();
  format.setLeftMargin(margin);
  format.setRightMargin(margin);
  REMessage->document()->rootFrame()->setFrameFormat(format);
  // With the focus here, pressing Space ends the program's start instead of continuing it.
  BAbort->setFocus();
  setWindowTitle(MyApp()->Title());
}

void TUnprivilegedUpdateWnd::BContinueClick()
{
  SetModalResult(mrOk);
}

void TUnprivilegedUpdateWnd::BAbortClick()
{
  SetModalResult(mrCancel);
}
