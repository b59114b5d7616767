/*
 * Checks how amounts are put into Italian words. AmountInWords() takes the amount as typed, with a
 * comma before the decimals, and gives the words of the integer part, a slash and the decimals as
 * digits. GroupInWords() words a single group of up to three digits, without the names for
 * thousands, millions and billions. Two tables fix the expected text of chosen cases, and a last
 * test goes through the numbers 1 to 999 to check rules that hold for all of them.
 */
#include "slip/amount_in_words.h"

#include <QTest>

class tst_AmountInWords : public QObject
{
    Q_OBJECT

private slots:
    void amountInWords_data();
    void amountInWords();
    void groupInWords_data();
    void groupInWords();
    void everyGroupIsWordedWithoutZeroOrPlaceholder();
};

void tst_AmountInWords::amountInWords_data()
{
    QTest::addColumn<QString>("amount");
    QTest::addColumn<QString>("words");

    QTest::newRow("hundreds, then a number below 20") << "418,46" << "quattrocentodiciotto/46";
    // A zero integer part leaves nothing before the slash; "zero" is not written.
    QTest::newRow("integer part 0 gives no words") << "0,50" << "/50";
    QTest::newRow("one digit, decimals keep their leading 0") << "7,05" << "sette/05";
    QTest::newRow("10 to 19 from the unit words") << "10,00" << "dieci/00";
    // The tens lose their last vowel before uno and otto: venti and uno give ventuno. The rows
    // with cento below show that it keeps its own: 101 is centouno.
    QTest::newRow("elision before uno") << "21,00" << "ventuno/00";
    QTest::newRow("tre without an accent") << "23,00" << "ventitre/00";
    QTest::newRow("elision before otto") << "28,00" << "ventotto/00";
    QTest::newRow("units digit 0 adds nothing") << "80,00" << "ottanta/00";
    QTest::newRow("elision after ottanta") << "81,00" << "ottantuno/00";
    QTest::newRow("cento alone") << "100,00" << "cento/00";
    QTest::newRow("no elision after cento before uno") << "101,00" << "centouno/00";
    QTest::newRow("no elision after cento before otto") << "108,00" << "centootto/00";
    QTest::newRow("elision inside a hundred") << "121,00" << "centoventuno/00";
    QTest::newRow("cento keeps its last letter") << "180,00" << "centoottanta/00";
    QTest::newRow("digit word before cento") << "200,00" << "duecento/00";
    // A thousands group of exactly 1 becomes "mille". A group that merely ends in 1 is worded in
    // full, as in 101012: centouno, mila, dodici.
    QTest::newRow("one thousand") << "1000,00" << "mille/00";
    QTest::newRow("units group loses its zeros after mille") << "1008,00" << "milleotto/00";
    QTest::newRow("a hundred after mille") << "1100,00" << "millecento/00";
    QTest::newRow("mila after the thousands") << "2000,00" << "duemila/00";
    QTest::newRow("no elision after mila") << "2008,00" << "duemilaotto/00";
    QTest::newRow("elision inside the thousands") << "28000,00" << "ventottomila/00";
    QTest::newRow("a hundred thousand") << "100000,00" << "centomila/00";
    QTest::newRow("both groups with zeros dropped") << "101012,00" << "centounomiladodici/00";
    QTest::newRow("six nines")
        << "999999,99" << "novecentonovantanovemilanovecentonovantanove/99";
    // Without a comma neither part is taken over, so "418" gives the same bare slash as an empty
    // text.
    QTest::newRow("empty text") << "" << "/";
    QTest::newRow("no comma") << "418" << "/";

    QTest::newRow("one million") << "1000000,00" << "unmilione/00";
    QTest::newRow("a million and a half") << "1500000,00" << "unmilionecinquecentomila/00";
    // A group of zeros leaves out its name as well: 2, 000 and 001 give duemilioni and uno, with
    // no "mila" between.
    QTest::newRow("millions, no thousands, units") << "2000001,00" << "duemilioniuno/00";
    QTest::newRow("elision before milioni") << "21000000,00" << "ventunomilioni/00";
    QTest::newRow("a million and one thousand") << "1001000,00" << "unmilionemille/00";
    QTest::newRow("nine ones")
        << "111111111,50" << "centoundicimilionicentoundicimilacentoundici/50";
    QTest::newRow("all four groups")
        << "123456789012,34"
        << "centoventitremiliardiquattrocentocinquantaseimilionisettecentoottantanovemiladodici/34";
    QTest::newRow("one billion") << "1000000000,00" << "unmiliardo/00";
    QTest::newRow("billions and a thousand") << "2000001000,00" << "duemiliardimille/00";
    QTest::newRow("largest amount worded")
        << "999999999999,99"
        << "novecentonovantanovemiliardinovecentonovantanovemilioni"
           "novecentonovantanovemilanovecentonovantanove/99";
    // Four groups of three digits are the limit. Beyond it the result is empty, without even the
    // slash, which tells an amount that cannot be worded from a blank one.
    QTest::newRow("thirteen digits: out of range") << "1000000000000,00" << "";
    // Thirty digits do not fit in a 64-bit integer either, so a conversion to a number would fail
    // on this row.
    QTest::newRow("thirty digits: out of range") << QString(30, u'9') + ",00" << "";

    QTest::newRow("leading zeros do not shift the groups") << "0001,00" << "uno/00";
    QTest::newRow("leading zeros before thousands") << "0002008,00" << "duemilaotto/00";
    // Thirteen characters, yet in range: the zeros go before the digits are counted, which leaves
    // "1".
    QTest::newRow("leading zeros beyond twelve digits") << "0000000000001,00" << "uno/00";
    QTest::newRow("blanks around both parts") << " 418 , 46 " << "quattrocentodiciotto/46";
    QTest::newRow("comma alone") << "," << "/";
    // Only the first comma divides the amount; what follows it is copied as it stands.
    QTest::newRow("decimals copied with later commas") << "12,3,4" << "dodici/3,4";
    QTest::newRow("minus sign: no words") << "-5,00" << "";
    QTest::newRow("letter: no words") << "4a8,00" << "";
    QTest::newRow("inner blank: no words") << "1 000,00" << "";
    // Unicode counts these characters as digits and QChar::isDigit() accepts them, so the test for
    // a digit has to be limited to 0 to 9.
    QTest::newRow("full-width digits: no words") << QString::fromUtf8("１２,00") << "";
    QTest::newRow("Arabic-Indic digit: no words") << QString::fromUtf8("٣,00") << "";
}

