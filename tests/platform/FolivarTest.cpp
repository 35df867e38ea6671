// The document renderer: reading, the built tree, pagination, drawing.
// The picture golden under data/ was checked by eye; after a deliberate
// change of the drawing, regenerate it with
//   ZK_REGENERATE_GOLDENS=1 build/tests/platform/zk_platform_gui_tests --gtest_filter='Folivar*'
// and look at it again.
#include "platform/Folivar.h"

#include <QDate>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QPainter>
#include <QPdfWriter>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// A renderer object over a document, freed at the end.
class TRendered {
public:
  explicit TRendered(const QByteArray& markup) : Markup(markup)
  {
    Object = Folivar_CreateObject();
    Request.lpXMLBuffer = Markup.constData();
    Request.nXMLBufferSize = quint32(Markup.size());
    Loaded = Folivar_LoadXML(Object, Request) && Folivar_BuildTree(Object, Request);
  }
  ~TRendered() { Folivar_FreeObject(Object); }

  // Pages at a resolution for an A4 sheet (the page element's size wins).
  int Pages(quint32 dpi = 300)
  {
    Request.uResolution = dpi;
    Request.uPhysicalWidth = quint32(210 / 25.4 * dpi);
    Request.uPhysicalHeight = quint32(297 / 25.4 * dpi);
    if (!Folivar_Paginate(Object, Request))
      return -1;
    return int(Folivar_GetPageCount(Object));
  }

  QByteArray Property(TFolivarNode node, const char* name) const
  {
    const qint32 index = Folivar_FindPropertyIndex(Object, node, name);
    if (index < 0)
      return "<none>";
    char buffer[255];
    EXPECT_TRUE(Folivar_GetPropertyValue(Object, node, index, buffer, sizeof buffer));
    return QByteArray(buffer);
  }

  // Every node of a type, in tree order from node 1.
  std::vector<TFolivarNode> NodesOfType(qint32 type, TFolivarNode from = 1) const
  {
    std::vector<TFolivarNode> found;
    if (Folivar_GetNodeType(Object, from) == type)
      found.push_back(from);
    for (quint32 i = 0; i < Folivar_GetChildNodeCount(Object, from); ++i) {
      const auto below = NodesOfType(type, Folivar_GetChildNodes(Object, from, i));
      found.insert(found.end(), below.begin(), below.end());
    }
    return found;
  }

