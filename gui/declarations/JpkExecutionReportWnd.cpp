/*
 * Shows the collected problem lines as a list the user can accept, save or turn down. The window
 * is built once and reused, so a caller points FMessages at its lines, sets the mode with
 * SetFailsSchema and calls LoadMessages before a showing. FFailsSchema links the mode to the
 * keyboard handling, and the list calls back into DrawMessage to paint its rows. Saving reads the
 * caller's lines again rather than the rows, so that list must outlive the showing.
 */
#include "gui/declarations/JpkExecutionReportWnd.h"

#include "foundation/ErrorTexts.h"
#include "foundation/FileDialogs.h"
#include "foundation/GuiTalvero.h"
#include "foundation/MessageBoxes.h"
#include "gui/declarations/ListViewEx.h"
#include "platform/AnsiCodePage.h"
#include "platform/AtomicFile.h"
#include "platform/Exception.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

namespace {

// The 37 x 32 warning sign: a yellow triangle with a red border and a black
// exclamation mark.
QPixmap WarningSign()
{
  QPixmap picture(37, 32);
  // A new QPixmap has undefined contents, so it is cleared before the painter draws over it.
  picture.fill(Qt::transparent);
  QPainter painter(&picture);
  painter.setRenderHint(QPainter::Antialiasing);
  QPainterPath triangle;
  // The corners stay 1.5 pixels inside the picture to leave room for half of the 2.5 pixel pen:
  // the base at 30.5 reaches 30.5 + 1.25 = 31.75, within the height of 32.
  triangle.moveTo(18.5, 1.5);
  triangle.lineTo(35.5, 30.5);
  triangle.lineTo(1.5, 30.5);
  triangle.closeSubpath();
  painter.setPen(QPen(QColor(0xd0, 0x10, 0x10), 2.5));
  painter.setBrush(QColor(0xff, 0xd8, 0x00));
  painter.drawPath(triangle);
  painter.setPen(Qt::NoPen);
  painter.setBrush(Qt::black);
  painter.drawRect(QRectF(17, 10, 3, 12));
  painter.drawEllipse(QRectF(16.8, 24, 3.4, 3.4));
  return picture;
}

QPushButton* MakeButton(QWidget* parent, const char* name, const QString& text, int width)
{
  auto* button = MakeComponent<QPushButton>(parent, name);
  button->setText(text);
  // A button takes Enter only while it has the focus; the window has no
  // default button.
  button->setAutoDefault(true);
  button->setMinimumWidth(width);
  button->setMinimumHeight(26);
  return button;
}

} // namespace

TJpkExecutionReportWnd::TJpkExecutionReportWnd(QWidget* parent) : TBaseForm(parent)
{
  CreateComponents();
  InitForm();
}

void TJpkExecutionReportWnd::CreateComponents()
{
  setWindowTitle(QStringLiteral("Raport błędów napotkanych podczas generowania JPK"));
  setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
  setSizeGripEnabled(true);
  const int dpi = logicalDpiY();
  // Sizes are given for 96 dpi and the integer division drops the fraction: 130 stays 130 at 96
  // dpi and becomes 162 (from 162.5) at 120 dpi.
  auto scaled = [dpi](int pixels) { return pixels * dpi / 96; };
  setMinimumWidth(scaled(400));
  resize(853, 495);  // the design size; the form scales it to the screen's dpi

  QFont arial8(QStringLiteral("Arial"));
  arial8.setPointSize(8);

  TopPanel = MakeComponent<QWidget>(this, "TopPanel");
  HeaderImage = MakeComponent<QLabel>(TopPanel, "HeaderImage");
  const QPixmap sign = WarningSign();
  HeaderImage->setPixmap(sign);
  HeaderImage->setFixedSize(sign.size());
  LHeader = MakeComponent<QLabel>(TopPanel, "LHeader");
  LHeader->setFont(arial8);
  LHeader->setWordWrap(true);
  FHeaderText = QStringLiteral(
      "Podczas generowania struktury JPK napotkane zostały opisane niżej problemy i błędy. Może (ale nie musi) "
      "to spowodować, że utworzony teraz JPK nie będzie mógł być prawidłowo odczytany i przetworzony przez inne "
      "oprogramowanie.");
  LHeader->setText(FHeaderText);
  // The label starts two pixels right of the image and keeps the image's
  // margin on its right; the panel is at least as high as the image with
  // its margins.
  auto* top = new QHBoxLayout(TopPanel);
  top->setContentsMargins(6, 6, 6, 6);
  top->setSpacing(2 + 6);
  top->addWidget(HeaderImage, 0, Qt::AlignTop);
  top->addWidget(LHeader, 1);
  // The picture is not scaled, so its own need is a fixed 12 + 32 + 2 = 46 pixels. That equals the
  // scaled height at 96 dpi; at 144 dpi the scaled 69 wins.
  TopPanel->setMinimumHeight(std::max(scaled(46), 2 * 6 + sign.height() + 2));

  FListView = new TListViewEx(this);
  FListView->setObjectName(QStringLiteral("FListView"));
  QFont arial9(QStringLiteral("Arial"));
  arial9.setPointSize(9);
  FListView->setFont(arial9);
  FListView->SetItemHeight(ListViewExRowHeight(dpi));
  // The call goes through the virtual DrawMessage, so a derived window can change how rows look
  // without touching the list.
  FListView->OnDrawItem = [this](QPainter& painter, int row, const QRect& rect, bool selected) {
    DrawMessage(painter, row, rect, selected);
  };

  Panel2 = MakeComponent<QWidget>(this, "Panel2");
  Panel2->setFixedHeight(scaled(54));
  BOK = MakeButton(Panel2, "BOK", QStringLiteral("Kontynuuj mimo wszystko >>"), scaled(206));
  BSaveReport = MakeButton(Panel2, "BSaveReport", QStringLiteral("Zapisz raport..."), scaled(130));
  BCancel = MakeButton(Panel2, "BCancel", QStringLiteral("Anuluj"), scaled(130));
  for (QPushButton* button : {BOK, BSaveReport, BCancel}) button->setFont(arial8);
  auto* bottom = new QHBoxLayout(Panel2);
  bottom->setContentsMargins(6, 0, 7, 0);
  bottom->addStretch();
  bottom->addWidget(BOK);
  bottom->addWidget(BSaveReport);
  bottom->addWidget(BCancel);

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  layout->addWidget(TopPanel);
  // The stretch of 1 gives the list the spare height when the window grows.
  layout->addWidget(FListView, 1);
  layout->addWidget(Panel2);

  setTabOrder(BOK, BSaveReport);
  setTabOrder(BSaveReport, BCancel);
  setTabOrder(BCancel, FListView);

  // Continuing goes through BOKClick because a question may have to be answered first; cancelling
  // sets its result at once.
  connect(BOK, &QPushButton::clicked, this, &TJpkExecutionReportWnd::BOKClick);
  connect(BCancel, &QPushButton::clicked, this, [this] { SetModalResult(mrCancel); });
  connect(BSaveReport, &QPushButton::clicked, this, &TJpkExecutionReportWnd::BSaveReportClick);
}

