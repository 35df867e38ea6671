/*
 * Shows a message with a cancel button during a job and turns a flag false when the user stops it.
 * A caller picks the texts with one of the SetFor methods, shows the window and polls Status.
 * Nothing here interrupts the job itself: the handlers only change the flag, so the job ends when
 * its own code reads it.
 */
#include "printing/PreviewProgressWnd.h"

#include "foundation/GuiTalvero.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

TPreviewProgressWnd* PreviewProgressWnd = nullptr;

namespace {

const QByteArray ProgressSection = QByteArrayLiteral("PREVIEWPROGRESSWND");

}  // namespace

TPreviewProgressWnd::TPreviewProgressWnd(QWidget* parent)
  : TBaseForm(parent)
{
  CreateComponents();
  ConnectEvents();
  InitForm();
}

void TPreviewProgressWnd::CreateComponents()
{
  setWindowTitle(QStringLiteral("PreviewProgressWnd"));
  setWindowModality(Qt::ApplicationModal);
  LMessage = MakeComponent<QLabel>(this, "LMessage");
  // The component names stand as texts until one of the SetFor methods puts the real ones in.
  LMessage->setText(QStringLiteral("LMessage"));
  BCancel = MakeComponent<QPushButton>(this, "BCancel");
  BCancel->setText(QStringLiteral("BCancel"));
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(BCancel);
  buttons->addStretch();
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(LMessage);
  layout->addLayout(buttons);
  setMinimumWidth(360);
}

void TPreviewProgressWnd::ConnectEvents()
{
  connect(BCancel, &QPushButton::clicked, this, &TPreviewProgressWnd::BCancelClick);
}

void TPreviewProgressWnd::SetTexts(const char* captionKey, const char* messageKey)
{
  setWindowTitle(VRT_LngStrW(ProgressSection, captionKey));
  LMessage->setText(VRT_LngStrW(ProgressSection, messageKey));
}

void TPreviewProgressWnd::SetForPreview() { SetTexts("PreviewCaption", "PreviewMessage"); }
void TPreviewProgressWnd::SetForPrinting() { SetTexts("PrintCaption", "PrintMessage"); }
void TPreviewProgressWnd::SetForPDF() { SetTexts("PDFCaption", "PDFMessage"); }

void TPreviewProgressWnd::FormShow()
{
  // Each showing starts with a fresh flag, so a job cancelled earlier does not stop the next one.
  FStatus = true;
  BCancel->setFocus();
}

void TPreviewProgressWnd::FormClose(TCloseAction& action)
{
  // Escape or the close box stop the job as Anuluj does.
  FStatus = false;
  action = TCloseAction::caHide;
}

void TPreviewProgressWnd::BCancelClick()
{
  // The flag falls before the window hides, so whatever runs on hiding already sees the job as
  // stopped.
  FStatus = false;
  hide();
}
