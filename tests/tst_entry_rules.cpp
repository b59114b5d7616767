/*
 * Checks two free functions without any widget: keyAfterFilter, which decides for one field and
 * one character code what the field receives, and acceptedAmount, which turns the text of an
 * amount into its stored form or refuses it. Both run from tables, one row per case. Refusal has
 * its own form in each: the Enter code for a key, and an empty optional for an amount.
 */
#include "platform/key_codes.h"
#include "slip/field_rules.h"

#include <QTest>

#include <optional>

class tst_EntryRules : public QObject
{
    Q_OBJECT

private slots:
    void keyAfterFilter_data();
    void keyAfterFilter();
    void acceptedAmount_data();
    void acceptedAmount();
};

void tst_EntryRules::keyAfterFilter_data()
{
    QTest::addColumn<SlipField>("field");
    QTest::addColumn<int>("code");
    QTest::addColumn<int>("received");

    const SlipField digitsOnly[] = {SlipField::PayerPostcode, SlipField::AccountNumber,
                                    SlipField::DocumentType};
    for (SlipField field : digitsOnly) {
        // The field's number goes in front so that the rows of the three fields have different
        // names.
        const QByteArray name = QByteArray::number(int(field)) + ": ";
        QTest::newRow(name + "0 passes") << field << int('0') << int('0');
        QTest::newRow(name + "9 passes") << field << int('9') << int('9');
        QTest::newRow(name + "Backspace passes") << field << KeyCode::Backspace << KeyCode::Backspace;
        QTest::newRow(name + "comma refused") << field << KeyCode::Comma << KeyCode::Enter;
        // The slash (47) and the colon (58) are the direct neighbours of 0 (48) and 9 (57), so
        // these two rows catch a range check that is off by one at either end.
        QTest::newRow(name + "just below 0 refused") << field << int('/') << KeyCode::Enter;
        QTest::newRow(name + "just above 9 refused") << field << int(':') << KeyCode::Enter;
        QTest::newRow(name + "blank refused") << field << int(' ') << KeyCode::Enter;
        QTest::newRow(name + "tab refused") << field << int('\t') << KeyCode::Enter;
        QTest::newRow(name + "accent refused") << field << int(u'è') << KeyCode::Enter;
    }

    QTest::newRow("amount: digit passes") << SlipField::Amount << int('4') << int('4');
    QTest::newRow("amount: comma passes") << SlipField::Amount << KeyCode::Comma << KeyCode::Comma;
    QTest::newRow("amount: Backspace passes") << SlipField::Amount << KeyCode::Backspace << KeyCode::Backspace;
    QTest::newRow("amount: full stop refused") << SlipField::Amount << int('.') << KeyCode::Enter;
    QTest::newRow("amount: minus refused") << SlipField::Amount << int('-') << KeyCode::Enter;
    QTest::newRow("amount: letter refused") << SlipField::Amount << int('a') << KeyCode::Enter;
    QTest::newRow("amount: euro refused") << SlipField::Amount << int(u'€') << KeyCode::Enter;
    // Codes above 32767 read as negative 16-bit numbers, below '0'.
    QTest::newRow("amount: full-width digit refused") << SlipField::Amount << int(u'１') << KeyCode::Enter;

    // The text fields take each of these codes unchanged, among them the slash, the blank and the
    // tab that the digit fields refuse.
    QTest::newRow("payer name: letter") << SlipField::PayerName << int('R') << int('R');
    QTest::newRow("city: comma") << SlipField::PayerCity << KeyCode::Comma << KeyCode::Comma;
    QTest::newRow("causale: euro") << SlipField::Causale << int(u'€') << int(u'€');
    QTest::newRow("amount in words: slash") << SlipField::AmountInWords << int('/') << int('/');
    QTest::newRow("holder line: blank") << SlipField::HolderLine1 << int(' ') << int(' ');
    QTest::newRow("address: tab") << SlipField::PayerAddress << int('\t') << int('\t');
}

void tst_EntryRules::keyAfterFilter()
{
    QFETCH(SlipField, field);
    QFETCH(int, code);
    QFETCH(int, received);

    // The leading :: is needed because the test slot has the same name and would hide the function
    // under test.
    QCOMPARE(::keyAfterFilter(field, code), received);
}

void tst_EntryRules::acceptedAmount_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<std::optional<QString>>("accepted");

    const auto accept = [](const char *name, const char *text, const char *accepted) {
        QTest::newRow(name) << QString::fromLatin1(text) << std::optional(QString::fromLatin1(accepted));
    };
    accept("two decimals stay", "418,46", "418,46");
    accept("one decimal padded", "418,5", "418,50");
    accept("no decimals", "21,", "21,00");
    accept("no integer digit", ",5", "0,50");
    accept("leading zeros dropped", "0012,5", "12,50");
    accept("rounded down", "0,004", "0,00");
    // As a binary floating-point number 2.675 lies slightly below its written value, and rounding
    // that would give 2,67. The row asks for rounding by the decimal digits.
    accept("halfway rounds up", "2,675", "2,68");
    accept("comma alone", ",", "0,00");
    accept("nine digits kept", "111111111,5", "111111111,50");

    const auto refuse = [](const char *name, const char *text) {
        // An empty optional means refused, which is not the same as an accepted empty string.
        QTest::newRow(name) << QString::fromLatin1(text) << std::optional<QString>();
    };
    refuse("empty", "");
    // The comma is required: 418 is refused, while 21, with nothing behind the comma is accepted
    // as 21,00.
    refuse("whole number", "418");
    refuse("two commas", "1,2,3");
    // Blanks are not trimmed at this level, so a caller that wants to allow them has to trim
    // first.
    refuse("blank around", " 7,05");
    refuse("inner blank", "1 2,5");
    refuse("minus sign", "-3,5");
    refuse("letter", "12a,5");
    refuse("full stop", "1.234,5");
}

void tst_EntryRules::acceptedAmount()
{
    QFETCH(QString, text);
    QFETCH(std::optional<QString>, accepted);

    QCOMPARE(::acceptedAmount(text), accepted);
}

QTEST_APPLESS_MAIN(tst_EntryRules)
#include "tst_entry_rules.moc"
