/*
 * Builds the about box and answers its links and buttons. The constructor creates the widgets,
 * lays them out and connects them; product texts and the state of the help button are filled in by
 * FormShow at each showing, so a custom title set after construction still appears. The two links
 * are plain labels that get their clicks through the base form and change colour once used.
 */
#include "foundation/AboutWnd.h"

#include "foundation/LicenceWnd.h"
#include "foundation/MyApplication.h"
#include "foundation/OutsideOpening.h"
#include "foundation/internal/LangText.h"

#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QUrl>
#include <QVBoxLayout>

TAboutWnd* AboutWnd = nullptr;

namespace {

// The colour of a visited link.
const QColor VisitedLinkColor(128, 0, 128);

// Changes a copy of the label's palette and sets it back, touching just WindowText, the role a
// plain QLabel draws its text with.
void ShowAsLink(QLabel* label, const QColor& color)
{
  QPalette palette = label->palette();
  palette.setColor(QPalette::WindowText, color);
  label->setPalette(palette);
}

} // namespace

TAboutWnd::TAboutWnd(QWidget* parent)
  : TBaseForm(parent)
{
  // The components come first, because ConnectEvents uses their pointers, which are null until
  // then.
  CreateComponents();
  ConnectEvents();
  // The base constructor has called this already, but metaObject() was still TBaseForm's there and
  // gave "BaseForm"; called here it gives "AboutWnd". A derived class has to call it again for its
  // own name.
  InitForm();
}

void TAboutWnd::CreateComponents()
{
  Image1 = MakeComponent<QLabel>(this, "Image1");
  Image1->setFixedSize(64, 64);
  Image1->setScaledContents(true);
  Image1->setPixmap(QPixmap(QStringLiteral(":/bitmaps/IDB_ABOUT_LOGO")));
  LTitle = MakeComponent<QLabel>(this, "LTitle");
  QFont titleFont = LTitle->font();
  titleFont.setBold(true);
  titleFont.setPointSizeF(titleFont.pointSizeF() * 1.5);
  LTitle->setFont(titleFont);
  LVersion = MakeComponent<QLabel>(this, "LVersion");
  LAuthor = MakeComponent<QLabel>(this, "LAuthor");
  LInfo = MakeComponent<QLabel>(this, "LInfo");
  LWWW = MakeComponent<QLabel>(this, "LWWW");
  LMail = MakeComponent<QLabel>(this, "LMail");
  LMail->setText(MyApp()->PublisherEmail());
  for (QLabel* link : {LWWW, LMail}) {
    QFont font = link->font();
    font.setUnderline(true);
    link->setFont(font);
    link->setCursor(Qt::PointingHandCursor);
    ShowAsLink(link, Qt::blue);
  }
  Panel1 = MakeComponent<QWidget>(this, "Panel1");
  BHelp = MakeComponent<QPushButton>(Panel1, "BHelp");
  BLicence = MakeComponent<QPushButton>(Panel1, "BLicence");
  BClose = MakeComponent<QPushButton>(Panel1, "BClose");
  for (QPushButton* button : {BHelp, BLicence, BClose}) button->setText(button->objectName());

  // Made without a parent, this layout is owned by the one it is added to: texts by top, and top
  // by the window's layout.
  auto* texts = new QVBoxLayout;
  texts->setSpacing(4);
  texts->addWidget(LTitle);
  texts->addWidget(LVersion);
  texts->addWidget(LAuthor);
  texts->addSpacing(12);
  texts->addWidget(LInfo);
  texts->addWidget(LWWW);
  texts->addWidget(LMail);
  auto* top = new QHBoxLayout;
  top->setSpacing(16);
  top->addWidget(Image1, 0, Qt::AlignTop);
  top->addLayout(texts, 1);
  auto* buttons = new QHBoxLayout(Panel1);
  buttons->setContentsMargins(0, 0, 0, 0);
  buttons->addWidget(BHelp);
  buttons->addWidget(BLicence);
  buttons->addStretch();
  buttons->addWidget(BClose);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(16, 16, 16, 12);
  layout->addLayout(top);
  layout->addSpacing(16);
  layout->addWidget(Panel1);
  setWindowTitle(QStringLiteral("AboutWnd"));
  setMinimumWidth(400);
}

void TAboutWnd::ConnectEvents()
{
  // A QLabel has no clicked signal, so the base form's event filter calls these when the left
  // button is released inside the label.
  SetOnClick(LWWW, [this] { LWWWClick(); });
  SetOnClick(LMail, [this] { LMailClick(); });
  connect(BHelp, &QPushButton::clicked, this, &TAboutWnd::BHelpClick);
  connect(BLicence, &QPushButton::clicked, this, &TAboutWnd::BLicenceClick);
  connect(BClose, &QPushButton::clicked, this, &TAboutWnd::BCloseClick);
}

void TAboutWnd::FormShow()
{
  LTitle->setText(FCustomTitle.isEmpty() ? MyApp()->ProductName() : FCustomTitle);
  LVersion->setText(LangText("ABOUTWND", "LVersion", {MyApp()->FileVersion()}));
  LAuthor->setText(MyApp()->Copyright());
  // Without the help file the command is off and says why, as the main
  // window's help command does.
  const bool helpShipped = QFileInfo(MyApp()->Directory() + MyApp()->HelpFile()).isFile();
  BHelp->setEnabled(helpShipped);
  // The empty text clears a tip left by an earlier showing, when the file was absent.
  BHelp->setToolTip(helpShipped ? QString() : LangText("GENERAL", "CannotFindHelpFile", {}));
  // showEvent restores the first focus before it calls FormShow, so Close has the last word and
  // Return presses it.
  BClose->setFocus();
}

// Without a program for the address the user is told so.
void TAboutWnd::LWWWClick()
{
  OpenAddress(QUrl(MyApp()->PublisherWebSite()));
  // The colour changes whatever came of the opening, and stays for later showings, as FormShow
  // does not reset it.
  ShowAsLink(LWWW, VisitedLinkColor);
}

void TAboutWnd::LMailClick()
{
  QUrl mail(QStringLiteral("mailto:") + MyApp()->PublisherEmail());
  mail.setQuery(QStringLiteral("subject=") + MyApp()->Title());
  OpenAddress(mail);
  ShowAsLink(LMail, VisitedLinkColor);
}

void TAboutWnd::BHelpClick()
{
  // FormShow tests a path built from the same two parts; change both together.
  OpenOutside(QUrl::fromLocalFile(MyApp()->Directory() + MyApp()->HelpFile()),
              LangText("GENERAL", "CannotOpenHelpFile"));
}

void TAboutWnd::BLicenceClick()
{
  // Without a licence window the button does nothing.
  if (LicenceWnd != nullptr) LicenceWnd->ShowModal();
}

void TAboutWnd::BCloseClick()
{
  // Qt turns this into reject(), so the button leaves the same way as Escape, with mrCancel as the
  // result.
  close();
}
