// The JPK_PKPIR(2) binding: the fixed shape of the file, the type that checks
// each element, and a filled book that the published schema accepts.
#include "xsd/JpkPkpir2.h"

#include "JpkTestSupport.h"

#include "xsd/EDeclarationCodeLists.h"

#include "foundation/Clock.h"

#include <functional>
#include <typeindex>

using namespace JpkPkpir_v2_0;

namespace {

// The literals hold Polish letters in UTF-8, so they are decoded as such before they reach Set.
void SetText(TXsdElement* element, const char* text)
{
  Set(element, Text(QString::fromUtf8(text)));
}

// The texts are pointers to string literals, which the struct neither copies nor frees. Null is
// meaningful only in the last three members, where it stands for an element to be left out.
struct TEntry {
  qint64 Number;
  TMultiVar Date;
  const char* Document;
  const char* Contractor;
  const char* Address;
  const char* Description;
  // K_7 to K_15, in order.
  const char* Amounts[9];
  // K_16A with K_16B, and K_17; null: left out.
  const char* ResearchDescription;
  // Read only when ResearchDescription is set, so the two have to be given together: a description
  // without an amount would hand null to Money.
  const char* ResearchAmount;
  // Null leaves K_17 out of the row.
  const char* Remarks;
};

// A book of January 2019 with Polish letters, "&" and "<" in the texts, two
// stock-taking rows (one of them empty) and three entries.
void FillSample(TJpkPkpir_JPK& jpk)
{
  TJpkPkpir_Naglowek& header = *jpk.Naglowek;
  Set(header.KodFormularza, Text(QStringLiteral("JPK_PKPIR")));
  Set(header.WariantFormularza, Int(2));
  Set(header.CelZlozenia, Int(1));
  // A fixed moment instead of the current time, so that this field comes out the same in each run
  // and can be compared with a stored fixture.
  Set(header.DataWytworzeniaJPK, Moment(2019, 2, 10, 8, 15, 0));
  Set(header.DataOd, Day(2019, 1, 1));
  Set(header.DataDo, Day(2019, 1, 31));
  SetText(header.DomyslnyKodWaluty, "PLN");
  SetText(header.KodUrzedu, "1471");

  eDStruct_v4_0E::TeDIdentyfikatorOsobyNiefizycznej& id = *jpk.Podmiot1->IdentyfikatorPodmiotu;
  SetText(id.NIP, "5260250274");
  // The dash, the ampersand and the angle brackets are here on purpose: the test of the saved file
  // looks for their exact bytes and escapes.
  SetText(id.PelnaNazwa, "Jan Kowalski – Usługi Remontowe & Budowlane <JK>");
  SetText(id.REGON, "012345678");
  TJpkPkpir_AdresJPK& address = *jpk.Podmiot1->AdresPodmiotu;
  SetText(address.KodKraju, "PL");
  SetText(address.Wojewodztwo, "łódzkie");
  SetText(address.Powiat, "Łódź");
  SetText(address.Gmina, "Łódź");
  SetText(address.Ulica, "Piotrkowska");
  SetText(address.NrDomu, "12");
  // The flat number is optional, so the sample covers an address without one.
  address.NrLokalu->FOmitted = true;
  SetText(address.Miejscowosc, "Łódź");
  SetText(address.KodPocztowy, "90-001");
  SetText(address.Poczta, "Łódź");

  Set(jpk.PKPIRInfo->P_1, Money("15000"));
  // Amounts are written with two decimals, so this one appears as 12000.50.
  Set(jpk.PKPIRInfo->P_2, Money("12000.5"));
  Set(jpk.PKPIRInfo->P_3, Money("8765.43"));
  Set(jpk.PKPIRInfo->P_4, Money("2769.57"));

  // A row is made by creating an element with the list as its parent and the list's own name. The
  // parent takes it from there; nothing here deletes it.
  auto* stock = new TJpkPkpir_PKPIRSpis(jpk.PKPIRSpis, jpk.PKPIRSpis->GetName());
  Set(stock->P_5A, Day(2019, 1, 1));
  Set(stock->P_5B, Money("15000"));
  auto* emptyStock = new TJpkPkpir_PKPIRSpis(jpk.PKPIRSpis, jpk.PKPIRSpis->GetName());
  // With both parts left out the row still appears, as an opening and a closing tag with nothing
  // between them.
  emptyStock->P_5A->FOmitted = true;
  emptyStock->P_5B->FOmitted = true;

  // The position in Amounts picks the column, starting at K_7: entry 1 fills K_7 and K_9, the 500
  // of entry 2 lands in K_10, and the 3000 of entry 3 in K_12 and K_14. Only entry 3 has the
  // research pair and only entry 2 has remarks, so both the written and the omitted form of each
  // occur.
  const TEntry entries[] = {
      {1, Day(2019, 1, 3), "FV 1/2019", "Firma „Łączność” & Co", "ul. Żeromskiego 1, 90-001 Łódź",
       "Sprzedaż usług <remont>", {"1234.567", "0", "1234.567", "0", "0", "0", "0", "0", "0"}, nullptr, nullptr,
       nullptr},
      {2, Day(2019, 1, 15), "FZ 33/2019", "Hurtownia Budowlana Ćwik", "ul. Kościuszki 3/5, 00-950 Warszawa",
       "Zakup materiałów", {"0", "0", "0", "500", "0", "0", "0", "0", "0"}, nullptr, nullptr, "zapłacono gotówką"},
      {3, Day(2019, 1, 31), "LP 1/2019", "Pracownicy", "Łódź", "Wynagrodzenia za styczeń",
       {"0", "0", "0", "0", "0", "3000", "0", "3000", "0"}, "Prace badawcze", "100", nullptr},
  };
  for (const TEntry& entry : entries) {
    auto* row = new TJpkPkpir_PKPIRWiersz(jpk.PKPIRWiersz, jpk.PKPIRWiersz->GetName());
    Set(row->K_1, Int(entry.Number));
    Set(row->K_2, entry.Date);
    SetText(row->K_3, entry.Document);
    SetText(row->K_4, entry.Contractor);
    SetText(row->K_5, entry.Address);
    SetText(row->K_6, entry.Description);
    // Has to keep the order and the length of TEntry::Amounts, since the loop below pairs the two
    // by index.
    TXsdElement* amounts[] = {row->K_7, row->K_8, row->K_9, row->K_10, row->K_11,
                              row->K_12, row->K_13, row->K_14, row->K_15};
    for (int i = 0; i < 9; ++i)
      Set(amounts[i], Money(entry.Amounts[i]));
    // K_16A and K_16B are written or omitted as a pair.
    if (entry.ResearchDescription) {
      SetText(row->K_16A, entry.ResearchDescription);
      Set(row->K_16B, Money(entry.ResearchAmount));
    } else {
      row->K_16A->FOmitted = true;
      row->K_16B->FOmitted = true;
    }
    if (entry.Remarks)
      SetText(row->K_17, entry.Remarks);
    else
      row->K_17->FOmitted = true;
  }
  // The control figures are typed in, not computed, so they have to follow a change to the
  // entries: 3 rows, and 1234.57 as the rounded 1234.567 of entry 1, the other two having 0 there.
  Set(jpk.PKPIRCtrl->LiczbaWierszy, Int(3));
  Set(jpk.PKPIRCtrl->SumaPrzychodow, Money("1234.57"));
}

TEST(JpkPkpir2Test, EmptyDocumentHasTheFixedShape)
{
  // Pinned before the documents are made, so that whatever they take from the clock matches the
  // stored fixture in each run.
  TPinnedClock clock(EncodeDateTime(2019, 1, 31, 10, 20, 30, 0));
  // A document made on its own has no JPK element yet; the one wrapped in TCollecting below does.
  TJpkPkpir bare;
  EXPECT_EQ(bare.GetJPK(), nullptr);

  TCollecting<TJpkPkpir> doc;
  ASSERT_NE(doc.GetJPK(), nullptr);
  // Line ends are folded to LF before the comparison, so the fixture may be stored with plain LF
  // although the file itself is written with CR LF.
  EXPECT_EQ(WithLfEnds(WrittenText(*doc.GetRoot())), Fixture(QStringLiteral("JpkPkpir2Empty.xml")));
  EXPECT_TRUE(doc.Reports.isEmpty());
}

TEST(JpkPkpir2Test, FactoryMakesTheSchemaTypes)
{
  TJpkPkpirValueFactory factory;
  // 287 and 293 lie just outside the range 288 to 292 that this factory serves. A code it does not
  // know gives null, not an exception.
  EXPECT_EQ(factory.CreateValue(287, nullptr), nullptr);
  EXPECT_EQ(factory.CreateValue(293, nullptr), nullptr);
  EXPECT_EQ(factory.CreateValue(278, nullptr), nullptr);

  // type_index is used because a type_info can be neither copied nor stored in a pair.
  const std::pair<quint32, std::type_index> codes[] = {
      {288, typeid(TJpkPkpir_KodFormularza)}, {289, typeid(TJpkPkpir_CelZlozenia)},
      {290, typeid(TJpkPkpir_Kwotowy)},       {291, typeid(TJpkPkpir_NaturalnyJPK)},
      {292, typeid(TJpkPkpir_ZnakowyJPK)},
  };
  for (const auto& [code, type] : codes) {
    TXsdValuePtr value = factory.CreateValue(code, nullptr);
    // Stops before the value is dereferenced below, where typeid needs a real object to name its
    // dynamic type.
    ASSERT_NE(value, nullptr) << code;
    EXPECT_EQ(std::type_index(typeid(*value)), type) << code;
  }
}

TEST(JpkPkpir2Test, ElementsCarryTheirSchemaTypes)
{
  TCollecting<TJpkPkpir> doc;
  TJpkPkpir_JPK& jpk = *doc.GetJPK();
  // The lists of a new document hold no rows, so one of each kind is added to have its elements at
  // hand.
  auto* stock = new TJpkPkpir_PKPIRSpis(jpk.PKPIRSpis, jpk.PKPIRSpis->GetName());
  auto* row = new TJpkPkpir_PKPIRWiersz(jpk.PKPIRWiersz, jpk.PKPIRWiersz->GetName());
  const TJpkPkpir_AdresJPK& address = *jpk.Podmiot1->AdresPodmiotu;

  // Pairs of an element and the exact class of its value. Many classes come from the shared
  // e-declaration namespaces, and only the TJpkPkpir ones belong to this schema.
  const std::pair<TXsdElement*, std::type_index> elements[] = {
      {jpk.Naglowek->WariantFormularza, typeid(TXsdByte)},
      {jpk.Naglowek->DataWytworzeniaJPK, typeid(eDElem_v4_0E::TeDDataCzas)},
      {jpk.Naglowek->DataOd, typeid(eDElem_v4_0E::TeDData)},
      {jpk.Naglowek->DomyslnyKodWaluty, typeid(eDKodyCechKraj_v3_0E::TeDCurrCode_Type)},
      {jpk.Naglowek->KodUrzedu, typeid(eDUs_v4_0E::TeDKodUS)},
      {jpk.Podmiot1->IdentyfikatorPodmiotu->NIP, typeid(eDElem_v4_0E::TeDNrNIP)},
      {address.KodKraju, typeid(eDKodyKraj_v4_1E::TeDKodKraju)},
      {address.Wojewodztwo, typeid(eDElem_v4_0E::TeDJednAdmin)},
      {address.Ulica, typeid(eDElem_v4_0E::TeDUlica)},
      {address.NrDomu, typeid(eDElem_v4_0E::TeDNrBudynku)},
      {address.NrLokalu, typeid(eDElem_v4_0E::TeDNrLokalu)},
      {address.KodPocztowy, typeid(eDElem_v4_0E::TeDKodPocztowy)},
      {address.Poczta, typeid(eDElem_v4_0E::TeDMiejscowosc)},
      {jpk.PKPIRInfo->P_4, typeid(TJpkPkpir_Kwotowy)},
      {jpk.PKPIRCtrl->LiczbaWierszy, typeid(TJpkPkpir_NaturalnyJPK)},
      {stock->P_5A, typeid(eDElem_v4_0E::TeDData)},
      {stock->P_5B, typeid(TJpkPkpir_Kwotowy)},
      {row->K_2, typeid(eDElem_v4_0E::TeDData)},
      {row->K_6, typeid(TJpkPkpir_ZnakowyJPK)},
      {row->K_15, typeid(TJpkPkpir_Kwotowy)},
      {row->K_16A, typeid(TJpkPkpir_ZnakowyJPK)},
      {row->K_16B, typeid(TJpkPkpir_Kwotowy)},
      {row->K_17, typeid(TJpkPkpir_ZnakowyJPK)},
  };
  for (const auto& [element, type] : elements) {
    ASSERT_NE(element->GetValue(), nullptr) << element->GetName().toStdString();
    // typeid compares the exact class, so a value of a base type, such as TeDZnakowy in place of
    // TeDUlica, fails here although it would accept many of the same texts.
    EXPECT_EQ(std::type_index(typeid(*element->GetValue())), type) << element->GetName().toStdString();
  }
}

// One value put into one element, with the outcome expected of it.
struct TValueCase {
  const char* What;
  // A function and not a pointer, because the element exists only once the loop has made the
  // document and the row for this case.
  std::function<TXsdElement*(TJpkPkpir_JPK&, TJpkPkpir_PKPIRWiersz&)> Element;
  TMultiVar Value;
  // Means a real fault. Cutting or rounding a value makes no report, so such cases have false here
  // and the changed text in Written.
  bool Reported;
  QString Written; // checked when not null
};

TEST(JpkPkpir2Test, ValuesAreCheckedByTheirTypes)
{
  using J = TJpkPkpir_JPK&;
  using R = TJpkPkpir_PKPIRWiersz&;
  // Longer than both limits tried below: 256 characters for a document number and 65 for a street.
  const QString longText(300, QLatin1Char('x'));
  // Dates are tried on both sides of the limits: 1900-01-01 and 2030-12-31 pass, 1899-12-31 and
  // 2031-01-01 are reported. XX, XYZ and 9999 have the right shape and are still reported, so
  // those types check against a list of codes. A negative amount is allowed and written as -5.00.
  const TValueCase cases[] = {
      {"variant 2", [](J j, R) { return j.Naglowek->WariantFormularza; }, Int(2), false, QStringLiteral("2")},
      {"variant 3", [](J j, R) { return j.Naglowek->WariantFormularza; }, Int(3), true, {}},
      {"purpose 1", [](J j, R) { return j.Naglowek->CelZlozenia; }, Int(1), false, QStringLiteral("1")},
      {"purpose 2", [](J j, R) { return j.Naglowek->CelZlozenia; }, Int(2), true, {}},
      {"form code", [](J j, R) { return j.Naglowek->KodFormularza; }, Text(QStringLiteral("JPK_PKPIR")), false,
       QStringLiteral("JPK_PKPIR")},
      {"other form code", [](J j, R) { return j.Naglowek->KodFormularza; }, Text(QStringLiteral("JPK_VAT")), true,
       {}},
      {"currency PLN", [](J j, R) { return j.Naglowek->DomyslnyKodWaluty; }, Text(QStringLiteral("PLN")), false,
       QStringLiteral("PLN")},
      {"currency EUR", [](J j, R) { return j.Naglowek->DomyslnyKodWaluty; }, Text(QStringLiteral("EUR")), false,
       QStringLiteral("EUR")},
      {"currency XYZ", [](J j, R) { return j.Naglowek->DomyslnyKodWaluty; }, Text(QStringLiteral("XYZ")), true, {}},
      {"tax office 1471", [](J j, R) { return j.Naglowek->KodUrzedu; }, Text(QStringLiteral("1471")), false,
       QStringLiteral("1471")},
      {"tax office 9999", [](J j, R) { return j.Naglowek->KodUrzedu; }, Text(QStringLiteral("9999")), true, {}},
      {"made at", [](J j, R) { return j.Naglowek->DataWytworzeniaJPK; }, Moment(2019, 1, 31, 10, 20, 30), false,
       QStringLiteral("2019-01-31T10:20:30")},
      {"period from 1900-01-01", [](J j, R) { return j.Naglowek->DataOd; }, Day(1900, 1, 1), false,
       QStringLiteral("1900-01-01")},
      {"period to 2030-12-31", [](J j, R) { return j.Naglowek->DataDo; }, Day(2030, 12, 31), false,
       QStringLiteral("2030-12-31")},
      {"period from 2031-01-01", [](J j, R) { return j.Naglowek->DataOd; }, Day(2031, 1, 1), true, {}},
      {"entry day 1899-12-31", [](J, R r) { return r.K_2; }, Day(1899, 12, 31), true, {}},
      {"entry number 0", [](J, R r) { return r.K_1; }, Int(0), true, {}},
      {"entry number 1", [](J, R r) { return r.K_1; }, Int(1), false, QStringLiteral("1")},
      {"document number cut to 256", [](J, R r) { return r.K_3; }, Text(longText), false, longText.left(256)},
      {"empty description", [](J, R r) { return r.K_6; }, Text(QString()), true, {}},
      {"country PL", [](J j, R) { return j.Podmiot1->AdresPodmiotu->KodKraju; }, Text(QStringLiteral("PL")), false,
       QStringLiteral("PL")},
      {"country outside the list", [](J j, R) { return j.Podmiot1->AdresPodmiotu->KodKraju; },
       Text(QStringLiteral("XX")), true, {}},
      {"street cut to 65", [](J j, R) { return j.Podmiot1->AdresPodmiotu->Ulica; }, Text(longText), false,
       longText.left(65)},
      {"REGON of nine digits", [](J j, R) { return j.Podmiot1->IdentyfikatorPodmiotu->REGON; },
       Text(QStringLiteral("012345678")), false, QStringLiteral("012345678")},
      {"amount of three decimals", [](J, R r) { return r.K_7; }, Money("1234.567"), false, QStringLiteral("1234.57")},
      {"negative amount", [](J, R r) { return r.K_13; }, Money("-5"), false, QStringLiteral("-5.00")},
      {"summary amount", [](J j, R) { return j.PKPIRInfo->P_1; }, Money("12000.5"), false, QStringLiteral("12000.50")},
  };
  for (const TValueCase& c : cases) {
    SCOPED_TRACE(c.What);
    // A new document for each case keeps Reports empty at the start; a shared one would carry the
    // report of one case into the next.
    TCollecting<TJpkPkpir> doc;
    TJpkPkpir_JPK& jpk = *doc.GetJPK();
    // Made even for cases that look only at the header, so that each Element function can be
    // called in the same way.
    auto* row = new TJpkPkpir_PKPIRWiersz(jpk.PKPIRWiersz, jpk.PKPIRWiersz->GetName());
    TXsdElement* element = c.Element(jpk, *row);
    Set(element, c.Value);
    EXPECT_EQ(!doc.Reports.isEmpty(), c.Reported) << doc.Reports.join(QLatin1Char('|')).toStdString();
    // The cases that expect a report give {} as Written, which is a null string, so their
    // remaining text is not compared.
    if (!c.Written.isNull()) {
      EXPECT_EQ(element->GetValue()->GetText(), c.Written);
    }
  }
}

TEST(JpkPkpir2Test, RowsCarryTheirTypeAndLeaveOutOnlyTheOptionalParts)
{
  TCollecting<TJpkPkpir> doc;
  TJpkPkpir_JPK& jpk = *doc.GetJPK();
  auto* stock = new TJpkPkpir_PKPIRSpis(jpk.PKPIRSpis, jpk.PKPIRSpis->GetName());
  stock->P_5A->FOmitted = true;
  stock->P_5B->FOmitted = true;
  // Nothing is set in this row, so what it writes are the initial values of all its elements.
  auto* full = new TJpkPkpir_PKPIRWiersz(jpk.PKPIRWiersz, jpk.PKPIRWiersz->GetName());
  auto* shortRow = new TJpkPkpir_PKPIRWiersz(jpk.PKPIRWiersz, jpk.PKPIRWiersz->GetName());
  for (int i = 0; i < shortRow->GetChildCount(); ++i)
    shortRow->GetChild(i)->FOmitted = true; // only the last three may go, the attribute stays
  // K_1 to K_17 make 18 elements because K_16 is split into A and B.
  ASSERT_EQ(full->CountElementChildren(), 18);

  TXsdLines fullLines;
  full->WriteTo(fullLines);
  // An opening tag, 18 elements and a closing tag.
  ASSERT_EQ(fullLines.Count(), 20);
  EXPECT_EQ(fullLines.Line(0), "<PKPIRWiersz typ=\"G\">");
  const char* names[] = {"K_1",  "K_2",  "K_3",  "K_4",  "K_5",  "K_6",   "K_7",   "K_8",  "K_9",
                         "K_10", "K_11", "K_12", "K_13", "K_14", "K_15", "K_16A", "K_16B", "K_17"};
  for (int i = 0; i < 18; ++i)
    EXPECT_TRUE(fullLines.Line(i + 1).startsWith(QByteArray("<") + names[i] + ">")) << fullLines.Line(i + 1).data();
  EXPECT_EQ(fullLines.Line(19), "</PKPIRWiersz>");

  TXsdLines shortLines;
  shortRow->WriteTo(shortLines);
  ASSERT_EQ(shortLines.Count(), 17);
  EXPECT_EQ(shortLines.Line(0), "<PKPIRWiersz typ=\"G\">");
  EXPECT_EQ(shortLines.Line(15), "<K_15>0.00</K_15>");

  const QByteArray text = WithLfEnds(WrittenText(*doc.GetRoot()));
  // The rows follow PKPIRInfo directly: the list they hang on writes no tag of its own. The empty
  // stock-taking row keeps its type attribute, and its two tags stand on separate lines.
  EXPECT_TRUE(text.contains("</PKPIRInfo>\n<PKPIRSpis typ=\"G\">\n</PKPIRSpis>\n<PKPIRWiersz typ=\"G\">\n"))
      << text.toStdString();
  EXPECT_TRUE(text.contains("</PKPIRWiersz>\n<PKPIRCtrl>\n")) << text.toStdString();
}

TEST(JpkPkpir2Test, FilledSampleIsWrittenAsExpected)
{
  TCollecting<TJpkPkpir> doc;
  FillSample(*doc.GetJPK());
  EXPECT_TRUE(doc.Reports.isEmpty()) << doc.Reports.join(QLatin1Char('|')).toStdString();
  // Reports covers what happened while the values were set; CheckValues goes over the finished
  // document once more.
  EXPECT_TRUE(doc.CheckValues()) << doc.Reports.join(QLatin1Char('|')).toStdString();
  // The fixture holds the whole text, so a change to FillSample needs the same change in
  // JpkPkpir2Sample.xml.
  EXPECT_EQ(WithLfEnds(WrittenText(*doc.GetRoot())), Fixture(QStringLiteral("JpkPkpir2Sample.xml")));
}

TEST(JpkPkpir2Test, SavedSampleIsUtf8WithCrLfAfterEveryLineAndPassesThePublishedSchema)
{
  TCollecting<TJpkPkpir> doc;
  FillSample(*doc.GetJPK());
  TSavedFile saved(*doc.GetRoot());
  const QByteArray bytes = saved.Bytes();
  ExpectJpkFileForm(bytes);
  // Compared without folding the line ends: the saved file has to match the text written in memory
  // byte for byte.
  EXPECT_EQ(bytes, WrittenText(*doc.GetRoot()));
  // The expected bytes are spelled out so that the check does not depend on the decoding of this
  // source: E2 80 93 is the dash and C5 82 the letter ł. A hex escape runs on while hex digits
  // follow; here a space and a "u" end them.
  EXPECT_TRUE(bytes.contains("<etd:PelnaNazwa>Jan Kowalski \xE2\x80\x93 Us\xC5\x82ugi Remontowe &amp; Budowlane "
                             "&lt;JK&gt;</etd:PelnaNazwa>\r\n"));

  // Placed after the checks of the bytes, so that those still run on a machine without xmllint.
  ZK_SKIP_WITHOUT_XMLLINT();
  const TXmllintResult result = RunXmllint(JpkPkpirSchema, saved.Path());
  EXPECT_TRUE(result.Valid()) << result.Output.toStdString();
}

// Break spoils one thing in a sample that is otherwise accepted, so a refusal can be put down to
// that change.
struct TBrokenCase {
  const char* What;
  std::function<void(TJpkPkpir_JPK&)> Break;
};

TEST(JpkPkpir2Test, BrokenSampleIsReportedBeforeSavingAndRefusedByTheSchema)
{
  // Each fault belongs to another kind of check: the format of a number, a required text never
  // set, a code missing from its list and a text emptied afterwards.
  const TBrokenCase cases[] = {
      {"NIP with a letter",
       [](TJpkPkpir_JPK& jpk) { SetText(jpk.Podmiot1->IdentyfikatorPodmiotu->NIP, "526025027A"); }},
      {"NIP beginning with 0",
       [](TJpkPkpir_JPK& jpk) { SetText(jpk.Podmiot1->IdentyfikatorPodmiotu->NIP, "0260250274"); }},
      {"entry without its description",
       [](TJpkPkpir_JPK& jpk) {
         // A fourth row in which K_6 is never set. The optional elements are omitted and the
         // amounts keep their initial zeros, which leaves the description as the only thing
         // wanting.
         auto* row = new TJpkPkpir_PKPIRWiersz(jpk.PKPIRWiersz, jpk.PKPIRWiersz->GetName());
         Set(row->K_1, Int(4));
         Set(row->K_2, Day(2019, 1, 31));
         SetText(row->K_3, "FV 9/2019");
         SetText(row->K_4, "Kontrahent");
         SetText(row->K_5, "Łódź");
         row->K_16A->FOmitted = true;
         row->K_16B->FOmitted = true;
         row->K_17->FOmitted = true;
       }},
      {"country outside the list", [](TJpkPkpir_JPK& jpk) { SetText(jpk.Podmiot1->AdresPodmiotu->KodKraju, "XX"); }},
      {"town emptied",
       [](TJpkPkpir_JPK& jpk) {
         // Here the value object is written to directly instead of through Set, replacing the town
         // that FillSample had put in.
         jpk.Podmiot1->AdresPodmiotu->Miejscowosc->GetValue()->SetValue(Text(QString()));
       }},
  };
  for (const TBrokenCase& c : cases) {
    SCOPED_TRACE(c.What);
    TCollecting<TJpkPkpir> doc;
    FillSample(*doc.GetJPK());
    // Has to come after FillSample, which would otherwise overwrite the spoiled NIP, country and
    // town with good values.
    c.Break(*doc.GetJPK());
    ExpectRefused(doc, JpkPkpirSchema);
  }
}

} // namespace
