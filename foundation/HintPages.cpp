#include "foundation/HintPages.h"

#include "foundation/HTMLTipWnd.h"
#include "foundation/MyApplication.h"
#include "foundation/MySettings.h"

namespace {

using TGetFlag = bool (TMySettings::*)() const;
using TSetFlag = void (TMySettings::*)(bool);

bool ShowHint(const char* page, TGetFlag getFlag, TSetFlag setFlag)
{
  TMySettings* settings = Settings();
  if (!(settings->*getFlag)() || HTMLTipWnd == nullptr) return false;
  HTMLTipWnd->SetURL(QStringLiteral("file://") + MyApp()->HintsDirectory() + QLatin1String(page));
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