  QImage Draw(int page, quint32 dpi)
  {
    QImage image(int(210 / 25.4 * dpi), int(297 / 25.4 * dpi), QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    FOLIVAR request = Request;
    request.hCanvas = &painter;
    request.uResolution = dpi;
    request.uFirstPage = request.uLastPage = quint32(page);
    EXPECT_TRUE(Folivar_RenderRange(Object, request));
    painter.end();
    return image;
  }

  QByteArray Markup;
  TFolivarObject Object = 0;
  FOLIVAR Request;
  bool Loaded = false;
};

QByteArray Document(const QByteArray& body, const QByteArray& page = "width=\"210mm\" height=\"297mm\" padding-left=\"20mm\" "
                                                                      "padding-top=\"100mm\" padding-right=\"20mm\" padding-bottom=\"97mm\"",
                    const QByteArray& style = QByteArray())
{
  return "<document><head><title>T</title>" + style + "</head><page " + page +
         " fontface=\"Arial\" fontsize=\"10\"/><body>" + body + "</body></document>";
}

QByteArray Rows(int count, const char* height)
{
  QByteArray rows = "<table><columns><col width=\"50%\" /><col width=\"50%\" /></columns>";
  for (int i = 1; i <= count; ++i)
    rows += "<trow name=\"item" + QByteArray::number(i) + "\" height=\"" + height + "\"><tcell>" + QByteArray::number(i) +
            "</tcell><tcell/></trow>";
  return rows + "</table>";
}

TEST(Folivar, ReaderIsLenientWhereTheMarkupNeedsIt)
{
  struct TCase { const char* Name; const char* Markup; };
  const TCase cases[] = {
      {"Declaration", "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<document><body>x</body></document>"},
      {"AdjacentAttributes", "<document><body><div top=\"1mm\"width=\"2mm\">x</div></body></document>"},
      {"EmptyCells", "<document><body><table><trow><tcell/><tcell /><tcell></tcell></trow></table></body></document>"},
      {"LineBreakInValue", "<document><body><textfield filltype=\"pagenum\" fillpattern=\"Strona #\r\n\"></textfield></body></document>"},
      {"CommentAndEntities", "<document><!-- c --><body>&lt;&amp;&#261;&#x105;&unknown;</body></document>"},
      {"SingleQuotes", "<document><body><p textalign='center'>x</p></body></document>"},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    TRendered doc(c.Markup);
    EXPECT_TRUE(doc.Loaded);
    EXPECT_EQ(doc.Pages(), 1);
  }
  TRendered adjacent(cases[1].Markup);
  const auto divs = adjacent.NodesOfType(ntDiv);
  ASSERT_EQ(divs.size(), 1u);
  EXPECT_EQ(adjacent.Property(divs[0], "width"), "2mm");
  TRendered value(cases[3].Markup);
  EXPECT_EQ(value.Property(value.NodesOfType(ntTextField).at(0), "fillpattern"), "Strona #\r\n");
}

TEST(Folivar, BrokenMarkupIsRefused)
{
  const char* const broken[] = {
      "",
      "just text",
      "<document><body>",                                   // left open
      "<document><body></div></body></document>",           // closes nothing open
      "<document><body><div width=\"1mm></div></body></document>",  // value never ends
      "<document><body><div width=1mm></div></body></document>",     // value without quotes
      "<document><body><div width></div></body></document>",
      "<document><body></body></document><document/>",      // second root
      "<document><body></body></document>trailing",
      "<document><body><div",
      "<",
      "</>",
  };
  for (const char* markup : broken) {
    SCOPED_TRACE(markup);
    TRendered doc(markup);
    EXPECT_FALSE(doc.Loaded);
    EXPECT_EQ(doc.Pages(), -1);
    EXPECT_EQ(Folivar_GetPageCount(doc.Object), 0u);
  }
  // Every cut of a good document is read or refused, never a crash.
  const QByteArray good = Document(Rows(3, "5mm") + "<p>a &amp; b</p>");
  for (qsizetype n = 0; n < good.size(); ++n) {
    TRendered doc(good.left(n));
    EXPECT_FALSE(doc.Loaded) << n;
  }
  EXPECT_TRUE(TRendered(good).Loaded);
}

TEST(Folivar, TitleAndTreeWalk)
{
  TRendered doc(Document("<table><trow name=\"hdr1\" height=\"12.5mm\"><tcell>a</tcell></trow>"
                         "<trow><tcell>b</tcell></trow></table>",
                         "width=\"297mm\" height=\"210mm\" padding-top=\"15mm\" padding-bottom=\"10mm\"")
                    .replace("<title>T</title>", "<title> Ksi\xc4\x99ga &amp; co </title>"));
  ASSERT_TRUE(doc.Loaded);
  char16_t title[256];
  EXPECT_EQ(Folivar_GetDocTitle(doc.Object, title, 256), 11);
  EXPECT_EQ(QString::fromUtf16(title), QString::fromUtf8("Księga & co"));
  EXPECT_EQ(Folivar_GetDocTitle(doc.Object, title, 4), 3);
  ASSERT_EQ(doc.Pages(), 1);
  EXPECT_EQ(Folivar_GetNodeType(doc.Object, 1), ntDocument);
  const auto pages = doc.NodesOfType(ntPage);
  ASSERT_EQ(pages.size(), 1u);
  EXPECT_EQ(doc.Property(pages[0], "height"), "21000");
  EXPECT_EQ(doc.Property(pages[0], "padding-top"), "1500");
  EXPECT_EQ(doc.Property(pages[0], "padding-bottom"), "1000");
  const auto rows = doc.NodesOfType(ntRow);
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(doc.Property(rows[0], "name"), "hdr1");
  EXPECT_EQ(doc.Property(rows[0], "height"), "1250");
  EXPECT_EQ(doc.Property(rows[1], "name"), "<none>");
  EXPECT_GT(doc.Property(rows[1], "height").toInt(), 300);  // one line of 10 pt text
  EXPECT_EQ(Folivar_FindPropertyIndex(doc.Object, 9999, "height"), -1);
  EXPECT_EQ(Folivar_GetChildNodeCount(doc.Object, 9999), 0u);
}

TEST(Folivar, TextKeepsItsReferencesAndCollapsesLiteralWhiteSpace)
{
  struct TCase { const char* Written; const char* Read; };
  const TCase cases[] = {
      {"plain words", "plain words"},
      {"Ksi\xc4\x99ga rocznik", "Ksi\xc4\x99ga rocznik"},
      {"a  b", "a b"},
      {"a\tb", "a b"},
      {"a\r\nb", "a b"},
      {"a\nb", "a b"},
      {"a &amp;  b", "a & b"},
      {"x&#32;&#32;y", "x  y"},
      {"x &#32;y", "x  y"},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Written);
    TRendered doc(Document("<p>x</p>").replace("<title>T</title>", QByteArray("<title>") + c.Written + "</title>"));
    ASSERT_TRUE(doc.Loaded);
    char16_t title[256];
    Folivar_GetDocTitle(doc.Object, title, 256);
    EXPECT_EQ(QString::fromUtf16(title), QString::fromUtf8(c.Read));
  }
}

