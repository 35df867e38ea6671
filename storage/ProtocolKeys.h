#pragma once
// The fixed keys and answer words of the request protocol, in the order of the
// protocol's key table. Every sender and every reader of request lines names
// its keys through these constants; the texts are plain ASCII.
//
// "id" stands in the table three times: as the user id of the session keys,
// as the object id of the object actions (KeyId, the one this system sends and
// reads) and as the file id of the upload keys.

namespace Network {

inline constexpr char KeyUserId[] = "id";
inline constexpr char KeyLogin[] = "login";
inline constexpr char KeyPassword[] = "password";
inline constexpr char KeyName[] = "name";
inline constexpr char KeyPrivileges[] = "privileges";
inline constexpr char KeySignature[] = "signature";
inline constexpr char KeyUserStatus[] = "userstatus";
inline constexpr char KeySessionId[] = "sessionid";
inline constexpr char KeyClientVer[] = "clientver";
inline constexpr char KeyAction[] = "action";
inline constexpr char KeyQuery[] = "query";
inline constexpr char KeyObjectType[] = "objecttype";
inline constexpr char KeyObjectXml[] = "objectxml";
inline constexpr char KeyMode[] = "mode";
inline constexpr char KeyDuplicates[] = "duplicates";
inline constexpr char KeyDuplicationParam[] = "duplicationparam";
inline constexpr char KeySaveToDictionary[] = "savetodictionary";
inline constexpr char KeyDictSaveParam[] = "dictsaveparam";
inline constexpr char KeyId[] = "id";
inline constexpr char KeyType[] = "type";
inline constexpr char KeyComplexObject[] = "complexobject";
inline constexpr char KeyListCount[] = "listcount";
inline constexpr char KeyDismiss[] = "dismiss";
inline constexpr char KeyColumns[] = "columns";
inline constexpr char KeySkipColumns[] = "skipcolumns";
inline constexpr char KeyAliases[] = "aliases";
inline constexpr char KeyWhere[] = "where";
inline constexpr char KeyLimit[] = "limit";
inline constexpr char KeyAscending[] = "ascending";
inline constexpr char KeyOrderByCol[] = "orderbycol";
inline constexpr char KeyOrderByIndex[] = "orderbyindex";
inline constexpr char KeyCsv[] = "csv";
inline constexpr char KeyXls[] = "xls";
inline constexpr char KeyCsvData[] = "csvdata";
inline constexpr char KeyCsvFieldSeparator[] = "csvfieldseparator";
inline constexpr char KeyCsvDecimalSeparator[] = "csvdecimalseparator";
inline constexpr char KeyCsvDateFormat[] = "csvdateformat";
inline constexpr char KeyCsvIncludesHeaders[] = "csvincludesheaders";
inline constexpr char KeyCsvImportMode[] = "csvimportmode";
inline constexpr char KeyIndexCol[] = "indexcol";
inline constexpr char KeyDuplicationColumns[] = "duplicationcolumns";
inline constexpr char KeyCreateDatabase[] = "createdatabase";
inline constexpr char KeyCreateTable[] = "createtable";
inline constexpr char KeyExAction[] = "exaction";
inline constexpr char KeyPassword1[] = "password1";
inline constexpr char KeyPassword2[] = "password2";
inline constexpr char KeyPasswordExpired[] = "password_expired";
inline constexpr char KeyClientLang[] = "clientlang";
inline constexpr char KeyFileName[] = "filename";
inline constexpr char KeyMd5[] = "md5";
inline constexpr char KeyDate[] = "date";
inline constexpr char KeyParams[] = "params";
inline constexpr char AnswerOK[] = "OK";
inline constexpr char AnswerYes[] = "YES";
inline constexpr char AnswerNo[] = "NO";
inline constexpr char AnswerNull[] = "NULL";
inline constexpr char AnswerFail[] = "FAIL";
inline constexpr char KeyFileId[] = "id";
inline constexpr char KeyObject[] = "object";

}  // namespace Network
