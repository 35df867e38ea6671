#pragma once
// Handing a file or an address to the desktop: a saved file to the system's
// viewer for it, a web address to the browser, a mail address to the mail
// program. When the desktop takes none of it (no such program on the
// system), the user is told once through the message boxes: the toolkit
// writes the reason only to the log. Nothing here throws.
#include <QString>

class QUrl;

// Opens the address; when the desktop does not take it, shows the failure
// text as a warning. True when the desktop took it.
bool OpenOutside(const QUrl& url, const QString& failureText);
// The saved file at the path: when nothing can show it, says that it is
// saved there.
bool OpenSavedFile(const QString& path);
// A web or mail address: when nothing takes it, says so with the address.
bool OpenAddress(const QUrl& url);
