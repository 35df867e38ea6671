// The program as a process: started where there is no display it says so
// and ends with a failure code instead of crashing. The toolkit's own
// dialogs speak Polish.
#include "app/Program.h"
#include "app/StartUp.h"
#include "app/ToolbarIcons.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFile>
#include <QFileDialog>
#include <QLibraryInfo>
#include <QPushButton>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTranslator>

#include <gtest/gtest.h>

namespace {

TEST(ProgramTest, WithoutADisplayItSaysSoAndFails)
{
  struct TCase {
    const char* Name;
    const char* Display;  // null: no display named at all
  };
  // A display that is named but not there must end the same way.
  const TCase cases[] = {{"NoDisplay", nullptr}, {"UnreachableDisplay", ":99987"}};
  for (const TCase& row : cases) {
    SCOPED_TRACE(row.Name);
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
      environment.remove(QLatin1String(name));
    if (row.Display != nullptr) environment.insert(QStringLiteral("DISPLAY"), QLatin1String(row.Display));
    QProcess program;
    program.setProcessEnvironment(environment);
    program.start(QStringLiteral(ZK_PROGRAM_FILE), {});
    ASSERT_TRUE(program.waitForFinished(30000));
    EXPECT_EQ(program.exitStatus(), QProcess::NormalExit) << "no crash";
    EXPECT_EQ(program.exitCode(), ExitNoDisplay);
    const QString message = QString::fromLocal8Bit(program.readAllStandardError());
    EXPECT_TRUE(message.contains(QStringLiteral("no graphical display is available"))) << message.toStdString();
  }
}

// The standard buttons and the file chooser of the toolkit read in Polish
// once its translations are loaded (set-up installs them).
TEST(ProgramTest, TheToolkitsDialogsSpeakPolish)
{
  const QString folder = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
  if (!QFile::exists(folder + QStringLiteral("/qtbase_pl.qm")))
    GTEST_SKIP() << "Qt's Polish translations are not installed in " << folder.toStdString();
  QTranslator* translator = InstallQtTranslations();
  ASSERT_NE(translator, nullptr);
  struct TRemove {
    QTranslator* Translator;
    ~TRemove()
    {
      QCoreApplication::removeTranslator(Translator);
      delete Translator;
    }
  } remove{translator};

  QDialogButtonBox buttons(QDialogButtonBox::Ok | QDialogButtonBox::Cancel | QDialogButtonBox::Yes
                           | QDialogButtonBox::No);
  auto text = [&buttons](QDialogButtonBox::StandardButton which) {
    return buttons.button(which)->text().remove(QLatin1Char('&'));
  };
  EXPECT_EQ(text(QDialogButtonBox::Cancel), QStringLiteral("Anuluj"));
  EXPECT_EQ(text(QDialogButtonBox::Yes), QStringLiteral("Tak"));
  EXPECT_EQ(text(QDialogButtonBox::No), QStringLiteral("Nie"));

  QFileDialog chooser;
  chooser.setOption(QFileDialog::DontUseNativeDialog);
  chooser.setAcceptMode(QFileDialog::AcceptSave);
  EXPECT_EQ(chooser.labelText(QFileDialog::Reject).remove(QLatin1Char('&')), QStringLiteral("Anuluj"));
  EXPECT_NE(chooser.labelText(QFileDialog::FileType), QStringLiteral("Files of type:"));
}

}  // namespace

// On a machine set up by the set-up script the commands show the icon
// theme's pictures, never the drawn letter tiles, and every window carries
// the program's icon.
TEST(ProgramTest, CommandsShowTheInstalledIconTheme)
{
  InstallProgramIcons();
  EXPECT_FALSE(QApplication::windowIcon().isNull());
  QDialog window;
  EXPECT_EQ(window.windowIcon().cacheKey(), QApplication::windowIcon().cacheKey());
  for (const char* command : {"ABooks", "ACustomers", "ASettings", "AExit", "TBCalcs", "AJpkVat", "AHelp"}) {
    const QIcon icon = ToolbarIcon(QLatin1String(command));
    // A theme's picture carries its standard name; a drawn tile has none.
    EXPECT_FALSE(icon.name().isEmpty()) << command;
    EXPECT_FALSE(icon.pixmap(24, 24).isNull()) << command;
  }
}
