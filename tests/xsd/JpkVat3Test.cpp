// The JPK_VAT(3) binding: the fixed shape of the file, the type that checks
// each element, and filled documents that the published schema accepts.
#include "xsd/JpkVat3.h"

#include "JpkTestSupport.h"

#include "foundation/Clock.h"

#include <functional>
#include <typeindex>

using namespace JpkVat_v3_0;

namespace {

// What the JPK builder does for a row: every optional part left unset is
// marked omitted, so it is left out of the file.
void OmitUnset(TXsdElement* element)
{
  // Looks at the direct children only, so a block nested inside the element has to be passed in on
  // its own. The cast is checked because GetChild gives a general tree node; anything that is not
  // an element is passed over.
  for (int i = 0; i < element->GetChildCount(); ++i) {
    auto* child = dynamic_cast<TXsdElement*>(element->GetChild(i));
    // An element is marked only when it may be missing (FMinOccurs is 0), carries a value of its
    // own and that value was never assigned. GetValue can be null, so it is tested before
    // IsAssigned is asked. A required element left unset keeps its place in the file, which the
    // broken cases below rely on.
    if (child && child->FMinOccurs == 0 && child->GetValue() && !child->GetValue()->IsAssigned())
      child->FOmitted = true;
  }
}

// One line of a register. Both row classes begin alike: the line number, the
// party's tax number, name and address, the document, its date and an
// optional second date (sale or receipt).
template <class TRow>
struct TRegisterLine {
  // Given by the caller, not counted here; it goes into child 0 of the row.
  qint64 Lp;
  const char* Party;
  const char* Name;
  const char* Address;
  const char* Document;
  TMultiVar Date;
  TMultiVar SecondDate; // empty: left out
  // Amounts are named by pointers to members of the row class, so a sales line cannot be given a
  // box that only the purchase row declares. Boxes not listed stay unset and are later marked
  // omitted.
  std::vector<std::pair<TXsdElement* TRow::*, const char*>> Amounts;
};

// Builds one row per line and fills it in three steps: the seven shared leading elements by
// position, the amounts by member, then the marking of what stayed unset.
template <class TRow>
void AddLines(TXsdElementsList* list, std::initializer_list<TRegisterLine<TRow>> lines)
{
  for (const TRegisterLine<TRow>& line : lines) {
    // Constructing the row with the list as its parent is enough to place it in the tree; there is
    // no separate append, and the row is not deleted here.
    auto* row = new TRow(list, list->GetName());
    // Reaches the leading elements by index because the two row classes name them differently. The
    // cast is unchecked, so this holds only while both classes create these seven children first
    // and in the same order: 0 number, 1 to 4 texts, 5 date, 6 second date.
    auto lead = [row](int index) { return static_cast<TXsdElement*>(row->GetChild(index)); };
    Set(lead(0), Int(line.Lp));
    // The order of this array is the order of children 1 to 4: texts[0], the party's number, goes
    // into child 1 and texts[3], the document, into child 4.
    const char* texts[] = {line.Party, line.Name, line.Address, line.Document};
    for (int i = 0; i < 4; ++i)
      Set(lead(i + 1), Text(QString::fromUtf8(texts[i])));
    Set(lead(5), line.Date);
    // An empty TMultiVar, written {} in the sample, must not reach the setter: the element has to
    // stay unassigned for OmitUnset to drop it.
    if (!line.SecondDate.IsEmpty())
      Set(lead(6), line.SecondDate);
    for (const auto& [member, amount] : line.Amounts)
      Set(row->*member, Money(amount));
    // Has to come after all the setters. Run earlier, it would find every optional element
    // unassigned and mark even those about to be filled as omitted.
    OmitUnset(row);
  }
}

// The literals hold Polish letters and typographic quotes, hence fromUtf8. If an element has no
// value, the assertion in Set ends only that call, and the remaining pairs are still set.
void SetTexts(std::initializer_list<std::pair<TXsdElement*, const char*>> texts)
{
  for (const auto& [element, text] : texts)
    Set(element, Text(QString::fromUtf8(text)));
}

// A register of January 2019 with Polish letters, "&" and "<" in the names, a
// foreign buyer, a correction with negative amounts and rows without the
// optional dates.
void FillVatSample(TJpkVat_JPK& jpk)
{
  // Every header field is set, the three dates included, so the written sample does not depend on
  // the clock and can be compared with a fixed text without pinning it.
  TJpkVat_Naglowek& header = *jpk.Naglowek;
  Set(header.KodFormularza, Text(QStringLiteral("JPK_VAT")));
  Set(header.WariantFormularza, Int(3));
  Set(header.CelZlozenia, Int(0));
  Set(header.DataWytworzeniaJPK, Moment(2019, 2, 10, 8, 15, 0));
  Set(header.DataOd, Day(2019, 1, 1));
  Set(header.DataDo, Day(2019, 1, 31));
  SetTexts({{header.NazwaSystemu, "Księga przychodów i rozchodów 6.3"}});
  SetTexts({{jpk.Podmiot1->NIP, "5260250274"},
            {jpk.Podmiot1->PelnaNazwa, "Przedsiębiorstwo Handlowe „Żuraw” & Wspólnicy <Sp. j.>"},
            {jpk.Podmiot1->Email, "biuro@zuraw.com.pl"}});

  using S = TJpkVat_SprzedazWiersz;
  // The first amount has three decimals on purpose: 1234.567 is written as 1234.57. Row 2 has no
  // K_20, so only rows 1 and 3 count towards the tax total below.
  AddLines<S>(jpk.SprzedazWiersz,
              {{1, "5213017228", "Zakład Usług Ślusarskich & Syn", "ul. Źródlana 7, 90-001 Łódź", "FV 1/01/2019",
                Day(2019, 1, 15), Day(2019, 1, 14), {{&S::K_19, "1234.567"}, {&S::K_20, "283.95"}}},
               {2, "DE123456789", "Müller <GmbH>", "Hauptstraße 1, Berlin", "FV 2/01/2019", Day(2019, 1, 31), {},
                {{&S::K_21, "5000"}}},
               {3, "5213017228", "Zakład Usług Ślusarskich & Syn", "ul. Źródlana 7, 90-001 Łódź", "FK 1/01/2019",
                Day(2019, 1, 31), {}, {{&S::K_19, "-100"}, {&S::K_20, "-23"}}}});
  // The control figures are entered by hand and must follow the rows above: three rows, and K_20
  // gives 283.95 - 23 = 260.95.
  Set(jpk.SprzedazCtrl->LiczbaWierszySprzedazy, Int(3));
  Set(jpk.SprzedazCtrl->PodatekNalezny, Money("260.95"));

  using Z = TJpkVat_ZakupWiersz;
  AddLines<Z>(jpk.ZakupWiersz,
              {{1, "9512293374", "Hurtownia „Ćma” Sp. z o.o.", "ul. Kościuszki 3/5, 00-950 Warszawa", "FZ 17/2019",
                Day(2019, 1, 10), Day(2019, 1, 12), {{&Z::K_45, "800"}, {&Z::K_46, "184"}}},
               {2, "brak", "Stacja Paliw <Orlik> & Myjnia", "Gdańsk", "PAR 5", Day(2019, 1, 20), {},
                {{&Z::K_43, "10000"}, {&Z::K_44, "2300"}}}});
  // Two purchase rows; the tax is K_46 of the first plus K_44 of the second, 184 + 2300 = 2484.
  Set(jpk.ZakupCtrl->LiczbaWierszyZakupow, Int(2));
  Set(jpk.ZakupCtrl->PodatekNaliczony, Money("2484"));
}

TEST(JpkVat3Test, EmptyDocumentHasTheFixedShape)
{
  // A new document takes its unset dates from the clock, so the clock is pinned before any
  // document is made; otherwise the text would differ from the fixture from day to day.
  TPinnedClock clock(EncodeDateTime(2019, 1, 31, 10, 20, 30, 0));
  TJpkVat bare;
  // Without Initialize there is no root element yet. TCollecting calls it in its constructor,
  // which is why the next document has one.
  EXPECT_EQ(bare.GetJPK(), nullptr);

  TCollecting<TJpkVat> doc;
  ASSERT_NE(doc.GetJPK(), nullptr);
  EXPECT_EQ(WithLfEnds(WrittenText(*doc.GetRoot())), Fixture(QStringLiteral("JpkVat3Empty.xml")));
  EXPECT_TRUE(doc.Reports.isEmpty());
}

TEST(JpkVat3Test, FactoryMakesTheSchemaTypes)
{
  TJpkVatValueFactory factory;
  // 271 and 283 lie just outside the run of codes 272 to 282 tested below. For a code it does not
  // handle the factory returns null instead of throwing.
  EXPECT_EQ(factory.CreateValue(271, nullptr), nullptr);
  EXPECT_EQ(factory.CreateValue(283, nullptr), nullptr);
  EXPECT_EQ(factory.CreateValue(145, nullptr), nullptr);

  const std::pair<quint32, std::type_index> codes[] = {
      {272, typeid(TJpkVat_KodFormularza)}, {273, typeid(TJpkVat_DataCzas)},   {274, typeid(TJpkVat_Data)},
      {275, typeid(TJpkVat_DataT)},         {276, typeid(TJpkVat_CelZlozenia)}, {277, typeid(TJpkVat_NazwaSystemu)},
      {278, typeid(TJpkVat_Kwotowy)},       {279, typeid(TJpkVat_NaturalnyJPK)}, {280, typeid(TJpkVat_ZnakowyJPK)},
      {281, typeid(TJpkVat_AdresEmail)},    {282, typeid(TJpkVat_PelnaNazwa)},
  };
  for (const auto& [code, type] : codes) {
    // The null check has to stop the test here, since typeid of a dereferenced null pointer
    // throws. On a live value typeid gives the dynamic type, so a base or a derived class of the
    // expected one fails too.
    TXsdValuePtr value = factory.CreateValue(code, nullptr);
    ASSERT_NE(value, nullptr) << code;
    EXPECT_EQ(std::type_index(typeid(*value)), type) << code;
  }
}

TEST(JpkVat3Test, ElementsCarryTheirSchemaTypes)
{
  TCollecting<TJpkVat> doc;
  TJpkVat_JPK& jpk = *doc.GetJPK();
  // The lists start without rows, so one row of each kind is made by hand to have elements to
  // inspect.
  auto* sale = new TJpkVat_SprzedazWiersz(jpk.SprzedazWiersz, jpk.SprzedazWiersz->GetName());
  auto* purchase = new TJpkVat_ZakupWiersz(jpk.ZakupWiersz, jpk.ZakupWiersz->GetName());

  // Complements the factory test: there a code leads to a class, here each element is shown to
  // have been created with the right code. The taxpayer's NIP and the other party's number have
  // different types; the latter also takes "brak" and "DE123456789", as the sample shows.
  const std::pair<TXsdElement*, std::type_index> elements[] = {
      {jpk.Naglowek->WariantFormularza, typeid(TXsdByte)},
      {jpk.Naglowek->DataWytworzeniaJPK, typeid(TJpkVat_DataCzas)},
      {jpk.Naglowek->DataDo, typeid(TJpkVat_Data)},
      {jpk.Podmiot1->NIP, typeid(eDElem_v4_0E::TeDNrNIP)},
      {jpk.Podmiot1->PelnaNazwa, typeid(TJpkVat_PelnaNazwa)},
      {jpk.SprzedazCtrl->LiczbaWierszySprzedazy, typeid(TJpkVat_NaturalnyJPK)},
      {jpk.ZakupCtrl->PodatekNaliczony, typeid(TJpkVat_Kwotowy)},
      {sale->NrKontrahenta, typeid(eDElem_v4_0E::TeDNrIdentyfikacjiPodatkowej)},
      {sale->DowodSprzedazy, typeid(TJpkVat_ZnakowyJPK)},
      {sale->DataSprzedazy, typeid(TJpkVat_DataT)},
      {sale->K_39, typeid(TJpkVat_Kwotowy)},
      {purchase->NrDostawcy, typeid(eDElem_v4_0E::TeDNrIdentyfikacjiPodatkowej)},
      {purchase->DataWplywu, typeid(TJpkVat_DataT)},
      {purchase->K_50, typeid(TJpkVat_Kwotowy)},
  };
  for (const auto& [element, type] : elements) {
    ASSERT_NE(element->GetValue(), nullptr) << element->GetName().toStdString();
    EXPECT_EQ(std::type_index(typeid(*element->GetValue())), type) << element->GetName().toStdString();
  }
  // Thirty amount boxes in the sales row and eight in the purchase row, after
  // the seven leading elements; names in ascending number order.
  ASSERT_EQ(sale->CountElementChildren(), 37);
  // Child 7 is K_10 and child 36 is K_39, hence i + 3. The count asserted just before keeps the
  // index within the children.
  for (int i = 7; i < 37; ++i)
    EXPECT_EQ(sale->GetChild(i)->GetName(), QStringLiteral("K_%1").arg(i + 3));
  ASSERT_EQ(purchase->CountElementChildren(), 15);
  // Here child 7 is K_43 and child 14 is K_50, hence i + 36.
  for (int i = 7; i < 15; ++i)
    EXPECT_EQ(purchase->GetChild(i)->GetName(), QStringLiteral("K_%1").arg(i + 36));
}

// One value set through the document; the written text is checked when given.
struct TVatValueCase {
  const char* What;
  // Picks the element once the document exists. Each case gets a new document, so the table can
  // hold only the way to the element, not a pointer to it.
  std::function<TXsdElement*(TJpkVat_JPK&, TJpkVat_SprzedazWiersz&)> Element;
  TMultiVar Value;
  bool Reported;
  // A null string, written {}, means the text is not compared; an empty but non-null string would
  // be.
  QString Written;
};

TEST(JpkVat3Test, ValuesAreCheckedByTheirTypes)
{
  using J = TJpkVat_JPK&;
  using R = TJpkVat_SprzedazWiersz&;
  // Longer than both limits tried below, 240 and 256, so each of them shows as a cut. Overlong
  // text is shortened without a report, unlike a wrong code or date.
  const QString longText(300, QLatin1Char('x'));
  // Limits are tried from both sides where they matter: DataOd takes 2016-07-01 and reports
  // 2016-06-30, while DataSprzedazy goes back to 2006-01-01. Currency amounts round a tie away
  // from zero, -0.005 to -0.01, whereas doubles in XsdLargeTreeTest round ties to even, 0.125 to
  // 0.12.
  const TVatValueCase cases[] = {
      {"variant 3", [](J j, R) { return j.Naglowek->WariantFormularza; }, Int(3), false, QStringLiteral("3")},
      {"variant 2", [](J j, R) { return j.Naglowek->WariantFormularza; }, Int(2), true, {}},
      {"form code", [](J j, R) { return j.Naglowek->KodFormularza; }, Text(QStringLiteral("JPK_VAT")),
       false, QStringLiteral("JPK_VAT")},
      {"other form code", [](J j, R) { return j.Naglowek->KodFormularza; }, Text(QStringLiteral("JPK_FA")), true, {}},
      {"purpose 0", [](J j, R) { return j.Naglowek->CelZlozenia; }, Int(0), false, QStringLiteral("0")},
      {"purpose 999", [](J j, R) { return j.Naglowek->CelZlozenia; }, Int(999), false, QStringLiteral("999")},
      {"purpose 1000", [](J j, R) { return j.Naglowek->CelZlozenia; }, Int(1000), true, {}},
      {"row number 0", [](J, R r) { return r.LpSprzedazy; }, Int(0), true, {}},
      {"row number 1", [](J, R r) { return r.LpSprzedazy; }, Int(1), false, QStringLiteral("1")},
      {"made at", [](J j, R) { return j.Naglowek->DataWytworzeniaJPK; }, Moment(2019, 1, 31, 10, 20, 30),
       false, QStringLiteral("2019-01-31T10:20:30")},
      {"made at the first moment", [](J j, R) { return j.Naglowek->DataWytworzeniaJPK; },
       Moment(2016, 7, 1, 0, 0, 0), false, QStringLiteral("2016-07-01T00:00:00")},
      {"made at the last moment", [](J j, R) { return j.Naglowek->DataWytworzeniaJPK; },
       Moment(2030, 12, 31, 23, 59, 59), false, QStringLiteral("2030-12-31T23:59:59")},
      {"made before the first moment", [](J j, R) { return j.Naglowek->DataWytworzeniaJPK; },
       Moment(2016, 6, 30, 23, 59, 59), true, {}},
      {"period from 2016-06-30", [](J j, R) { return j.Naglowek->DataOd; }, Day(2016, 6, 30), true, {}},
      {"period from 2016-07-01", [](J j, R) { return j.Naglowek->DataOd; }, Day(2016, 7, 1),
       false, QStringLiteral("2016-07-01")},
      {"period to 2030-01-01", [](J j, R) { return j.Naglowek->DataDo; }, Day(2030, 1, 1),
       false, QStringLiteral("2030-01-01")},
      {"period to 2030-01-02", [](J j, R) { return j.Naglowek->DataDo; }, Day(2030, 1, 2), true, {}},
      {"sold 2006-01-01", [](J, R r) { return r.DataSprzedazy; }, Day(2006, 1, 1), false, QStringLiteral("2006-01-01")},
      {"sold 2005-12-31", [](J, R r) { return r.DataSprzedazy; }, Day(2005, 12, 31), true, {}},
      {"issued 2030-01-02", [](J, R r) { return r.DataWystawienia; }, Day(2030, 1, 2), true, {}},
      {"system name cut to 240", [](J j, R) { return j.Naglowek->NazwaSystemu; }, Text(longText), false,
       longText.left(240)},
      {"buyer's name cut to 256", [](J, R r) { return r.NazwaKontrahenta; }, Text(longText), false,
       longText.left(256)},
      {"taxpayer's name cut to 240", [](J j, R) { return j.Podmiot1->PelnaNazwa; }, Text(longText), false,
       longText.left(240)},
      {"e-mail", [](J j, R) { return j.Podmiot1->Email; }, Text(QStringLiteral("jan@firma.pl")),
       false, QStringLiteral("jan@firma.pl")},
      {"e-mail of four characters", [](J j, R) { return j.Podmiot1->Email; }, Text(QStringLiteral("a@b.")), true,
       {}},
      {"e-mail without a dot in the domain", [](J j, R) { return j.Podmiot1->Email; },
       Text(QStringLiteral("jan@firmapl")), true, {}},
      {"NIP", [](J j, R) { return j.Podmiot1->NIP; }, Text(QStringLiteral("5260250274")),
       false, QStringLiteral("5260250274")},
      {"NIP with dashes", [](J j, R) { return j.Podmiot1->NIP; }, Text(QStringLiteral("526-025-02-74")), true,
       {}},
      {"amount of three decimals", [](J, R r) { return r.K_10; }, Money("1234.567"), false, QStringLiteral("1234.57")},
      {"negative amount", [](J, R r) { return r.K_10; }, Money("-5"), false, QStringLiteral("-5.00")},
      {"amount of a grosz", [](J, R r) { return r.K_19; }, Money("0.01"), false, QStringLiteral("0.01")},
      {"half a grosz rounds away from zero", [](J, R r) { return r.K_20; }, Money("-0.005"),
       false, QStringLiteral("-0.01")},
      {"half a grosz of a larger amount", [](J, R r) { return r.K_10; }, Money("1234.565"),
       false, QStringLiteral("1234.57")},
      {"amount of fourteen whole digits", [](J, R r) { return r.K_11; }, Money("12345678901234.56"),
       false, QStringLiteral("12345678901234.56")},
  };
  for (const TVatValueCase& c : cases) {
    SCOPED_TRACE(c.What);
    // A document of its own for every case, so that Reports holds only what this one value caused.
    TCollecting<TJpkVat> doc;
    TJpkVat_JPK& jpk = *doc.GetJPK();
    // Made for header cases as well, since every Element function takes a row. Making it must
    // raise no report, or the cases expecting none would fail.
    auto* row = new TJpkVat_SprzedazWiersz(jpk.SprzedazWiersz, jpk.SprzedazWiersz->GetName());
    TXsdElement* element = c.Element(jpk, *row);
    // The check runs during the set itself; CheckValues is not called in this test.
    Set(element, c.Value);
    EXPECT_EQ(!doc.Reports.isEmpty(), c.Reported) << doc.Reports.join(QLatin1Char('|')).toStdString();
    if (!c.Written.isNull()) {
      EXPECT_EQ(element->GetValue()->GetText(), c.Written);
    }
  }
}

TEST(JpkVat3Test, OmittedPartsAreLeftOutOnlyWhereTheSchemaAllows)
{
  TCollecting<TJpkVat> doc;
  TJpkVat_JPK& jpk = *doc.GetJPK();
  // NIP is required, so its mark has no effect and an empty <NIP></NIP> is still written; Email is
  // optional and disappears.
  jpk.Podmiot1->NIP->FOmitted = true;
  jpk.Podmiot1->Email->FOmitted = true;
  jpk.SprzedazCtrl->FOmitted = true;
  jpk.ZakupCtrl->FOmitted = true;
  auto* row = new TJpkVat_SprzedazWiersz(jpk.SprzedazWiersz, jpk.SprzedazWiersz->GetName());
  // Marks the whole row, required elements too. Six of them are written all the same, which with
  // the row's two tags makes the 8 lines in the count below.
  for (int i = 0; i < row->GetChildCount(); ++i)
    static_cast<TXsdElement*>(row->GetChild(i))->FOmitted = true;

  const QByteArray text = WithLfEnds(WrittenText(*doc.GetRoot()));
  EXPECT_TRUE(text.contains("<Podmiot1>\n<NIP></NIP>\n<PelnaNazwa></PelnaNazwa>\n</Podmiot1>\n<SprzedazWiersz>\n"
                            "<LpSprzedazy>0</LpSprzedazy>\n"))
      << text.toStdString();
  // The six required elements of the row, nothing of the control blocks.
  EXPECT_TRUE(text.contains("<DataWystawienia>"));
  // DataWystawienia closes the row directly: the optional second date and all amounts after it are
  // gone, and neither control block follows.
  EXPECT_TRUE(text.endsWith("</DataWystawienia>\n</SprzedazWiersz>\n</JPK>\n")) << text.toStdString();
  // Declaration, root start tag, header, taxpayer, row, root end tag.
  EXPECT_EQ(text.count('\n'), 1 + 5 + 9 + 4 + 8 + 1) << text.toStdString();
  // The search for amounts includes the opening bracket, because "K_" alone also occurs inside a
  // text such as JPK_VAT.
  EXPECT_FALSE(text.contains("Email"));
  EXPECT_FALSE(text.contains("Ctrl"));
  EXPECT_FALSE(text.contains("DataSprzedazy"));
  EXPECT_FALSE(text.contains("<K_"));
}

TEST(JpkVat3Test, FilledSampleIsWrittenAsExpected)
{
  TCollecting<TJpkVat> doc;
  FillVatSample(*doc.GetJPK());
  // Two separate checks: first that no setter reported anything while filling, then that the
  // finished document passes as a whole, including values no setter touched.
  EXPECT_TRUE(doc.Reports.isEmpty()) << doc.Reports.join(QLatin1Char('|')).toStdString();
  EXPECT_TRUE(doc.CheckValues()) << doc.Reports.join(QLatin1Char('|')).toStdString();
  EXPECT_EQ(WithLfEnds(WrittenText(*doc.GetRoot())), Fixture(QStringLiteral("JpkVat3Sample.xml")));
}

TEST(JpkVat3Test, SavedSampleIsUtf8WithCrLfAfterEveryLineAndPassesThePublishedSchema)
{
  TCollecting<TJpkVat> doc;
  FillVatSample(*doc.GetJPK());
  // The file is written in the constructor, so the document must be filled before this. The
  // temporary folder goes away with the object, which therefore has to outlive the xmllint run.
  TSavedFile saved(*doc.GetRoot());
  const QByteArray bytes = saved.Bytes();
  ExpectJpkFileForm(bytes);
  // Compared without WithLfEnds: the file must match the text in memory byte for byte, CR LF
  // included.
  EXPECT_EQ(bytes, WrittenText(*doc.GetRoot()));
  // Polish letters as UTF-8, markup characters of the names as references.
  EXPECT_TRUE(bytes.contains("<NazwaKontrahenta>Zak\xC5\x82"
                             "ad Us\xC5\x82ug \xC5\x9Alusarskich &amp; Syn</NazwaKontrahenta>\r\n"));
  // In the literal above, the string is split before "ad" because a hex escape would take those
  // letters as further digits; here an "l" follows, so no split is needed.
  EXPECT_TRUE(bytes.contains("<NazwaKontrahenta>M\xC3\xBCller &lt;GmbH&gt;</NazwaKontrahenta>\r\n"));

  // Skipping returns from the test at once, so it stands after the checks that need no outside
  // program.
  ZK_SKIP_WITHOUT_XMLLINT();
  const TXmllintResult result = RunXmllint(JpkVatSchema, saved.Path());
  EXPECT_TRUE(result.Valid()) << result.Output.toStdString();
}

// A fault the builder could leave in a document: the pre-save check reports
// it, and the published schema refuses the file all the same.
struct TVatBrokenCase {
  const char* What;
  // Applied to a filled, valid sample, so the fault it makes is the only reason for a refusal.
  std::function<void(TJpkVat_JPK&)> Break;
};

TEST(JpkVat3Test, BrokenSampleIsReportedBeforeSavingAndRefusedByTheSchema)
{
  const TVatBrokenCase cases[] = {
      {"NIP with dashes", [](TJpkVat_JPK& jpk) { Set(jpk.Podmiot1->NIP, Text(QStringLiteral("526-025-02-74"))); }},
      {"buyer's name never set",
       [](TJpkVat_JPK& jpk) {
         // A fourth row after the three of the sample, filled by hand because AddLines would set
         // the name as well.
         auto* row = new TJpkVat_SprzedazWiersz(jpk.SprzedazWiersz, jpk.SprzedazWiersz->GetName());
         Set(row->LpSprzedazy, Int(4));
         SetTexts({{row->NrKontrahenta, "brak"}, {row->AdresKontrahenta, "Łódź"}, {row->DowodSprzedazy, "FV 4"}});
         Set(row->DataWystawienia, Day(2019, 1, 31));
         // Drops the unset optional parts but not NazwaKontrahenta, which is required and is
         // therefore written empty: exactly the fault wanted.
         OmitUnset(row);
       }},
      {"taxpayer's name empty", [](TJpkVat_JPK& jpk) { Set(jpk.Podmiot1->PelnaNazwa, Text(QString())); }},
  };
  for (const TVatBrokenCase& c : cases) {
    SCOPED_TRACE(c.What);
    TCollecting<TJpkVat> doc;
    FillVatSample(*doc.GetJPK());
    // Setting a bad value may already report; ExpectRefused clears the reports first, so only
    // those of the pre-save check count.
    c.Break(*doc.GetJPK());
    // Without xmllint the skip leaves only ExpectRefused, so the loop goes on and the pre-save
    // check still runs for every case.
    ExpectRefused(doc, JpkVatSchema);
  }
}

} // namespace
