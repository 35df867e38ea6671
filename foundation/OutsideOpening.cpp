/*
 * Both specific openers end in OpenOutside, which hands the address to the desktop service and
 * warns only on refusal; the failure text is built beforehand, even when the opening then
 * succeeds.
 */
#include "foundation/OutsideOpening.h"

#include "foundation/MessageBoxes.h"
#include "foundation/internal/LangText.h"

#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QUrl>

bool OpenOutside(const QUrl& url, const QString& failureText)
{
  if (QDesktopServices::openUrl(url)) return true;
  WarnMsg(failureText);
  return false;
}

bool OpenSavedFile(const QString& path)
{
  // A file URL needs an absolute path, so a relative one is resolved first.
  const QString absolute = QFileInfo(path).absoluteFilePath();
  return OpenOutside(QUrl::fromLocalFile(absolute),
                     LangText("GENERAL", "CannotShowSavedFile", {QDir::toNativeSeparators(absolute)}));
}

bool OpenAddress(const QUrl& url)
{
  const QString shown = url.scheme() == QLatin1String("mailto") ? url.path() : url.toDisplayString();
  return OpenOutside(url, LangText("GENERAL", "CannotOpenAddress", {shown}));
}
