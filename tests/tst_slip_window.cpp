/*
 * Checks a payment slip window and the office stamp shown on it with Qt Test, by comparing texts,
 * geometry, focus order and key handling with expected values. One test calls the stamp function
 * directly; the others reach the window through program(), and cleanup() ends that program after
 * each test so that state does not carry over. Random numbers and today's date come from
 * replaceable sources, which a test has to install before it first asks for the window. Layout
 * expectations are in twips and are converted to pixels just before the comparison.
 */
#include "running_program.h"
#include "slip_design.h"
#include "platform/controls.h"
#include "platform/runtime.h"
#include "platform/twips.h"
#include "slip/office_stamp.h"

#include <QApplication>
#include <QScreen>
#include <QTest>

#include <deque>

namespace {

// A random source that yields values drawing exactly these numbers from the
// draws' ranges, in order (draw = floor(r * K) + B).
std::function<double()> drawing(std::deque<std::pair<double, double>> valuesAndRanges)
{
    // The lambda is mutable because each call uses up one pair, so the list must hold at least as
    // many pairs as there are draws: front() on an empty deque is undefined.
    return [values = std::move(valuesAndRanges)]() mutable {
        const auto [wanted, k] = values.front();
        values.pop_front();
        // Adding 0.5 aims at the middle of the step, so floating-point rounding cannot tip the
        // floor to a neighbour. For {27, 70}, r is 27.5 / 70, floor(r * 70) gives 27, and a base
        // of 20 makes it 47. The numbers passed in therefore leave out the base.
        return (wanted + 0.5) / k;
    };
}

QString label(const char *name)
{
    auto *found = program().slipWindow().findChild<QLabel *>(QString::fromLatin1(name));
    // A missing label yields a text such as "<no Label23>", so the comparison fails with the name
    // in its message instead of dereferencing null.
    return found ? found->text() : QStringLiteral("<no %1>").arg(QString::fromLatin1(name));
}

} // namespace

// Qt Test finds the private slots through the meta-object and runs them in the order declared. A
// slot ending in _data fills the table for the test of the same name, which then runs once per
// row.
class tst_SlipWindow : public QObject
{
    Q_OBJECT

private slots:
    void cleanup();

    void officeStamp_data();
    void officeStamp();
    void windowShowsStampAndCaption();
    void window();
    void designControls_data();
    void designControls();
    void initialState();
    void tabOrder();
    void tabCyclesThroughTheFields();
    void postcodeTakesFiveCharacters();
    void otherFieldsTakeLongTexts();
    void toolbarFollowsMinimising();
};

// Qt Test calls this after each test function and each data row, also when the test failed. The
// empty functions replace the lambdas a test may have installed, so the next test does not draw
// from a used-up list.
void tst_SlipWindow::cleanup()
{
    endProgram();
    Runtime::setRandomSource({});
    Runtime::setTodaySource({});
}

void tst_SlipWindow::officeStamp_data()
{
    QTest::addColumn<QList<double>>("draws");
    QTest::addColumn<QDate>("today");
    QTest::addColumn<QStringList>("lines");

    // Values for draws 1 to 6, as the random number r each starts from.
    const auto r = [](double wanted, double k, double base) { return (wanted - base + 0.5) / k; };
    // Unlike drawing(), r takes the final value and subtracts the base itself: 47 becomes (47 - 20
    // + 0.5) / 70. The row also shows the padding, with 3 printed as "03" and 12 as "0012".
    QTest::newRow("worked example")
        << QList<double>{r(47, 70, 20), r(523, 700, 200), r(3, 7, 1), r(12, 75, 11), r(250, 600, 200),
                         r(3000, 1000000, 3000)}
        << QDate(2004, 5, 21)
        << QStringList{"47/523    03    21-05-04   R1", "0012                     *100,00*",
                       "VCY  250                 *1,00*", "C/C   3000"};
    // With r = 0 each draw falls on its base: 20, 200, 1, 11, 200 and 3000.
    QTest::newRow("smallest draws")
        << QList<double>(6, 0.0) << QDate(2026, 1, 9)
        << QStringList{"20/200    01    09-01-26   R1", "0011                     *100,00*",
                       "VCY  200                 *1,00*", "C/C   3000"};
    // The largest double below 1 gives K - 1 for each range, so the draws reach base + K - 1: 20 +
    // 69 = 89 for the first and 3000 + 999999 = 1002999 for the last. The account number then
    // grows to seven digits.
    const double nearlyOne = std::nextafter(1.0, 0.0);
    QTest::newRow("largest draws")
        << QList<double>(6, nearlyOne) << QDate(1999, 12, 31)
        << QStringList{"89/899    07    31-12-99   R1", "0085                     *100,00*",
                       "VCY  799                 *1,00*", "C/C   1002999"};
}