TEST(Folivar, KnownPageCountsAtEveryResolution)
{
  QByteArray text;
  for (int i = 0; i < 60; ++i)
    text += "<p>Wiersz tekstu numer " + QByteArray::number(i) + " z kilkoma s\xc5\x82owami, kt\xc3\xb3re zawijaj\xc4\x85 si\xc4\x99 "
            "w w\xc4\x85skiej kolumnie, kiedy jest ich du\xc5\xbco.</p>";
  struct TCase { const char* Name; QByteArray Markup; int Pages; };
  const TCase cases[] = {
      // 10 rows of 10 mm to a 100 mm page.
      {"TenRowsAPage", Document(Rows(25, "10mm")), 3},
      {"ExactlyFull", Document(Rows(20, "10mm")), 2},
      // Rows of 30 mm: three a page, the fourth never split.
      {"RowsBreakBetween", Document(Rows(10, "30mm")), 4},
      {"PageBreaks", Document("a<pagebreak />b<pagebreak/>c"), 3},
      {"Empty", Document(""), 1},
      // Unbreakable 60 mm after 50 mm moves to the next page.
      {"UnbreakableMoves", Document("<div height=\"50mm\">a</div><div breakable=\"off\"><div height=\"60mm\">b</div></div>"), 2},
      // Taller than a page: a page of its own, cut off, no endless loop.
      {"UnbreakableTallerThanPage",
       Document("<p>before</p><div breakable=\"off\"><div height=\"150mm\">b</div></div><p>after</p>"), 3},
      {"TallRowAlone", Document(Rows(1, "400mm") + Rows(1, "5mm")), 2},
      // Rows of 30 mm; the third spans the fourth: the two move to the next
      // page together, the sixth goes to a third page.
      {"SpannedRowsMoveTogether",
       Document("<table><columns><col width=\"50%\" /><col width=\"50%\" /></columns>"
                "<trow height=\"30mm\"><tcell>1</tcell><tcell/></trow><trow height=\"30mm\"><tcell>2</tcell><tcell/></trow>"
                "<trow height=\"30mm\"><tcell rowspan=\"2\">3</tcell><tcell/></trow><trow height=\"30mm\"><tcell/></trow>"
                "<trow height=\"30mm\"><tcell>5</tcell><tcell/></trow><trow height=\"30mm\"><tcell>6</tcell><tcell/></trow>"
                "</table>"),
       3},
      {"WrappedText", Document(text, "width=\"100mm\" height=\"150mm\" padding-top=\"10mm\" padding-bottom=\"10mm\""), -1},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    TRendered doc(c.Markup);
    ASSERT_TRUE(doc.Loaded);
    const int at300 = doc.Pages(300);
    if (c.Pages > 0)
      EXPECT_EQ(at300, c.Pages);
    else
      EXPECT_GT(at300, 3);
    EXPECT_EQ(doc.Pages(96), at300);
    EXPECT_EQ(doc.Pages(600), at300);
  }
}

TEST(Folivar, RowHeightsFollowTheContent)
{
  // Cells of one, two and three lines (hard breaks), a spanning cell and a
  // minimum height; padding of 1 mm each side.
  TRendered doc(Document("<table cellpadding=\"1mm\"><columns><col width=\"50%\" /><col width=\"50%\" /></columns>"
                         "<trow><tcell>a</tcell><tcell>b</tcell></trow>"
                         "<trow><tcell>a&#10;b</tcell><tcell>c</tcell></trow>"
                         "<trow height=\"20mm\"><tcell rowspan=\"2\">a&#10;b&#10;c&#10;d&#10;e&#10;f&#10;g&#10;h</tcell><tcell>c</tcell></trow>"
                         "<trow><tcell colspan=\"2\">x</tcell></trow></table>"));
  ASSERT_EQ(doc.Pages(), 1);
  const auto rows = doc.NodesOfType(ntRow);
  ASSERT_EQ(rows.size(), 4u);
  const int one = doc.Property(rows[0], "height").toInt();
  const int two = doc.Property(rows[1], "height").toInt();
  const int line = two - one;
  EXPECT_GT(line, 300);
  EXPECT_LT(line, 500);
  EXPECT_NEAR(one, line + 200, 2);
  EXPECT_EQ(doc.Property(rows[2], "height"), "2000");
  // The spanning cell grows the last row it spans.
  EXPECT_NEAR(doc.Property(rows[2], "height").toInt() + doc.Property(rows[3], "height").toInt(), 8 * line + 200, 8);
}

