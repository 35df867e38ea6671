/*
 * Shows a hint page when its settings flag asks for it and stores the user's answer back in the
 * same flag. The public functions differ only in the page name and in the getter and setter they
 * hand to ShowHint as member pointers, so both must belong to the same flag. ShowHint checks the
 * flag, the window and the page file, in that order, before it touches the window.
 */
#include "foundation/HintPages.h"

#include "foundation/HTMLTipWnd.h"
#include "foundation/MyApplication.h"
#include "foundation/MySettings.h"

#include <QFileInfo>
#include <QUrl>

namespace {

using TGetFlag = bool (TMySettings::*)() const;
using TSetFlag = void (TMySettings::*)(bool);

bool ShowHint(const char* page, TGetFlag getFlag, TSetFlag setFlag)
{
  TMySettings* settings = Settings();
  if (!(settings->*getFlag)() || HTMLTipWnd == nullptr) return false;
  // A page that is not shipped is not shown at all: an empty hint window
  // would only ask the user to tick a box about nothing.
  const QString path = MyApp()->HintsDirectory() + QLatin1String(page);
  if (!QFileInfo(path).isFile()) return false;
  // The page must be set before ShowModal, whose result gives the new flag. A ticked box gives
  // mrCancel and so false, and the next call stops at the flag test.
  HTMLTipWnd->SetURL(QUrl::fromLocalFile(path).toString());
  (settings->*setFlag)(HTMLTipWnd->ShowModal() == mrOk);
  return true;
}

} // namespace

bool ShowWelcomeScreen()
{
  return ShowHint("welcome.html", &TMySettings::ShowWelcomeScreen, &TMySettings::SetShowWelcomeScreen);
}

bool ShowDLHint()
{
  return ShowHint("dl.html", &TMySettings::ShowDLHint, &TMySettings::SetShowDLHint);
}

bool ShowRYHint()
{
  return ShowHint("ry.html", &TMySettings::ShowRYHint, &TMySettings::SetShowRYHint);
}

bool ShowBackupHint()
{
  return ShowHint("backup.html", &TMySettings::ShowBackupHint, &TMySettings::SetShowBackupHint);
}

bool ShowOnlineBackupHint()
{
  return ShowHint("onlinebackup.html", &TMySettings::ShowOnlineBackupHint, &TMySettings::SetShowOnlineBackupHint);
}

bool ShowAutonumberingHint()
{
  return ShowHint("numbering.html", &TMySettings::ShowAutonumberingHint, &TMySettings::SetShowAutonumberingHint);
}

bool ShowGUIHint()
{
  return ShowHint("interface.html", &TMySettings::ShowGUIHint, &TMySettings::SetShowGUIHint);
}
