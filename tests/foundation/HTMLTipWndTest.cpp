// The hint window: its result however it closes, local pages only, and where
// clicked links go.
#include "foundation/HTMLTipWnd.h"
#include "foundation/MyApplication.h"
#include "tests/foundation/WindowTestSupport.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBrowser>
#include <QTextDocument>

#include <gtest/gtest.h>

namespace {

using WindowTest::WhenModal;

// A hint folder with one page that asks for a remote image, holds a script
// and links to itself, to another local page and to outside addresses.
class HTMLTipWndTest : public testing::Test {
protected:
  // Each test gets its own fixture object, so the folder, pages and window are new every time. A
  // failed assertion here keeps the test body from running.
  void SetUp() override
  {
    ASSERT_TRUE(Folder.isValid());
    // The script would set the title to "skrypt". The same word stands in the page source, so a
    // browser that showed script code as text would be caught as well.
    Write(QStringLiteral("welcome.html"),
          "<html><head><script>document.title = 'skrypt';</script></head><body>"
          "<p>Witamy <img src=\"http://example.com/remote.png\"><img src=\"local.png\"></p>"
          "<a href=\"welcome.html\">tu</a> <a href=\"other.html\">inna</a></body></html>");
    Write(QStringLiteral("other.html"), "<html><body>Inna strona</body></html>");
    // A real image, so that a local load can succeed. Without it, the refusal of remote images
    // could not be told from a browser that loads no image at all.
    QImage(4, 4, QImage::Format_RGB32).save(Folder.filePath(QStringLiteral("local.png")));
    PageUrl = QStringLiteral("file://") + Folder.filePath(QStringLiteral("welcome.html"));
  }

  void Write(const QString& name, const QByteArray& bytes)
  {
    QFile file(Folder.filePath(name));
    // A failed assertion leaves just this helper: the caller goes on, with the test already marked
    // as failed.
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
  }

  // Members are destroyed in reverse order, so the window goes before the folder that holds its
  // pages.
  QTemporaryDir Folder;
  QString PageUrl;
  THTMLTipWnd Window;
};

TEST_F(HTMLTipWndTest, TheResultSaysWhetherThePageIsStillDueHoweverTheWindowCloses)
{
  struct TCase {
    const char* Name;
    bool Ticked;
    std::function<void(THTMLTipWnd&)> Close;
    int Expected;
  };
  // Three ways to close the window, each run with the box clear and ticked. The expected result
  // depends on the box alone: mrOk means the page is still due, mrCancel that it is not wanted
  // again.
  const auto button = [](THTMLTipWnd& w) { w.BClose->click(); };
  const auto closeBox = [](THTMLTipWnd& w) { w.close(); };
  const auto escape = [](THTMLTipWnd& w) { QTest::keyClick(&w, Qt::Key_Escape); };
  const TCase cases[] = {
    {"ButtonUnticked", false, button, mrOk},     {"ButtonTicked", true, button, mrCancel},
    {"CloseBoxUnticked", false, closeBox, mrOk}, {"CloseBoxTicked", true, closeBox, mrCancel},
    {"EscapeUnticked", false, escape, mrOk},     {"EscapeTicked", true, escape, mrCancel},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    // One window serves all the cases and keeps its box as the last case left it, so the state is
    // set each time, also to unticked.
    Window.CBDontShow->setChecked(c.Ticked);
    // Arranged before ShowModal, which does not return until the window closes; the action that
    // closes it has to be waiting already.
    WhenModal([&] {
      EXPECT_EQ(Window.windowTitle(), MyApp()->ShortName());
      EXPECT_EQ(Window.focusWidget(), Window.BClose);
      c.Close(Window);
    });
    EXPECT_EQ(Window.ShowModal(), c.Expected);
  }
}

TEST_F(HTMLTipWndTest, ShowsLocalPagesWithoutScriptsOrRemoteLoads)
{
  Window.SetURL(PageUrl);
  EXPECT_EQ(Window.GetURL(), PageUrl);
  EXPECT_TRUE(Window.Browser->toPlainText().contains(QStringLiteral("Witamy")));
  EXPECT_FALSE(Window.Browser->toPlainText().contains(QStringLiteral("skrypt")));
  // The page has no title element, so a title of "skrypt" could come only from a script that ran.
  EXPECT_NE(Window.Browser->documentTitle(), QStringLiteral("skrypt"));
  const QUrl local = QUrl::fromLocalFile(Folder.filePath(QStringLiteral("local.png")));
  // Resources are asked for directly, so the answer does not depend on what the page layout
  // happened to load.
  EXPECT_TRUE(Window.Browser->loadResource(QTextDocument::ImageResource, local).isValid());
  for (const char* remote : {"http://example.com/remote.png", "https://example.com/a.css", "ftp://example.com/x"})
    EXPECT_FALSE(Window.Browser->loadResource(QTextDocument::ImageResource, QUrl(QLatin1String(remote))).isValid())
        << remote;

  // Refusing a remote page also empties the browser: the welcome text loaded above must not stay
  // under the new address.
  Window.SetURL(QStringLiteral("https://example.com/page.html"));
  EXPECT_TRUE(Window.Browser->toPlainText().isEmpty());
}

TEST_F(HTMLTipWndTest, ALinkToThePageItselfLoadsInTheWindowAndOthersOpenOutsideOnlyForWebAndMail)
{
  // Collects the addresses handed to the outside, so it has to exist before the first link is
  // clicked.
  WindowTest::TUrlCatcher urls;
  Window.SetURL(PageUrl);
  struct TCase {
    const char* Name;
    QString Target;
    bool OpensOutside;
  };
  const TCase cases[] = {
    {"Https", QStringLiteral("https://example.com/more"), true},
    {"Http", QStringLiteral("http://example.com/"), true},
    {"Mail", QStringLiteral("mailto:kontakt@example.com"), true},
    {"OtherLocalPage", QUrl::fromLocalFile(Folder.filePath(QStringLiteral("other.html"))).toString(), false},
    {"Ftp", QStringLiteral("ftp://example.com/file"), false},
    {"Script", QStringLiteral("javascript:alert(1)"), false},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    // The list grows with each opened address; left uncleared, a link that opened nothing would
    // seem to have opened the previous one.
    urls.Opened.clear();
    // The signal is raised by hand, so addresses that no link on the page carries can go through
    // the window's own click handling.
    emit Window.Browser->anchorClicked(QUrl(c.Target));
    EXPECT_EQ(urls.Opened, c.OpensOutside ? QList<QUrl>{QUrl(c.Target)} : QList<QUrl>{});
    // Whatever the link, the window stays on its page. Another local page is thus neither opened
    // outside nor loaded here.
    EXPECT_EQ(Window.GetURL(), PageUrl);
  }

  urls.Opened.clear();
  // The browser is first moved to the other page. Otherwise the welcome text would already be
  // there and the check would pass even if the click did nothing.
  Window.Browser->setSource(QUrl::fromLocalFile(Folder.filePath(QStringLiteral("other.html"))));
  emit Window.Browser->anchorClicked(QUrl(PageUrl));
  EXPECT_TRUE(urls.Opened.isEmpty());
  EXPECT_EQ(Window.GetURL(), PageUrl);
  EXPECT_TRUE(Window.Browser->toPlainText().contains(QStringLiteral("Witamy")));
}

} // namespace