void tst_SlipWindow::officeStamp()
{
    QFETCH(QList<double>, draws);
    QFETCH(QDate, today);
    QFETCH(QStringList, lines);

    qsizetype next = 0;
    const auto stamp = OfficeStamp([&] { return draws.at(next++); }, today);
    // Pins the number of draws as well as their results: fewer than six leaves the counter short,
    // and a seventh would index past the end of the list.
    QCOMPARE(next, 6);
    QCOMPARE(QStringList(stamp.begin(), stamp.end()), lines);
}

void tst_SlipWindow::windowShowsStampAndCaption()
{
    Runtime::setTodaySource([] { return QDate(2004, 5, 21); });
    // Both sources are set before slipWindow() is first called. The numbers are the worked example
    // of officeStamp_data() without the bases, such as 323 + 200 = 523 and 0 + 3000 = 3000.
    Runtime::setRandomSource(drawing({{27, 70}, {323, 700}, {2, 7}, {1, 75}, {50, 600}, {0, 1000000}}));

    Form1 &form = program().slipWindow();
    QCOMPARE(form.windowTitle(), QStringLiteral("Conti Correnti Postali      [ver. " QUINTAVO_VERSION "]"));
    QCOMPARE(label("Label23"), QStringLiteral("47/523    03    21-05-04   R1"));
    QCOMPARE(label("Label24"), QStringLiteral("0012                     *100,00*"));
    QCOMPARE(label("Label25"), QStringLiteral("VCY  250                 *1,00*"));
    QCOMPARE(label("Label26"), QStringLiteral("C/C   3000"));
}

void tst_SlipWindow::window()
{
    Form1 &form = program().slipWindow();
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));

    QVERIFY(form.windowFlags() & Qt::FramelessWindowHint);
    QCOMPARE(form.size(), QSize(Twips::toPixels(8415), Twips::toPixels(6450)));
    QCOMPARE(form.palette().color(QPalette::Window), QColor(255, 255, 255));
    QVERIFY(!form.windowIcon().isNull());
    const QPoint screenCentre = form.screen()->availableGeometry().center();
    // QRect::center() rounds to whole pixels, so being one pixel off on each axis, a Manhattan
    // length of 2, still counts as centred.
    QVERIFY2((form.geometry().center() - screenCentre).manhattanLength() <= 2,
             "the slip window opens centred on the screen");
    QVERIFY2(program().toolbar().isVisible(), "the toolbar is shown with the slip window");
}

