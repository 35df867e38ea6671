#pragma once
// Requests about stored objects that need no object in memory, sent by the
// request road of the database client (Network::RequestClient).
//
// Throws: Network::EDatabaseError when the server refuses the request (a
// "FAIL" answer is never taken for an answer), Network::EInvalidResponse for
// a malformed answer.
#include <QStringList>

#include <cstdint>

// Deletes the objects of the type with the ids, in the given order, in one
// request (action 8); the answer's lines, for a caller that reads what the
// server tells beyond "OK".
QStringList DeleteDataObjects(unsigned typeId, const std::uint32_t* ids, int count);
// Whether an object of the type with the id is stored (action 11): true when
// the answer is "YES", compared without regard to case.
bool DataObjectExists(unsigned typeId, std::uint32_t id);
