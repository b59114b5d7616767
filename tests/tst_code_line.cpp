/*
 * Checks three free functions, AmountGroup, AccountGroup and DocTypeGroup, as plain string work
 * with no window involved. Qt Test runs the _data function of a test first to fill a table of
 * inputs and expected groups, then runs the test body once per row. The body compares the whole
 * string, so the padding and the closing sign are checked together.
 */
#include "slip/code_line.h"

#include <QTest>

class tst_CodeLine : public QObject
{
    Q_OBJECT

private slots:
    void amountGroup_data();
    void amountGroup();
    void accountGroup_data();
    void accountGroup();
    void docTypeGroup_data();
    void docTypeGroup();
};

void tst_CodeLine::amountGroup_data()
{
    QTest::addColumn<QString>("amount");
    QTest::addColumn<QString>("group");

    QTest::newRow("418,46") << "418,46" << "00000418+46>";
    QTest::newRow("418,50") << "418,50" << "00000418+50>";
    QTest::newRow("0,50") << "0,50" << "00000000+50>";
    QTest::newRow("eight digits exactly") << "1000000,00" << "01000000+00>";
    // Eight is the least width, not the greatest: 418 is filled to 00000418, while a ninth digit
    // is expected to stay.
    QTest::newRow("eight digits, no padding") << "12345678,00" << "12345678+00>";
    QTest::newRow("nine digits kept whole") << "123456789,00" << "123456789+00>";
    // This value is above the largest signed 64-bit integer, about 9.2e18, so the row fails if the
    // digits go through such a number.
    QTest::newRow("twenty digits kept whole") << "12345678901234567890,99" << "12345678901234567890+99>";
    QTest::newRow("empty") << "" << "00000000+>";
    // With no comma the digits are dropped too: 418 gives the same group as an empty amount.
    QTest::newRow("no comma") << "418" << "00000000+>";
    // The first comma divides: 12 is padded to 00000012, and the rest, 3,4, stays as it is.
    QTest::newRow("later commas stay in the decimals") << "12,3,4" << "00000012+3,4>";
    QTest::newRow("comma first") << ",5" << "00000000+5>";
    QTest::newRow("comma last") << "21," << "00000021+>";
}

void tst_CodeLine::amountGroup()
{
    QFETCH(QString, amount);
    QFETCH(QString, group);
    QCOMPARE(AmountGroup(amount), group);
}

void tst_CodeLine::accountGroup_data()
{
    QTest::addColumn<QString>("account");
    QTest::addColumn<QString>("group");

    QTest::newRow("123") << "123" << "00000123<";
    QTest::newRow("empty") << "" << "00000000<";
    QTest::newRow("eight digits") << "12345678" << "12345678<";
    QTest::newRow("nine digits kept whole") << "123456789" << "123456789<";
    QTest::newRow("leading zeros kept") << "0012" << "00000012<";
}

void tst_CodeLine::accountGroup()
{
    QFETCH(QString, account);
    QFETCH(QString, group);
    QCOMPARE(AccountGroup(account), group);
}

void tst_CodeLine::docTypeGroup_data()
{
    QTest::addColumn<QString>("docType");
    QTest::addColumn<QString>("group");

    QTest::newRow("123") << "123" << "123>";
    QTest::newRow("empty") << "" << ">";
    QTest::newRow("not padded") << "7" << "7>";
    QTest::newRow("long kept whole") << "1234567890" << "1234567890>";
}

void tst_CodeLine::docTypeGroup()
{
    QFETCH(QString, docType);
    QFETCH(QString, group);
    QCOMPARE(DocTypeGroup(docType), group);
}

QTEST_GUILESS_MAIN(tst_CodeLine)
#include "tst_code_line.moc"