void tst_SlipWindow::designControls_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QRect>("twips");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QColor>("textColor");
    QTest::addColumn<qreal>("points");
    QTest::addColumn<bool>("bold");

    const QColor red(255, 0, 0), white(255, 255, 255), black(0, 0, 0);
    // A width of 0 means the size is not checked, and a null caption means the text is not
    // checked. fromUtf8() keeps nullptr as a null string but turns "" into an empty, non-null one,
    // so "" does demand an empty label.
    const auto row = [&](const char *name, QRect twips, const char *caption, QColor color, qreal points,
                         bool bold) {
        QTest::newRow(name) << QString::fromLatin1(name) << twips << QString::fromUtf8(caption) << color
                            << points << bold;
    };
    row("Label1", {0, 0, 8415, 225},
        "   CONTI CORRENTI POSTALI  -  Ricevuta di Accredito                                     "
        "                           BancoPosta",
        white, 9, true);
    row("Label17", {960, 600, 0, 0}, "nr. C/C", red, 9, true);
    row("Label8", {5640, 600, 0, 0}, "di EURO", red, 9, true);
    row("Label11", {120, 1200, 0, 0}, "TD", black, 9, true);
    row("Label9", {2160, 1200, 0, 0}, "Importo in LETTERE", red, 9, true);
    row("Label13", {120, 1680, 0, 0}, "INTESTATO A", red, 9, true);
    row("Label10", {120, 3120, 0, 0}, "CAUSALE", red, 9, true);
    row("Label2", {2880, 3840, 0, 0}, "ESEGUITO DA", red, 9, true);
    row("Label3", {3120, 4200, 0, 0}, "Cognome e Nome", red, 6.75, true);
    row("Label4", {3120, 4560, 0, 0}, "Indirizzo", red, 6.75, true);
    row("Label5", {7080, 4560, 0, 0}, "C.A.P.", red, 6.75, true);
    row("Label6", {3120, 4920, 0, 0}, "Città", red, 6.75, true);
    row("Label7", {240, 5400, 0, 0}, "BOLLO DELL'UFFICIO POSTALE", red, 6, true);
    row("Label18", {4080, 5400, 0, 0}, "IMPORTANTE: NON SCRIVERE NELLA ZONA SOTTOSTANTE", red, 6, true);
    row("Label19", {600, 5520, 0, 0}, "codice bancoposta", red, 6, true);
    row("Label20", {4560, 5520, 0, 0}, "importo in euro", red, 6, true);
    row("Label21", {6120, 5520, 0, 0}, "numero conto", red, 6, true);
    row("Label22", {7440, 5520, 0, 0}, "tipo documento", red, 6, true);
    // The caption is left out because this label carries the first stamp line, which changes with
    // the draws and the date.
    row("Label23", {360, 4115, 1815, 255}, nullptr, black, 6.75, false);
    row("Label15", {4440, 5880, 0, 0}, "", black, 9.75, false);
    row("Label14", {6120, 5880, 0, 0}, "", black, 9.75, false);
    row("Label12", {7680, 5880, 0, 0}, "", black, 9.75, false);
}

// Position and, for fixed-size labels, size; caption, colour and font.
void tst_SlipWindow::designControls()
{
    QFETCH(QString, name);
    QFETCH(QRect, twips);
    QFETCH(QString, caption);
    QFETCH(QColor, textColor);
    QFETCH(qreal, points);
    QFETCH(bool, bold);

    auto *control = program().slipWindow().findChild<QLabel *>(name);
    // Ends the row here if no label has that name, before the pointer is used below.
    QVERIFY(control);
    QCOMPARE(control->pos(), QPoint(Twips::toPixels(twips.x()), Twips::toPixels(twips.y())));
    if (twips.width() > 0)
        QCOMPARE(control->size(), QSize(Twips::toPixels(twips.width()), Twips::toPixels(twips.height())));
    if (!caption.isNull())
        QCOMPARE(control->text(), caption);
    QCOMPARE(control->palette().color(QPalette::WindowText), textColor);
    QCOMPARE(control->font().family(), QStringLiteral("Arial"));
    QCOMPARE(control->font().pointSizeF(), points);
    QCOMPARE(control->font().bold(), bold);
    QCOMPARE(control->focusPolicy(), Qt::NoFocus);
}

void tst_SlipWindow::initialState()
{
    Form1 &form = program().slipWindow();
    form.show();
    // The focus widget checked at the end is only set while a window of the application is active,
    // hence the activation and the wait.
    QApplication::setActiveWindow(&form);
    QVERIFY(QTest::qWaitForWindowActive(&form));

    for (int i = 0; i < SlipFieldCount; ++i) {
        const QString expected = i == int(SlipField::DocumentType) ? QStringLiteral("123") : QString();
        QCOMPARE(form.Text1(i)->text(), expected);
        QCOMPARE(form.Text1(i)->objectName(), QStringLiteral("Text1(%1)").arg(i));
        QVERIFY(form.Text1(i)->isVisible());
        QCOMPARE(form.Text1(i)->font().pointSizeF(), 8.25);
    }
    QCOMPARE(label("Label15"), QString());
    QCOMPARE(label("Label14"), QString());
    QCOMPARE(label("Label12"), QString());
    QCOMPARE(QApplication::focusWidget(), form.Text1(SlipField::AccountNumber));
}