TEST(Folivar, PageBreakProcedureAndPagePictures)
{
  QTemporaryDir shared;
  ASSERT_TRUE(shared.isValid());
  TRendered doc(Document("a<pagebreak/>b<pagebreak/>c"));
  ASSERT_EQ(doc.Pages(), 3);
  static int calls;
  calls = 0;
  doc.Request.lpPageBreakProc = [](PAGEBREAKPARAMS& params) {
    ++calls;
    return calls < 2;  // stop before the third page
  };
  const QByteArray dir = QFile::encodeName(shared.path());
  doc.Request.bSavePagesToFiles = true;
  doc.Request.bPageFileFormat = 2;
  doc.Request.lpPageSaveDir = dir.constData();
  doc.Request.uResolution = 50;
  EXPECT_TRUE(Folivar_Render(doc.Object, doc.Request));
  EXPECT_EQ(calls, 2);
  ASSERT_EQ(Folivar_GetSavedPagesFileCount(doc.Object), 2u);
  char path[260];
  ASSERT_TRUE(Folivar_GetSavedPagesFiles(doc.Object, 1, path, sizeof path));
  const QFileInfo file(QFile::decodeName(path));
  EXPECT_TRUE(file.exists());
  EXPECT_EQ(QImage(file.filePath()).width(), qRound(210 / 25.4 * 50));
  // A private folder of the object's own inside the one it was given.
  const QFileInfo folder(file.path());
  EXPECT_EQ(QFileInfo(folder.path()).canonicalFilePath(), QFileInfo(shared.path()).canonicalFilePath());
  EXPECT_EQ(folder.permissions() & (QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup | QFile::ReadOther |
                                    QFile::WriteOther | QFile::ExeOther),
            QFile::Permissions());
  Folivar_FreeObject(doc.Object);
  EXPECT_FALSE(QFileInfo::exists(folder.filePath()));
}

// Fraction of pixels that differ by more than a small amount in any channel.
double Difference(const QImage& a, const QImage& b)
{
  if (a.size() != b.size())
    return 1.0;
  qint64 differ = 0;
  for (int y = 0; y < a.height(); ++y) {
    const QRgb* pa = reinterpret_cast<const QRgb*>(a.constScanLine(y));
    const QRgb* pb = reinterpret_cast<const QRgb*>(b.constScanLine(y));
    for (int x = 0; x < a.width(); ++x) {
      if (std::abs(qRed(pa[x]) - qRed(pb[x])) > 48 || std::abs(qGreen(pa[x]) - qGreen(pb[x])) > 48 ||
          std::abs(qBlue(pa[x]) - qBlue(pb[x])) > 48)
        ++differ;
    }
  }
  return double(differ) / (a.width() * a.height());
}

TEST(Folivar, DrawnPagesMatchTheGoldens)
{
  QFile sample(QStringLiteral(ZK_TEST_DATA "/FolivarSample.xml"));
  ASSERT_TRUE(sample.open(QIODevice::ReadOnly));
  TRendered doc(sample.readAll());
  ASSERT_TRUE(doc.Loaded);
  ASSERT_EQ(doc.Pages(), 2);
  for (int page = 1; page <= 2; ++page) {
    SCOPED_TRACE(page);
    const QImage image = doc.Draw(page, 100).convertToFormat(QImage::Format_RGB32);
    const QString golden = QStringLiteral(ZK_TEST_DATA "/FolivarSample-page%1.png").arg(page);
    if (qEnvironmentVariableIsSet("ZK_REGENERATE_GOLDENS")) {
      ASSERT_TRUE(image.save(golden));
    }
    const QImage expected = QImage(golden).convertToFormat(QImage::Format_RGB32);
    EXPECT_LT(Difference(image, expected), 0.002);
  }
}

TEST(Folivar, StartsUnderTheGuiApplication)
{
  EXPECT_NO_THROW(InitFolivar(QStringLiteral("/opt/zk/folivar.dll")));
}

