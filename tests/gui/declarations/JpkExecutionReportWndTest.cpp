// The JPK problems report: its rows and their colours, the row height at
// several screen densities, the saved report's bytes and the failures of
// saving, a second showing, and the keys and buttons that answer it.
#include "gui/declarations/JpkExecutionReportWnd.h"
#include "gui/declarations/ListViewEx.h"
#include "gui/framework/windows/ModalRun.h"
#include "platform/AtomicFile.h"
#include "tests/foundation/WindowTestSupport.h"
#include "tests/support/ModalRuns.h"
#include "tests/support/ScriptedDialogs.h"
#include "tests/support/WindowKit.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

namespace {

using TestSupport::TScriptedFileDialogs;
using TestSupport::TScriptedMessageBoxes;
using TestSupport::TScriptedModalRuns;

// An unopenable file yields the marker "<missing>" instead of empty bytes, so a comparison tells a
// report that was never written from one written empty.
QByteArray SavedBytes(const QString& path)
{
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

// The window holds only a pointer to the message list, so Messages is declared before Wnd and
// outlives it; Dir comes first and is removed last.
class JpkExecutionReportWndTest : public testing::Test {
protected:
  // The lines are copied into the fixture first because the window is given an address: callers
  // pass temporary lists that are gone once this call returns.
  void Load(const QStringList& lines)
  {
    Messages = lines;
    Wnd.FMessages = &Messages;
    Wnd.LoadMessages();
  }
  // Saves the report through a scripted dialog choosing `name`; the path.
  QString Save(TScriptedFileDialogs& dialogs, const QString& name)
  {
    const QString path = Dir.filePath(name);
    // The answer is queued before the click, as the click itself opens the file dialog and takes
    // it.
    dialogs.Answers.push_back(TFileDialogAnswer{{path}, 1});
    QTest::mouseClick(Wnd.BSaveReport, Qt::LeftButton);
    return path;
  }
  // Reads one pixel of the painted window, 3 right and 2 down from the row's corner, left of where
  // the text starts, so only the background is measured. The point is mapped from the viewport
  // because the picture is of the whole window.
  QColor RowColour(int row)
  {
    const QRect rect = Wnd.FListView->visualItemRect(Wnd.FListView->item(row));
    const QImage picture = Wnd.grab().toImage();
    return picture.pixelColor(Wnd.FListView->viewport()->mapTo(&Wnd, QPoint(rect.left() + 3, rect.top() + 2)));
  }

  QTemporaryDir Dir;
  QStringList Messages;
  TJpkExecutionReportWnd Wnd;
};

TEST_F(JpkExecutionReportWndTest, RowsAreZebraStripedAndTheSelectedOneIsBlue)
{
  Load({QStringLiteral("Pole KodFormularza: wartość nieprawidłowa"), QStringLiteral("Faktura 1 & 2: brak daty"),
        QStringLiteral("P_1: NIP ma złą cyfrę kontrolną ") + QString(200, QLatin1Char('x'))});
  WindowKit::ShowForTest(Wnd);
  Wnd.FListView->setCurrentRow(1);
  ASSERT_EQ(Wnd.FListView->count(), 3);
  EXPECT_EQ(RowColour(0), QColor(Qt::white));
  EXPECT_EQ(RowColour(1), QColor(0x00, 0x5b, 0xae));
  EXPECT_EQ(RowColour(2), QColor(Qt::white));
  // The selection hides a row's stripe, so it moves to row 0 to let row 1 show its own pale blue.
  Wnd.FListView->setCurrentRow(0);
  EXPECT_EQ(RowColour(1), QColor(0xf2, 0xf9, 0xff));
  Wnd.FListView->setCurrentRow(1);
  EXPECT_EQ(Wnd.FListView->item(1)->text(), QStringLiteral("Faktura 1 & 2: brak daty"));
  // The row height of the screen the window is on (36 pixels at 96 dpi).
  EXPECT_EQ(Wnd.FListView->visualItemRect(Wnd.FListView->item(0)).height(), ListViewExRowHeight(Wnd.logicalDpiY()));
  WindowKit::ExpectNoCutText(Wnd);
  WindowKit::ExpectFitsSmallScreen(Wnd);
  WindowKit::SaveScreenshot(Wnd);
}

TEST_F(JpkExecutionReportWndTest, RowHeightFollowsTheScreenDensity)
{
  // Heights scale from 36 pixels at 96 dpi: 36 * 120 / 96 = 45 and 36 * 144 / 96 = 54.
  for (const auto& [dpi, height] : {std::pair{96, 36}, {120, 45}, {144, 54}}) {
    EXPECT_EQ(ListViewExRowHeight(dpi), height) << dpi;
    Wnd.FListView->SetItemHeight(height);
    Load({QStringLiteral("a")});
    EXPECT_EQ(Wnd.FListView->visualItemRect(Wnd.FListView->item(0)).height(), height) << dpi;
  }
  // The text starts one row height from the row's left edge.
  QImage row(400, 45, QImage::Format_RGB32);
  QPainter painter(&row);
  Wnd.FListView->SetItemHeight(45);
  Load({QStringLiteral("WWWW")});
  Wnd.DrawMessage(painter, 0, row.rect(), false);
  // The painter has to finish before the image's pixels are read.
  painter.end();
  int firstInk = -1;
  // Scans column by column from the left for the first dark pixel. The break leaves only the inner
  // loop; the firstInk < 0 condition ends the outer one.
  for (int x = 0; x < row.width() && firstInk < 0; ++x)
    for (int y = 0; y < row.height(); ++y)
      if (qGray(row.pixel(x, y)) < 128) {
        firstInk = x;
        break;
      }
  // With a row height of 45 the first ink must fall in columns 45 to 49; the few spare pixels
  // allow for the blank edge of the letter itself.
  EXPECT_GE(firstInk, 45);
  EXPECT_LT(firstInk, 50);
}

TEST_F(JpkExecutionReportWndTest, SavesEveryLineWholeWithCrLfInTheAnsiCodePage)
{
  TScriptedFileDialogs dialogs;
  Load({QStringLiteral("a"), QStringLiteral("b")});
  EXPECT_EQ(SavedBytes(Save(dialogs, QStringLiteral("ab.txt"))), QByteArray("a\r\nb\r\n"));
  ASSERT_EQ(dialogs.Calls.size(), 1u);
  EXPECT_TRUE(dialogs.Calls[0].Save);
  EXPECT_TRUE(dialogs.Calls[0].Options.testFlag(TOpenDialog::ofOverwritePrompt));
  EXPECT_EQ(dialogs.Calls[0].Filter, QStringLiteral("Dokumenty tekstowe (*.txt)|*.txt|Wszystkie pliki (*.*)|*.*"));

  const QString polish = QStringLiteral("Zażółć gęślą jaźń & ĄĘŁŃÓŚŹŻ");
  const QString longLine = QStringLiteral("Długi wiersz ") + QString(3000, QLatin1Char('z')) + QStringLiteral(" koniec");
  // The empty middle line must survive as a bare line end, and the line of over 3000 characters
  // shows any cut.
  Load({polish, QString(), longLine});
  const QString path = Save(dialogs, QStringLiteral("pl.txt"));
  const QByteArray bytes = SavedBytes(path);
  EXPECT_FALSE(bytes.startsWith("\xef\xbb\xbf"));
  EXPECT_TRUE(bytes.endsWith(" koniec\r\n"));
  // An outside converter decodes the file, so the expected text does not depend on the program's
  // own encoding. The test needs iconv installed: if it cannot start, the wait below returns
  // false.
  QProcess iconv;
  iconv.start(QStringLiteral("iconv"), {QStringLiteral("-f"), QStringLiteral("CP1250"), QStringLiteral("-t"),
                                        QStringLiteral("UTF-8"), path});
  ASSERT_TRUE(iconv.waitForFinished());
  EXPECT_EQ(QString::fromUtf8(iconv.readAllStandardOutput()),
            polish + QStringLiteral("\r\n\r\n") + longLine + QStringLiteral("\r\n"));
  // Saving sets no answer.
  EXPECT_EQ(Wnd.result(), 0);
}

TEST_F(JpkExecutionReportWndTest, CancelledOrFailedSaveLeavesTheFileAndTheRows)
{
  TScriptedFileDialogs dialogs;
  TScriptedMessageBoxes boxes;
  Load({QStringLiteral("nowy raport")});
  WindowKit::ShowForTest(Wnd);
  const QString path = Dir.filePath(QStringLiteral("old.txt"));
  Platform::TAtomicFile::WriteAll(path, "stary\r\n");

  QTest::mouseClick(Wnd.BSaveReport, Qt::LeftButton);  // the dialog is cancelled
  EXPECT_EQ(SavedBytes(path), QByteArray("stary\r\n"));
  EXPECT_TRUE(boxes.Calls.empty());

  const WindowTest::TBuiltinTexts texts;  // the failure is told in the program's language
  // Returning false at Sync makes the write fail at that step, while the other steps go on. The
  // hook is static, so it is cleared right after the save, or later writes would fail too.
  Platform::TAtomicFile::SetFaultHook([](Platform::TAtomicStep step, qint64) {
    return step != Platform::TAtomicStep::Sync;
  });
  Save(dialogs, QStringLiteral("old.txt"));
  Platform::TAtomicFile::SetFaultHook({});
  EXPECT_EQ(SavedBytes(path), QByteArray("stary\r\n"));
  ASSERT_EQ(boxes.Calls.size(), 1u);
  EXPECT_TRUE(boxes.Calls[0].Text.startsWith(
      QStringLiteral("Nie zapisano pliku. Komunikat błędu: błąd nośnika przy zapisie pliku %1.").arg(path)))
      << boxes.Calls[0].Text.toStdString();
  EXPECT_TRUE(Wnd.isVisible());
  EXPECT_EQ(Wnd.FListView->count(), 1);
  // Hidden files are listed as well, so a temporary file left behind by the failed write would
  // show up here.
  EXPECT_EQ(QDir(Dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("old.txt")});
}

TEST_F(JpkExecutionReportWndTest, SecondShowingShowsOnlyTheNewLinesAndAnswersByButtonsOnly)
{
  TScriptedModalRuns runs;
  Load({QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3")});
  // Each RunModal below has one action queued before it, because the call returns only after the
  // window has been answered.
  runs.Actions.push_back([](TBaseForm& form) {
    QTest::keyClick(&form, Qt::Key_Escape);
    EXPECT_TRUE(form.isVisible());
    QTest::mouseClick(static_cast<TJpkExecutionReportWnd&>(form).BOK, Qt::LeftButton);
  });
  EXPECT_EQ(RunModal(Wnd), mrOk);

  QStringList second{QStringLiteral("inny")};
  Wnd.FMessages = &second;
  Wnd.LoadMessages();
  // One row after three shows that loading replaces the old rows rather than adding to them.
  ASSERT_EQ(Wnd.FListView->count(), 1);
  EXPECT_EQ(Wnd.FListView->item(0)->text(), QStringLiteral("inny"));
  // Closing the window gives the same result as the cancel button, mrCancel.
  runs.Actions.push_back([](TBaseForm& form) { form.close(); });
  EXPECT_EQ(RunModal(Wnd), mrCancel);
  runs.Actions.push_back(
      [](TBaseForm& form) { QTest::mouseClick(static_cast<TJpkExecutionReportWnd&>(form).BCancel, Qt::LeftButton); });
  EXPECT_EQ(RunModal(Wnd), mrCancel);
  EXPECT_EQ(Wnd.FListView->count(), 1);

  // A null list loads as no rows. It also drops the pointer to the local list, which ends before
  // the fixture's window does.
  Wnd.FMessages = nullptr;
  Wnd.LoadMessages();
  EXPECT_EQ(Wnd.FListView->count(), 0);
}

} // namespace
