#pragma once
// Signatures of the sibling data versions that properties are tied to: a
// property stored since a version is read only from data of that version on.
#include <QByteArray>

namespace Rydataspace {

inline const QByteArray Mq110 = "MQ110KRV16";
inline const QByteArray Mq120 = "MQ120KRV16";
inline const QByteArray Mq130 = "MQ130KRV17";
inline const QByteArray Mq140 = "MQ140KRV17";
inline const QByteArray Mq141 = "MQ141KRV19";
inline const QByteArray Mq142 = "MQ142KRV19";
inline const QByteArray Since192 = "RY192KRV11";
inline const QByteArray Since200 = "RY200KRV12";
inline const QByteArray Since230 = "RY230KRV12";
inline const QByteArray Since240 = "RY240KRV12";
inline const QByteArray Since260 = "RY260KRV13";
inline const QByteArray Since262 = "RY262KRV15";
inline const QByteArray Since271 = "RY271KRV16";
inline const QByteArray Since300 = "RY300KRV17";
inline const QByteArray Since310 = "RY310KRV18";
inline const QByteArray Since340 = "RY340KRV19";
inline const QByteArray Since343 = "RY343KRV19";
inline const QByteArray Since344 = "RY344KRV19";
inline const QByteArray Since1910 = "RY1910KR11";

}  // namespace Rydataspace