TEST(Folivar, PicturesFitTheirParent)
{
  QTemporaryDir dir;
  QImage red(40, 20, QImage::Format_RGB32);
  red.fill(Qt::red);
  const QString path = dir.filePath(QStringLiteral("red & white.png"));
  ASSERT_TRUE(red.save(path));
  // As the picture script writes it: fitted, centred, at the top.
  TRendered doc(Document("<img scaling=\"quality\" proportions=\"fittoparent\" align=\"center\" valign=\"top\" src=\"" +
                             QFile::encodeName(path).replace("&", "&amp;") + "\" />",
                         "width=\"210mm\" height=\"297mm\" padding-left=\"10mm\" padding-top=\"10mm\" "
                         "padding-right=\"10mm\" padding-bottom=\"10mm\""));
  ASSERT_EQ(doc.Pages(), 1);
  const QImage page = doc.Draw(1, 50);
  const double k = 50 / 25.4;
  EXPECT_EQ(page.pixelColor(int(105 * k), int(50 * k)), QColor(Qt::red));   // 190 x 95 mm from the top
  EXPECT_EQ(page.pixelColor(int(105 * k), int(120 * k)), QColor(Qt::white));
  EXPECT_EQ(page.pixelColor(int(5 * k), int(50 * k)), QColor(Qt::white));
  // A picture that cannot be read draws nothing and breaks nothing.
  TRendered missing(Document("<img src=\"/nonexistent.png\" />x"));
  EXPECT_EQ(missing.Pages(), 1);
}

// The document drawn into a vector PDF, its pages' text as pdftotext reads it.
QStringList PdfPages(TRendered& doc, unsigned expectedPages)
{
  QTemporaryDir dir;
  const QString pdf = dir.filePath(QStringLiteral("doc.pdf"));
  {
    QPdfWriter pdfWriter(pdf);
    pdfWriter.setPageSize(QPageSize(QPageSize::A4));
    pdfWriter.setPageMargins(QMarginsF(0, 0, 0, 0));
    doc.Request.hDevice = &pdfWriter;
    EXPECT_TRUE(Folivar_Paginate(doc.Object, doc.Request));
    EXPECT_EQ(Folivar_GetPageCount(doc.Object), expectedPages);
    QPainter painter(&pdfWriter);
    static QPdfWriter* current;
    current = &pdfWriter;
    doc.Request.hCanvas = &painter;
    doc.Request.lpPageBreakProc = [](PAGEBREAKPARAMS&) { return current->newPage(); };
    EXPECT_TRUE(Folivar_Render(doc.Object, doc.Request));
    doc.Request.hDevice = nullptr;
    doc.Request.hCanvas = nullptr;
  }
  QProcess text;
  text.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
  EXPECT_TRUE(text.waitForFinished(30000));
  return QString::fromUtf8(text.readAllStandardOutput()).split(QLatin1Char('\f'));
}

TEST(Folivar, WordsAndAmountsAreNeverCutInsideNarrowCells)
{
  // A word and an amount wider than their columns are set smaller; a
  // compound may break after its hyphen, never inside a word.
  TRendered doc(Document("<table><columns><col width=\"8%\" /><col width=\"14%\" /><col width=\"9%\" />"
                         "<col width=\"69%\" /></columns><trow><tcell>wynagrodzenia w gotówce</tcell>"
                         "<tcell>badawczo-rozwojowej</tcell><tcell textalign=\"right\">99&#160;999&#160;999,99</tcell>"
                         "<tcell>x</tcell></trow></table>"));
  ASSERT_TRUE(doc.Loaded);
  const QStringList pages = PdfPages(doc, 1);
  ASSERT_FALSE(pages.isEmpty());
  QString text = pages[0];
  text.replace(QChar(0xa0), QLatin1Char(' '));
  EXPECT_TRUE(text.contains(QRegularExpression(QStringLiteral("\\bwynagrodzenia\\b")))) << text.toStdString();
  EXPECT_TRUE(text.contains(QStringLiteral("99 999 999,99"))) << text.toStdString();
  EXPECT_TRUE(text.contains(QRegularExpression(QStringLiteral("\\bbadawczo-(rozwojowej)?\\s")))) << text.toStdString();
  EXPECT_TRUE(text.contains(QRegularExpression(QStringLiteral("\\brozwojowej\\b")))) << text.toStdString();
}