// Walks Qt's focus chain without sending keys, so the window need not be shown. The chain also
// holds widgets that take no focus, such as the labels, and the inner loop steps over them before
// comparing with the next entry of tabRound().
void tst_SlipWindow::tabOrder()
{
    const Form1 &form = program().slipWindow();
    const QList<int> order = tabRound();
    QWidget *widget = form.Text1(order[0]);
    for (qsizetype i = 1; i < order.size(); ++i) {
        do
            widget = widget->nextInFocusChain();
        while (widget->focusPolicy() == Qt::NoFocus);
        QCOMPARE(widget, form.Text1(order[i]));
    }
}

// The real keys, round the window and back; the amount holds a valid value
// so that leaving it opens no message.
void tst_SlipWindow::tabCyclesThroughTheFields()
{
    Form1 &form = program().slipWindow();
    form.show();
    QApplication::setActiveWindow(&form);
    QVERIFY(QTest::qWaitForWindowActive(&form));
    form.Text1(SlipField::Amount)->setText(QStringLiteral("1,00"));

    const QList<int> order = tabRound();
    // Starts at 1 because the first Tab must move on from order[0], so that field has to hold the
    // focus when the window opens.
    for (qsizetype i = 1; i < order.size(); ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), form.Text1(order[i]));
    }
    // The focus is now on the last entry, so the first step back lands on size - 2 and the final
    // one on order[0]. The signed index lets the loop end at -1.
    for (qsizetype i = order.size() - 2; i >= 0; --i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
        QCOMPARE(QApplication::focusWidget(), form.Text1(order[i]));
    }
}

void tst_SlipWindow::postcodeTakesFiveCharacters()
{
    Form1 &form = program().slipWindow();
    form.show();
    QApplication::setActiveWindow(&form);
    QVERIFY(QTest::qWaitForWindowActive(&form));
    TextBox *postcode = form.Text1(SlipField::PayerPostcode);
    postcode->setFocus();
    // Typed key by key as a user would: the sixth character, 7, is refused, and the leading zeros
    // stay.
    QTest::keyClicks(postcode, QStringLiteral("001867"));
    QCOMPARE(postcode->text(), QStringLiteral("00186"));
}

void tst_SlipWindow::otherFieldsTakeLongTexts()
{
    const Form1 &form = program().slipWindow();
    // 40000 characters exceed 32767, the default maximum length of a QLineEdit, so a field left at
    // that limit would fail here.
    const QString longText(40000, u'x');
    for (int i = 0; i < SlipFieldCount; ++i) {
        if (i == int(SlipField::PayerPostcode))
            continue;
        form.Text1(i)->setText(longText);
        QCOMPARE(form.Text1(i)->text().size(), longText.size());
    }
}

// No events are processed between a state change and the check after it, so the toolbar has to be
// hidden or shown while setWindowState() is still running.
void tst_SlipWindow::toolbarFollowsMinimising()
{
    Form1 &form = program().slipWindow();
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    QVERIFY(program().toolbar().isVisible());

    form.setWindowState(Qt::WindowMinimized);
    QVERIFY(!program().toolbar().isVisible());
    form.setWindowState(Qt::WindowNoState);
    QVERIFY(program().toolbar().isVisible());

    // Without a window manager the minimised window is still on the screen:
    // clicking it brings it back, toolbar and all.
    form.setWindowState(Qt::WindowMinimized);
    QVERIFY(!program().toolbar().isVisible());
    // The press goes to a field inside the window, not to the window itself, and no release
    // follows: the press alone must restore the window.
    QTest::mousePress(form.Text1(SlipField::PayerName), Qt::LeftButton);
    QVERIFY(!form.isMinimized());
    QVERIFY(program().toolbar().isVisible());
}

// Supplies main() with a QApplication, which the widgets need. The moc file is included below
// because the Q_OBJECT class is defined in this source file, not in a header.
QTEST_MAIN(tst_SlipWindow)
#include "tst_slip_window.moc"
