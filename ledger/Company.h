#pragma once
// The company (taxpayer) data of a book.
//
// TCompany (type 22) owns its partners in a TPartnersList linked by the
// partners' property 402, and the owner's own monthly contributions in a
// TContributions linked at 350; both are made with the company unless it is
// made bare (then null). Its owner is the book or the declaration data that
// holds it. Nothing here throws.
#include "datacore/BasicDataObject.h"
#include "datacore/TypedProperties.h"

#include <cstdint>

namespace Zkdataspace {

class TBook;
class TContributions;
class TPartnersList;

class TCompany : public TBasicDataObject {
public:
  explicit TCompany(TBasicDataObject* parent = nullptr, std::uint16_t linkColumn = 0, bool bare = false);

  // The owning book, or null when a book does not own the company.
  virtual TBook* GetBook() const;
  // A partnership: the full name as stored. A natural person: the full name
  // unless it is blank, else first and last name trimmed.
  virtual QString GetTaxpayerName() const;
  // Every identification and address value the legal form needs is filled
  // (spaces count as filled; the birth date must not be the null date).
  virtual bool IsComplete() const;

  TVarcharProperty FullName;           // 332: name of the firm
  TVarcharProperty FirstName;          // 333
  TVarcharProperty LastName;           // 334
  TVarcharProperty VatId;              // 335: NIP
  TVarcharProperty Regon;              // 336
  TVarcharProperty Pesel;              // 337
  TDateProperty BirthDate;             // 338
  TVarcharProperty Street;             // 339
  TVarcharProperty House;              // 340
  TVarcharProperty Flat;               // 341
  TVarcharProperty City;               // 342
  TVarcharProperty Zip;                // 343
  TVarcharProperty Post;               // 344
  TVarcharProperty Commune;            // 345
  TVarcharProperty County;             // 346
  TVarcharProperty Voivodship;         // 347
  TVarcharProperty State;              // 348: country
  TBooleanProperty Partnership;        // 349: a partnership, else a natural person
  TUnsignedIntegerProperty ContributionsId;  // 350: the owned contributions
  TVarcharProperty Email;              // 351

  TPartnersList* Partners = nullptr;          // owned as sub-object; null when bare
  TContributions* Contributions = nullptr;    // owned as sub-object; null when bare
};

}  // namespace Zkdataspace