void tst_AmountInWords::amountInWords()
{
    QFETCH(QString, amount);
    QFETCH(QString, words);
    QCOMPARE(AmountInWords(amount), words);
}

void tst_AmountInWords::groupInWords_data()
{
    QTest::addColumn<QString>("group");
    QTest::addColumn<QString>("words");

    QTest::newRow("007") << "007" << "sette";
    QTest::newRow("000") << "000" << "";
    QTest::newRow("05") << "05" << "cinque";
    QTest::newRow("00") << "00" << "";
    QTest::newRow("empty") << "" << "";
    QTest::newRow("one digit") << "9" << "nove";
    QTest::newRow("diciassette") << "17" << "diciassette";
    QTest::newRow("tens alone") << "20" << "venti";
    QTest::newRow("novantuno") << "91" << "novantuno";
    QTest::newRow("novantotto") << "98" << "novantotto";
    QTest::newRow("hundred with a unit") << "105" << "centocinque";
    QTest::newRow("hundred with a teen") << "119" << "centodiciannove";
    QTest::newRow("hundred, tens and uno") << "181" << "centoottantuno";
    QTest::newRow("nine hundreds") << "999" << "novecentonovantanove";
    // The length counts after the leading zeros are dropped: "0100" becomes "100" and is worded,
    // while "1000" keeps four digits and gives nothing.
    QTest::newRow("four digits after zeros go") << "0100" << "cento";
    QTest::newRow("four digits") << "1000" << "";
    QTest::newRow("minus sign") << "-5" << "";
    QTest::newRow("letter") << "1a" << "";
    // Blanks are not trimmed at this level, unlike around the parts of a whole amount.
    QTest::newRow("blank") << " 5" << "";
    // The colon follows 9 and the slash precedes 0 in the character table, so these two rows catch
    // a range check that is off by one.
    QTest::newRow("code just above 9") << ":" << "";
    QTest::newRow("code just below 0") << "/" << "";
}

void tst_AmountInWords::groupInWords()
{
    QFETCH(QString, group);
    QFETCH(QString, words);
    QCOMPARE(GroupInWords(group), words);
}

// No group of digits may yield "zero" or the tens placeholder, and leading
// zeros never change the words.
void tst_AmountInWords::everyGroupIsWordedWithoutZeroOrPlaceholder()
{
    // Starts at 1 because a group of zeros rightly gives no words, which would fail the first
    // check.
    for (int n = 1; n <= 999; ++n) {
        const QString words = GroupInWords(QString::number(n));
        QVERIFY2(!words.isEmpty(), qPrintable(QString::number(n)));
        QVERIFY2(!words.contains(QLatin1String("zero")) && !words.contains(u'-'), qPrintable(words));
        // Rules out blanks, capitals and accented letters, so 23 has to end in a plain "tre".
        for (QChar c : words)
            QVERIFY2(c >= u'a' && c <= u'z', qPrintable(words));
        // Pads to three digits, so 7 is worded again as "007"; from 100 up the padding adds
        // nothing.
        QCOMPARE(GroupInWords(QString::number(n).rightJustified(3, u'0')), words);
    }
}

// Needs no display: the functions work on text alone, so a QCoreApplication is enough.
QTEST_GUILESS_MAIN(tst_AmountInWords)
#include "tst_amount_in_words.moc"
