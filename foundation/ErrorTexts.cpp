#include "foundation/ErrorTexts.h"

#include "foundation/GuiTalvero.h"
#include "platform/BoundedFile.h"
#include "platform/FileSaveError.h"

#include <QStringList>

#include <cerrno>

namespace {

QString SaveFailureText(const EFileSaveError& error)
{
  if (dynamic_cast<const EKeptFileError*>(&error) != nullptr)
    return VRT_LngStrW("GENERAL", "SaveFailedKeptFile", error.Path());
  const char* key = nullptr;
  switch (error.ErrorNumber()) {
  case EACCES:
  case EPERM: key = "SaveFailedReadOnly"; break;
  case EROFS: key = "SaveFailedReadOnlyDisk"; break;
  case ENOSPC:
  case EDQUOT:
  case EFBIG: key = "SaveFailedNoSpace"; break;
  case EIO: key = "SaveFailedDevice"; break;
  case ENOENT:
  case ENOTDIR: key = "SaveFailedNoFolder"; break;
  case EISDIR: key = "SaveFailedIsFolder"; break;
  default: break;
  }
  if (key != nullptr) return VRT_LngStrW("GENERAL", key, error.Path());
  const QStringList steps = VRT_LngStrW("GENERAL", "SaveSteps").split(u';');
  return LngTextWithArgs("GENERAL", "SaveFailedOther",
                         {error.Path(), steps.value(static_cast<int>(error.Step())),
                          QString::number(error.ErrorNumber())});
}

}  // namespace

QString ReadFailureText(const QString& path, int result, int errorNumber)
{
  switch (static_cast<Platform::TBoundedRead>(result)) {
  case Platform::TBoundedRead::NotRegular: return VRT_LngStrW("GENERAL", "FileReadNotRegular", path);
  case Platform::TBoundedRead::TooLarge: return VRT_LngStrW("GENERAL", "FileReadTooLarge", path);
  default: break;
  }
  switch (errorNumber) {
  case EACCES:
  case EPERM: return VRT_LngStrW("GENERAL", "FileReadNoPermission", path);
  case EIO: return VRT_LngStrW("GENERAL", "FileReadDevice", path);
  default: return LngTextWithArgs("GENERAL", "FileReadOther", {path, QString::number(errorNumber)});
  }
}

QString UserErrorText(const std::exception& error)
{
  if (const auto* save = dynamic_cast<const EFileSaveError*>(&error)) return SaveFailureText(*save);
  if (const auto* read = dynamic_cast<const EFileReadError*>(&error))
    return ReadFailureText(read->Path(), static_cast<int>(read->Result()), read->ErrorNumber());
  if (const auto* own = dynamic_cast<const Exception*>(&error)) return own->Message();
  return QString::fromLocal8Bit(error.what());
}

QString ReasonText(const std::exception& error)
{
  QString reason = UserErrorText(error).trimmed();
  while (reason.endsWith(u'.')) reason.chop(1);
  return reason;
}

QString OutputNotWrittenText(const std::exception& error)
{
  return VRT_LngStrW("GENERAL", "OutputNotWritten", ReasonText(error));
}

QString AsSentence(const QString& text)
{
  // A text that starts as a sentence (a service's own message among them)
  // is shown as it came.
  if (text.isEmpty() || !text[0].isLower()) return text;
  QString sentence = text.trimmed();
  sentence[0] = sentence[0].toUpper();
  if (!sentence.endsWith(u'.') && !sentence.endsWith(u'!') && !sentence.endsWith(u'?')) sentence += u'.';
  return sentence;
}