void TJpkExecutionReportWnd::keyPressEvent(QKeyEvent* event)
{
  // Neither Escape nor Enter closes the window: Enter reaches only a
  // focused button, which presses itself. A file that would fail the schema
  // is never written by a key: both answer Cancel.
  if (event->key() == Qt::Key_Escape || event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
    // Returning without calling the base class matters: QDialog itself would reject on Escape and
    // press the default button on Enter.
    event->accept();
    if (FFailsSchema) SetModalResult(mrCancel);
    return;
  }
  TBaseForm::keyPressEvent(event);
}

void TJpkExecutionReportWnd::SetFailsSchema(bool fails, const QString& cause)
{
  // The mode stays until the next call, so a caller that used the failure mode must switch it off
  // for an ordinary showing. A given cause is ignored when `fails` is false.
  FFailsSchema = fails;
  if (!fails)
    LHeader->setText(FHeaderText);
  else
    LHeader->setText(cause.isEmpty() ? VRT_LngStrW("JPKMESSAGES", "SchemaFailureHeader") : cause);
  BOK->setVisible(!fails);
  // The button must be enabled again before it gets the focus below, since Qt ignores setFocus on
  // a disabled widget.
  BOK->setEnabled(!fails);
  BCancel->setDefault(fails);
  (fails ? BCancel : BOK)->setFocus();
}

void TJpkExecutionReportWnd::DrawMessage(QPainter& painter, int row, const QRect& rect, bool selected)
{
  // Rows count from 0, so the first is white and the second pale blue; a selected row overrides
  // both colours.
  QColor background = (row % 2 == 1) ? QColor(0xf2, 0xf9, 0xff) : QColor(Qt::white);
  QColor text = Qt::black;
  if (selected) {
    background = QColor(0x00, 0x5b, 0xae);
    text = Qt::white;
  }
  // The background is painted before the item is looked up, so a row without an item is still
  // filled.
  painter.fillRect(rect, background);
  QListWidgetItem* item = FListView->item(row);
  if (!item) return;
  painter.setPen(text);
  painter.setFont(FListView->font());
  // The left indent equals the row height: with rows 20 pixels high the text starts 20 pixels in,
  // and it is shortened with an ellipsis to the width that remains.
  const int indent = FListView->ItemHeight();
  const QRect textRect = rect.adjusted(indent, 0, 0, 0);
  const QString shown = painter.fontMetrics().elidedText(item->text(), Qt::ElideRight, textRect.width());
  // Plain text: an ampersand is drawn as itself.
  painter.drawText(textRect, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, shown);
}

void TJpkExecutionReportWnd::LoadMessages()
{
  // Repainting is held back while the rows are replaced, so the list is not drawn half filled.
  FListView->setUpdatesEnabled(false);
  FListView->clear();
  // The rows take copies of the texts, so a line added to the caller's list later appears only
  // after another LoadMessages.
  if (FMessages) FListView->addItems(*FMessages);
  FListView->setUpdatesEnabled(true);
}

void TJpkExecutionReportWnd::BOKClick()
{
  // A refused question leaves the modal result unset, so the window stays open and the user can
  // still save the report or cancel.
  if (!FContinueQuestion.isEmpty() && !CautiousConfirmMsg(FContinueQuestion)) return;
  SetModalResult(mrOk);
}

void TJpkExecutionReportWnd::BSaveReportClick()
{
  TSaveDialog dialog;
  dialog.DefaultExt = QStringLiteral("txt");
  dialog.Filter = QStringLiteral("Dokumenty tekstowe (*.txt)|*.txt|Wszystkie pliki (*.*)|*.*");
  dialog.Options = TOpenDialog::ofOverwritePrompt;
  if (!dialog.Execute(this)) return;
  // The whole text is built in memory first and written in one call. Without a list, or with an
  // empty one, the result is an empty file.
  QByteArray bytes;
  if (FMessages)
    for (const QString& line : *FMessages) {
      bytes += Platform::UnicodeToAnsi(line);
      bytes += "\r\n";
    }
  try {
    Platform::TAtomicFile::WriteAll(dialog.FileName, bytes, Platform::TAtomicFile::TTarget::UserChosen);
  } catch (const std::exception& error) {
    // The exception ends here, so a failed save does not close the report or change its answer,
    // and the user can try another place.
    ErrorMsg(OutputNotWrittenText(error));
  }
}
