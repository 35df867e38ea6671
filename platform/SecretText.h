#pragma once
// Passwords held in Qt's implicitly shared strings. A copy of a QString or
// QByteArray shares its characters with the original until one of them is
// written; filling a shared string therefore detaches it and overwrites a
// fresh copy, leaving the typed password where it was. WipeText and
// WipeBytes overwrite the characters where they are held, so every copy that
// shares them reads zeros afterwards, and then let the string go. A holder
// that must keep the password after another holder wipes its own (a
// password remembered for the next signing) takes its own characters with
// CopySecret.
#include <QByteArray>
#include <QString>

namespace Platform {

// Overwrites the characters the text holds, shared copies included, then
// empties it. Text that owns no characters (a literal) is only emptied.
void WipeText(QString& text);
void WipeBytes(QByteArray& bytes);

// A copy of the text with characters of its own, shared with nothing.
QString CopySecret(const QString& text);

}  // namespace Platform