TEST(Folivar, PageFieldsAreFilledPerPage)
{
  TRendered doc(Document("<textfield position=\"absolute\" left=\"0mm\" top=\"10mm\" textalign=\"center\" "
                         "filltype=\"pagenum\" fillpattern=\"Strona # z\" />"
                         "<textfield position=\"absolute\" left=\"150mm\" top=\"10mm\" filltype=\"pagecount\" />"
                         "<textfield position=\"absolute\" left=\"20mm\" top=\"-10mm\" filltype=\"date\" fillpattern=\"Data: #\" />"
                         "a<pagebreak />b"));
  const QStringList pages = PdfPages(doc, 2);
  ASSERT_GE(pages.size(), 2);
  const QString today = QDate::currentDate().toString(QStringLiteral("dd-MM-yyyy"));
  for (int page = 0; page < 2; ++page) {
    SCOPED_TRACE(page);
    // The page number, then on the same line the page count.
    EXPECT_TRUE(pages[page].contains(QRegularExpression(QStringLiteral("Strona %1 z\\s+2\\b").arg(page + 1))));
    EXPECT_TRUE(pages[page].contains(QStringLiteral("Data: ") + today));
  }
}

TEST(Folivar, VectorPdfKeepsTheText)
{
  QFile sample(QStringLiteral(ZK_TEST_DATA "/FolivarSample.xml"));
  ASSERT_TRUE(sample.open(QIODevice::ReadOnly));
  TRendered doc(sample.readAll());
  const QStringList pages = PdfPages(doc, 2);
  ASSERT_GE(pages.size(), 2);
  EXPECT_TRUE(pages[0].contains(QStringLiteral("Strona 1")));
  EXPECT_TRUE(pages[0].contains(QString::fromUtf8("Komórka na dwa wiersze")));
  EXPECT_TRUE(pages[0].contains(QStringLiteral("Stopka: strona na dole")));
  EXPECT_TRUE(pages[1].contains(QStringLiteral("Strona 2")));
  EXPECT_TRUE(pages[1].contains(QString::fromUtf8("Nagłówek łączony")));
}

// Texts drawn again are shaped once and kept; a page drawn again must come
// out as it did the first time, as a picture and as PDF text.
TEST(Folivar, PagesDrawnAgainAreTheSame)
{
  QFile sample(QStringLiteral(ZK_TEST_DATA "/FolivarSample.xml"));
  ASSERT_TRUE(sample.open(QIODevice::ReadOnly));
  TRendered doc(sample.readAll());
  ASSERT_EQ(doc.Pages(), 2);
  for (int page = 1; page <= 2; ++page) {
    SCOPED_TRACE(page);
    const QImage first = doc.Draw(page, 150);
    doc.Draw(page, 150);
    EXPECT_EQ(doc.Draw(page, 150), first);
    // Another resolution in between forgets nothing that matters.
    doc.Draw(page, 96);
    EXPECT_EQ(doc.Draw(page, 150), first);
  }
  const QStringList once = PdfPages(doc, 2);
  EXPECT_EQ(PdfPages(doc, 2), once);
}

// A page-sized block (height in percent of the page) centres a smaller box
// inside it, page after page.
TEST(Folivar, PercentHeightInThePageFlowIsAShareOfThePage)
{
  const QByteArray block = "<div width=\"100%\" height=\"100%\"><div width=\"50mm\" height=\"100mm\" align=\"center\" "
                           "valign=\"center\" bcgcolor=\"black\"></div></div>";
  TRendered doc(Document(block + "<pagebreak/>" + block,
                         "width=\"210mm\" height=\"297mm\" padding-left=\"0mm\" padding-top=\"0mm\" "
                         "padding-right=\"0mm\" padding-bottom=\"0mm\""));
  ASSERT_EQ(doc.Pages(), 2);
  const double k = 50 / 25.4;
  for (int page = 1; page <= 2; ++page) {
    SCOPED_TRACE(page);
    const QImage image = doc.Draw(page, 50);
    EXPECT_EQ(image.pixelColor(int(105 * k), int(100 * k)), QColor(Qt::black));  // 98.5 to 198.5 mm
    EXPECT_EQ(image.pixelColor(int(105 * k), int(196 * k)), QColor(Qt::black));
    EXPECT_EQ(image.pixelColor(int(105 * k), int(95 * k)), QColor(Qt::white));
    EXPECT_EQ(image.pixelColor(int(105 * k), int(202 * k)), QColor(Qt::white));
    EXPECT_EQ(image.pixelColor(int(75 * k), int(148 * k)), QColor(Qt::white));  // 80 to 130 mm across
  }
}

}  // namespace
