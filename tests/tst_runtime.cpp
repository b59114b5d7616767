/*
 * Checks Runtime's number, date, blank-trimming, palette and random helpers and App's version data
 * against fixed expectations. A slot ending in _data fills a table, and QtTest then runs the slot
 * of the same name once per row, which fetches the columns by name. The locale and the replaceable
 * random and date sources are state shared by the whole process, so the slots that change them put
 * them back at their end.
 */
#include "platform/app_info.h"
#include "platform/runtime.h"

#include <QTest>

class tst_Runtime : public QObject
{
    Q_OBJECT

private slots:
    void formatNumber_data();
    void formatNumber();
    void formatNumberRefusesNonNumbers_data();
    void formatNumberRefusesNonNumbers();
    void formatDate_data();
    void formatDate();
    void trimBlanks_data();
    void trimBlanks();
    void paletteColor();
    void randomDrawStaysInRange();
    void sourcesCanBeReplaced();
    void appInfo();
};

void tst_Runtime::formatNumber_data()
{
    QTest::addColumn<QString>("number");
    QTest::addColumn<QString>("formatted");

    QTest::newRow("two decimals kept") << "418,46" << "418,46";
    QTest::newRow("one decimal padded") << "418,5" << "418,50";
    QTest::newRow("no decimals") << "21," << "21,00";
    QTest::newRow("no integer digit") << ",5" << "0,50";
    QTest::newRow("leading zeros dropped") << "0012,5" << "12,50";
    QTest::newRow("rounds down below half") << "0,004" << "0,00";
    QTest::newRow("comma alone") << "," << "0,00";
    QTest::newRow("zero") << "0,00" << "0,00";
    QTest::newRow("halfway rounds up") << "0,005" << "0,01";
    // As a binary double 2.675 lies just below the half and would round to 2.67, so this row needs
    // rounding done on the decimal digits.
    QTest::newRow("halfway with more digits") << "2,675" << "2,68";
    // The third decimal, 4, decides alone. Rounding first to three decimals would give 2,675 and
    // then 2,68.
    QTest::newRow("just below half") << "2,67499999" << "2,67";
    QTest::newRow("carry into the integer") << "9,995" << "10,00";
    QTest::newRow("carry through nines") << "999999,999" << "1000000,00";
    QTest::newRow("negative halfway away from zero") << "-1,005" << "-1,01";
    // The sign goes when the rounded digits are zero, so the result is not "-0,00".
    QTest::newRow("negative rounding to zero") << "-0,001" << "0,00";
    QTest::newRow("nine integer digits") << "111111111,5" << "111111111,50";
    // Thirty digits are far beyond the roughly 17 a double can hold, so a detour through floating
    // point would show here.
    QTest::newRow("thirty integer digits")
        << "123456789012345678901234567890,125" << "123456789012345678901234567890,13";
    QTest::newRow("thirty nines carry")
        << "999999999999999999999999999999,995" << "1000000000000000000000000000000,00";
    QTest::newRow("whole number") << "418" << "418,00";
}

void tst_Runtime::formatNumber()
{
    QFETCH(QString, number);
    QFETCH(QString, formatted);
    // The mask asks for at least one integer digit and exactly two decimals: ",5" gives "0,50" and
    // "418" gives "418,00".
    QCOMPARE(Runtime::formatNumber(number, u"###0.00"), std::optional<QString>(formatted));
}

void tst_Runtime::formatNumberRefusesNonNumbers_data()
{
    QTest::addColumn<QString>("number");
    QTest::newRow("empty") << "";
    QTest::newRow("two commas") << "1,2,3";
    QTest::newRow("letter") << "12a,5";
    QTest::newRow("inner blank") << "1 2,5";
    // The comma is the decimal separator, so a full stop is refused and not read as one.
    QTest::newRow("full stop") << "12.5";
    QTest::newRow("sign alone") << "-";
}

void tst_Runtime::formatNumberRefusesNonNumbers()
{
    QFETCH(QString, number);
    QCOMPARE(Runtime::formatNumber(number, u"###0.00"), std::nullopt);
}

void tst_Runtime::formatDate_data()
{
    QTest::addColumn<QDate>("date");
    QTest::addColumn<QString>("formatted");
    QTest::newRow("worked example") << QDate(2004, 5, 21) << "21-05-04";
    QTest::newRow("single digits padded") << QDate(2009, 1, 2) << "02-01-09";
    QTest::newRow("year 2000") << QDate(2000, 12, 31) << "31-12-00";
}

void tst_Runtime::formatDate()
{
    QFETCH(QDate, date);
    QFETCH(QString, formatted);
    // The pattern ignores the locale's own date format.
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    // In this pattern mm is the month, while Qt's own format strings use MM for it.
    QCOMPARE(Runtime::formatDate(date, u"dd-mm-yy"), formatted);
    QLocale::setDefault(QLocale::c());
}

void tst_Runtime::trimBlanks_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("trimmed");
    QTest::newRow("both ends") << "  Rossi Mario  " << "Rossi Mario";
    QTest::newRow("inner blanks stay") << "a  b" << "a  b";
    QTest::newRow("blanks only") << "    " << "";
    // Blanks alone are cut, unlike QString::trimmed, which would take the tabs too.
    QTest::newRow("tabs stay") << "\tx\t" << "\tx\t";
    QTest::newRow("empty") << "" << "";
}

void tst_Runtime::trimBlanks()
{
    QFETCH(QString, text);
    QFETCH(QString, trimmed);
    QCOMPARE(Runtime::trimBlanks(text), trimmed);
}

void tst_Runtime::paletteColor()
{
    QCOMPARE(Runtime::paletteColor(0), QColor(0, 0, 0));
    QCOMPARE(Runtime::paletteColor(14), QColor(255, 255, 0));
    QCOMPARE(Runtime::paletteColor(15), QColor(255, 255, 255));
}

void tst_Runtime::randomDrawStaysInRange()
{
    for (int i = 0; i < 1000; ++i) {
        const double r = Runtime::randomDraw();
        QVERIFY2(r >= 0.0 && r < 1.0, qPrintable(QString::number(r)));
    }
}

void tst_Runtime::sourcesCanBeReplaced()
{
    Runtime::setRandomSource([] { return 0.25; });
    Runtime::setTodaySource([] { return QDate(2004, 5, 21); });
    QCOMPARE(Runtime::randomDraw(), 0.25);
    QCOMPARE(Runtime::today(), QDate(2004, 5, 21));
    // An empty function brings back the built-in source; the last comparison shows it for the
    // date.
    Runtime::setRandomSource({});
    Runtime::setTodaySource({});
    QCOMPARE(Runtime::today(), QDate::currentDate());
}

void tst_Runtime::appInfo()
{
    QCOMPARE(App::Major(), QUINTAVO_VERSION_MAJOR);
    QCOMPARE(App::Minor(), QUINTAVO_VERSION_MINOR);
    QCOMPARE(App::Revision(), QUINTAVO_VERSION_PATCH);
    QCOMPARE(App::Version(), QStringLiteral(QUINTAVO_VERSION));
    QCOMPARE(App::EXEName(), QStringLiteral("tst_runtime"));
    QCOMPARE(App::Title(), QStringLiteral("quintavo"));
}

// Nothing here needs a window or fonts, so a core application is enough.
QTEST_GUILESS_MAIN(tst_Runtime)
#include "tst_runtime.moc"
