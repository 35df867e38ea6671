/*
 * Builds a window around a text browser and decides for each clicked link whether it stays in the
 * window, goes to the system or is dropped. SetURL sets FURL and the browser's source;
 * BrowserLinkClicked later compares a clicked address with FURL, passes other links through the
 * two virtual methods and filters what is left by scheme. Closing runs through done, which turns
 * the check box into the modal result that ShowHint reads.
 */
#include "foundation/HTMLTipWnd.h"

#include "foundation/MyApplication.h"
#include "foundation/OutsideOpening.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QTextBrowser>
#include <QUrl>
#include <QVBoxLayout>

THTMLTipWnd* HTMLTipWnd = nullptr;

namespace {

bool IsLocal(const QUrl& url)
{
  return url.isLocalFile() || url.scheme() == QLatin1String("qrc");
}

bool MayOpenOutside(const QUrl& url)
{
  const QString scheme = url.scheme().toLower();
  return scheme == QLatin1String("http") || scheme == QLatin1String("https") || scheme == QLatin1String("mailto");
}

// A text browser that reads local files and resources only: pages, images
// and style sheets at any other address are not loaded.
class TLocalBrowser : public QTextBrowser {
public:
  using QTextBrowser::QTextBrowser;

  QVariant loadResource(int type, const QUrl& name) override
  {
    if (!IsLocal(name)) return {};
    return QTextBrowser::loadResource(type, name);
  }
};

} // namespace

THTMLTipWnd::THTMLTipWnd(QWidget* parent)
  : TBaseForm(parent)
{
  // CreateComponents must come first: ConnectEvents passes Browser and BClose to connect, and both
  // are null until then.
  CreateComponents();
  ConnectEvents();
  InitForm();
}

void THTMLTipWnd::CreateComponents()
{
  Browser = new TLocalBrowser(this);
  Browser->setObjectName(QStringLiteral("Browser"));
  // With link opening off, a click does not change the page by itself; it only emits
  // anchorClicked, which leaves the choice to BrowserLinkClicked.
  Browser->setOpenLinks(false);
  Browser->setOpenExternalLinks(false);
  BottomPanel = MakeComponent<QWidget>(this, "BottomPanel");
  CBDontShow = MakeComponent<QCheckBox>(BottomPanel, "CBDontShow");
  BClose = MakeComponent<QPushButton>(BottomPanel, "BClose");
  CBDontShow->setText(QStringLiteral("CBDontShow"));
  BClose->setText(QStringLiteral("BClose"));
  BClose->setDefault(true);

  auto* bottom = new QHBoxLayout(BottomPanel);
  bottom->setContentsMargins(8, 4, 8, 4);
  bottom->addWidget(CBDontShow);
  bottom->addStretch();
  bottom->addWidget(BClose);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  layout->addWidget(Browser, 1);
  layout->addWidget(BottomPanel);
  resize(560, 420);
}

void THTMLTipWnd::ConnectEvents()
{
  connect(BClose, &QPushButton::clicked, this, &THTMLTipWnd::BCloseClick);
  connect(Browser, &QTextBrowser::anchorClicked, this, &THTMLTipWnd::BrowserLinkClicked);
}

void THTMLTipWnd::SetURL(const QString& url)
{
  FURL = url;
  Browser->setSource(QUrl(url));
}

QString THTMLTipWnd::GetURL() const
{
  return Browser->source().toString();
}

bool THTMLTipWnd::DoBeforeNavigate(QString& url)
{
  return true;
}

void THTMLTipWnd::DoProcessClickedURL(QString& url) {}

// However the window closes, its result says whether the page is still due.
void THTMLTipWnd::done(int result)
{
  // The result argument is not used: BCloseClick passes mrOk, yet a ticked box still gives
  // mrCancel.
  TBaseForm::done(CBDontShow->isChecked() ? mrCancel : mrOk);
}

void THTMLTipWnd::FormShow()
{
  setWindowTitle(MyApp()->ShortName());
  BClose->setFocus();
  raise();
  activateWindow();
}

void THTMLTipWnd::BCloseClick()
{
  done(mrOk);
}

void THTMLTipWnd::BrowserLinkClicked(const QUrl& target)
{
  QString address = target.toString();
  if (FURL.toLower().contains(address.toLower())) {
    if (IsLocal(target)) Browser->setSource(target);
    return;
  }
  // Both virtual methods take the address by reference, so an override can rewrite it; the scheme
  // test below then judges the rewritten address, not the clicked one.
  DoProcessClickedURL(address);
  if (!DoBeforeNavigate(address)) return;
  const QUrl outside(address);
  if (MayOpenOutside(outside)) OpenAddress(outside);
}
