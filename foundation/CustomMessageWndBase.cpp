/*
 * Lays out a message window: an icon at the left, word-wrapped text beside it and a strip for
 * buttons below. Setting the text or icon, or resizing the window, leads to Resize, which derives
 * the height from the width and the text. Derived windows place their own content in FormResize,
 * called after each completed layout.
 */
#include "foundation/CustomMessageWndBase.h"

#include <QLabel>
#include <QStyle>

#include <algorithm>

namespace {

constexpr int IconMargin = 16;
constexpr int IconSize = 32;
constexpr int ButtonsHeight = 48;
constexpr int DesignWidth = 420;

} // namespace

TCustomMessageWndBase::TCustomMessageWndBase(QWidget* parent)
  : TBaseForm(parent)
{
  CreateComponents();
  InitForm();
}

void TCustomMessageWndBase::CreateComponents()
{
  IconImage = MakeComponent<QLabel>(this, "IconImage");
  IconImage->setGeometry(IconMargin, IconMargin, IconSize, IconSize);
  MessagePanel = MakeComponent<QWidget>(this, "MessagePanel");
  // Resize keeps this y as the margin above and below the message and works out the rest anew.
  MessagePanel->move(2 * IconMargin + IconSize, IconMargin);
  MessageLabel = MakeComponent<QLabel>(MessagePanel, "MessageLabel");
  MessageLabel->setWordWrap(true);
  MessageLabel->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  ButtonsPanel = MakeComponent<QWidget>(this, "ButtonsPanel");
  ButtonsPanel->resize(DesignWidth, ButtonsHeight);
  resize(DesignWidth, 2 * IconMargin + IconSize + ButtonsHeight);
  // During construction this reaches the empty FormResize of this class, not a derived override.
  Resize();
}

void TCustomMessageWndBase::SetMessage(const QString& text)
{
  FMessage = text;
  MessageLabel->setText(text);
  Resize();
}

void TCustomMessageWndBase::SetIconResID(quint16 id)
{
  FIconResID = id;
  QStyle::StandardPixmap standard = QStyle::SP_CustomBase;
  switch (id) {
  case IDI_APPLICATION: standard = QStyle::SP_ComputerIcon; break;
  case IDI_ERROR: standard = QStyle::SP_MessageBoxCritical; break;
  case IDI_QUESTION: standard = QStyle::SP_MessageBoxQuestion; break;
  case IDI_WARNING: standard = QStyle::SP_MessageBoxWarning; break;
  case IDI_INFORMATION: standard = QStyle::SP_MessageBoxInformation; break;
  default: break;
  }
  // SP_CustomBase stands for no icon: an id outside the cases above clears the picture.
  if (standard == QStyle::SP_CustomBase)
    IconImage->clear();
  else
    IconImage->setPixmap(style()->standardIcon(standard, nullptr, this).pixmap(IconImage->size()));
  Resize();
}

void TCustomMessageWndBase::resizeEvent(QResizeEvent* event)
{
  TBaseForm::resizeEvent(event);
  Resize();
}

void TCustomMessageWndBase::FormResize() {}

// Fits the message panel beside the icon, as wide as the window allows with
// the icon's left margin repeated on the right, as high as the word-wrapped
// message or the icon, and the window's height to panel and buttons.
void TCustomMessageWndBase::Resize()
{
  // The resize call below can come back here through resizeEvent; the flag stops that inner pass.
  if (FLayingOut) return;
  FLayingOut = true;
  const QRect icon = IconImage->geometry();
  const int panelLeft = 2 * icon.left() + icon.width();
  // At width 420 with the icon at 16 and 32 wide, the panel starts at 64 and gets 420 - 64 - 16 =
  // 340.
  const int panelWidth = std::max(width() - panelLeft - icon.left(), 1);
  int textHeight = 0;
  if (!FMessage.isEmpty()) {
    const QRect bounds(0, 0, panelWidth - 1, 1 << 20);
    textHeight = fontMetrics().boundingRect(bounds, Qt::TextWordWrap, FMessage).height();
  }
  const int panelHeight = std::max(textHeight, icon.height());
  MessagePanel->setGeometry(panelLeft, MessagePanel->y(), panelWidth, panelHeight);
  MessageLabel->setGeometry(0, 0, panelWidth, panelHeight);
  // A text no higher than the icon gives 2 * 16 + 32 + 48 = 112, the height set at creation.
  const int clientHeight = 2 * MessagePanel->y() + panelHeight + ButtonsPanel->height();
  if (height() != clientHeight) resize(width(), clientHeight);
  ButtonsPanel->setGeometry(0, clientHeight - ButtonsPanel->height(), width(), ButtonsPanel->height());
  FLayingOut = false;
  // The flag is already cleared, so an override that changes the window's size gets a fresh
  // layout.
  FormResize();
}
