/*
 * Drives the toolbar and its slip window through real mouse clicks, activations and close
 * requests, then checks what the user would see: positions, pictures, tooltips, focus and
 * visibility. The tests reach both windows through program(); init() shows the slip window before
 * each test and cleanup() ends the program after it, so text or options set in one test are not
 * meant to reach the next. Two behaviours end the whole process, so they are exercised in a child:
 * the test starts its own executable with a special argument, main() branches to clickEndCommand()
 * or closeWindows(), and the parent judges the child by its output and exit code.
 */
#include "message_box_catcher.h"
#include "running_program.h"
#include "platform/controls.h"
#include "platform/twips.h"

#include <QApplication>
#include <QMessageBox>
#include <QProcess>
#include <QRadioButton>
#include <QTest>
#include <QTimer>
#include <QToolTip>

#include <cstdio>

namespace {

// Both arguments are read in main() and passed by the tests that start a child process, so the two
// sides have to agree through these constants.
const char endCommandArgument[] = "--click-end-command";
const char closeArgument[] = "--close-windows";

// Expected toolbar position for a slip window at the given pixel position. The horizontal sum is
// made in twips and rounded to pixels once, at the end. With the 8715 twips between the windows
// that placement_data() uses, a slip window at x = 67 gives 1005 + 8715 = 9720 twips, which is
// pixel 648. The vertical position is passed through, because the two windows share their top
// edge.
QPoint toolbarPlaceFor(QPoint slipTopLeft)
{
    const int left = Twips::fromPixels(slipTopLeft.x()) + Form1::WidthTwips + Form2::GapTwips;
    return QPoint(Twips::toPixels(left), slipTopLeft.y());
}

// Runs in a child process: clicks the end command, then reports whatever
// still gets to run.
int clickEndCommand()
{
    // Nothing here should get as far as printing or returning 3: endCommandEndsAtOnce() expects
    // empty output and exit code 0, so each line printed below names one way in which the end
    // command failed to stop the process.
    program().slipWindow().show();
    // Queued before the click but not run until events are processed, so it stands for an event
    // already waiting when the end command comes.
    QTimer::singleShot(0, [] {
        std::puts("a handler ran after the end command");
        // Output to a pipe is normally held in a buffer, so it is flushed at once in case the
        // process ends without writing it out.
        std::fflush(stdout);
    });
    QTest::mouseClick(program().toolbar().Image2(0), Qt::LeftButton);
    QCoreApplication::processEvents();
    std::puts("the end command returned");
    std::fflush(stdout);
    return 3;
}

// Runs in a child process: asks the toolbar, then the slip window, to
// close, and returns what the event loop returns.
int closeWindows()
{
    // closeRequestIsRefused() expects the one line "toolbar still shown" and exit code 0 from this
    // run.
    program().slipWindow().show();
    // A zero timer fires once exec() is handling events, so both close requests arrive inside a
    // running event loop, which closing the slip window can then end.
    QTimer::singleShot(0, [] {
        program().toolbar().close();
        if (program().toolbar().isVisible())
            std::puts("toolbar still shown");
        // Flushed before the slip window is closed, since that request ends the program.
        std::fflush(stdout);
        program().slipWindow().close();
    });
    // Guard for the case where closing the slip window does not end the loop: after 10 seconds the
    // child leaves with 3, well inside the 20 seconds the parent waits, so the parent sees a wrong
    // exit code and not a hanging child.
    QTimer::singleShot(10000, [] { QCoreApplication::exit(3); });
    return QApplication::exec();
}

} // namespace

// QtTest runs the private slots in the order they are declared. A slot whose name ends in _data
// fills the table for the slot of the same name, which then runs once per row, with init() and
// cleanup() around each row. The class is declared in a .cpp file, so the generated .moc has to be
// included at the end of it.
class tst_Toolbar : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void window();
    void pictureButtons_data();
    void pictureButtons();
    void toolTipsShowWhileTheSlipWindowIsActive_data();
    void toolTipsShowWhileTheSlipWindowIsActive();
    void slipTypeOptions();
    void onlyTheOptionsTakeTheFocus();
    void hiddenLogo();
    void versionLabel();

    void placement_data();
    void placement();
    void besideTheShownSlipWindowAtStart();

    void minimiseAndRestore();
    void aboutCommand();
    void instructions();
    void focusReturns_data();
    void focusReturns();
    void endCommandEndsAtOnce();
    void closeRequestIsRefused();
};

// Waits until the slip window is really on screen, because the tests go on to use activation,
// focus and mouse events. If the wait fails, QtTest does not run the test function itself.
void tst_Toolbar::init()
{
    program().slipWindow().show();
    QVERIFY(QTest::qWaitForWindowExposed(&program().slipWindow()));
}

void tst_Toolbar::cleanup()
{
    endProgram();
}

void tst_Toolbar::window()
{
    Form2 &toolbar = program().toolbar();
    QVERIFY(toolbar.windowFlags().testFlag(Qt::FramelessWindowHint));
    QCOMPARE(toolbar.windowType(), Qt::Tool); // no taskbar button
    // 885 by 2115 twips is 59 by 141 pixels.
    QCOMPARE(toolbar.size(), QSize(Twips::toPixels(885), Twips::toPixels(2115)));
    QVERIFY(toolbar.autoFillBackground());
    QCOMPARE(toolbar.palette().color(QPalette::Window), QColor(255, 224, 192));
    QVERIFY(toolbar.isVisible());
}

// Positions are in twips, as x, y, width and height: 255 twips are 17 pixels, so the buttons stand
// in two columns at x = 8 and x = 32. The tooltip test uses this table too, so a row added here is
// tested there as well.
void tst_Toolbar::pictureButtons_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<QRect>("twips");
    QTest::addColumn<QString>("toolTip");
    QTest::addColumn<QString>("icon");

    QTest::newRow("Image2(0) ends the program")
        << 0 << QRect(120, 480, 255, 255) << "Chiudi Programa" << ":/assets/close.png";
    QTest::newRow("Image2(1) shows the instructions")
        << 1 << QRect(480, 480, 255, 255) << "Istruzioni per la compilazione" << ":/assets/help.png";
    QTest::newRow("Image2(2) minimises the slip window")
        << 2 << QRect(120, 120, 255, 255) << "Minimizza Maschera" << ":/assets/minimise.png";
    QTest::newRow("Image2(3) opens the About window")
        << 3 << QRect(480, 120, 255, 255) << "Info Autore" << ":/assets/about.png";
    QTest::newRow("Image2(4) prints")
        << 4 << QRect(120, 840, 255, 255) << "Stampa c/c" << ":/assets/print.png";
}

void tst_Toolbar::pictureButtons()
{
    QFETCH(int, index);
    QFETCH(QRect, twips);
    QFETCH(QString, toolTip);
    QFETCH(QString, icon);

    Image *image = program().toolbar().Image2(index);
    QVERIFY(image);
    QCOMPARE(image->objectName(), QStringLiteral("Image2(%1)").arg(index));
    QCOMPARE(image->geometry(), Twips::rect(twips.x(), twips.y(), twips.width(), twips.height()));
    QCOMPARE(image->toolTip(), toolTip);
    QVERIFY(image->isVisible());
    // The picture keeps its full 32 by 32 pixels while the control is 17 by 17, so it has to be
    // scaled to be seen whole.
    QCOMPARE(image->picture().size(), QSize(32, 32));
    QCOMPARE(image->picture(), QImage(icon));
    QVERIFY(image->hasScaledContents());
}

// Reuses the button table; the test fetches just the index and toolTip columns.
void tst_Toolbar::toolTipsShowWhileTheSlipWindowIsActive_data()
{
    pictureButtons_data();
}

// After every command the slip window is the active one: the pictures'
// tooltips still show over the inactive toolbar.
void tst_Toolbar::toolTipsShowWhileTheSlipWindowIsActive()
{
    QFETCH(int, index);
    QFETCH(QString, toolTip);

    Form1 &slip = program().slipWindow();
    Form2 &toolbar = program().toolbar();
    QApplication::setActiveWindow(&slip);
    QTRY_COMPARE(QApplication::activeWindow(), &slip);
    // A tip left over from an earlier row would make the later visibility check pass at once.
    // Hiding can take effect with a delay, hence the wait.
    QToolTip::hideText();
    QTRY_VERIFY(!QToolTip::isVisible());

    Image *image = toolbar.Image2(index);
    // Two moves to different points, so that the pointer is seen to move within the picture even
    // if it already rested at its centre.
    QTest::mouseMove(image, image->rect().center() - QPoint(2, 2));
    QTest::mouseMove(image, image->rect().center());
    // A tooltip appears after the style's wake-up delay, so the check polls for up to three
    // seconds.
    QTRY_VERIFY_WITH_TIMEOUT(QToolTip::isVisible(), 3000);
    QCOMPARE(QToolTip::text(), toolTip);
    // Showing the tip must not have activated the toolbar; otherwise this would no longer test the
    // inactive case.
    QCOMPARE(QApplication::activeWindow(), &slip);
    QToolTip::hideText();
}

// Index 1 is the upper option and the one chosen at start, index 0 the lower. In pixels the first
// spans y = 80 to 96 and the second begins at 96, so they touch without overlapping.
void tst_Toolbar::slipTypeOptions()
{
    Form2 &toolbar = program().toolbar();
    QRadioButton *twoFrame = toolbar.Option1(1);
    QRadioButton *preMarked = toolbar.Option1(0);
    QCOMPARE(twoFrame->objectName(), QStringLiteral("Option1(1)"));
    QCOMPARE(preMarked->objectName(), QStringLiteral("Option1(0)"));

    QCOMPARE(twoFrame->text(), QStringLiteral("2 fra"));
    QCOMPARE(twoFrame->toolTip(), QStringLiteral("Conto Corrente 2frame"));
    QCOMPARE(twoFrame->geometry(), Twips::rect(120, 1200, 735, 240));
    QCOMPARE(preMarked->text(), QStringLiteral("prem"));
    QCOMPARE(preMarked->toolTip(), QStringLiteral("Conto Corrente Premarcato"));
    QCOMPARE(preMarked->geometry(), Twips::rect(120, 1440, 735, 255));

    for (QRadioButton *option : {twoFrame, preMarked}) {
        QCOMPARE(option->palette().color(QPalette::WindowText), QColor(0, 192, 192));
        QCOMPARE(option->font().family(), QStringLiteral("Arial"));
        QCOMPARE(option->font().pointSizeF(), 8.25);
        QVERIFY(!option->font().bold());
    }

    QVERIFY(twoFrame->isChecked());
    QVERIFY(!preMarked->isChecked());

    // One group: choosing one clears the other, both ways.
    QTest::mouseClick(preMarked, Qt::LeftButton);
    QVERIFY(preMarked->isChecked());
    QVERIFY(!twoFrame->isChecked());
    QTest::mouseClick(twoFrame, Qt::LeftButton);
    QVERIFY(twoFrame->isChecked());
    QVERIFY(!preMarked->isChecked());
}

// Looks through all descendants of the toolbar, so a new child control that accepts focus makes
// the count fail. The last check fixes the Tab order: from "2 fra" to "prem", the reverse of their
// indices.
void tst_Toolbar::onlyTheOptionsTakeTheFocus()
{
    Form2 &toolbar = program().toolbar();
    QList<QWidget *> focusable;
    for (QWidget *child : toolbar.findChildren<QWidget *>()) {
        if (child->focusPolicy() != Qt::NoFocus)
            focusable << child;
    }
    QCOMPARE(focusable.size(), 2);
    QVERIFY(focusable.contains(toolbar.Option1(0)));
    QVERIFY(focusable.contains(toolbar.Option1(1)));
    QCOMPARE(toolbar.Option1(1)->nextInFocusChain(), toolbar.Option1(0));
}

void tst_Toolbar::hiddenLogo()
{
    Image *picture1 = program().toolbar().Picture1();
    QVERIFY(picture1);
    QCOMPARE(picture1->objectName(), QStringLiteral("Picture1"));
    // isHidden() asks whether the picture itself was hidden; a false isVisible() could also come
    // from a hidden toolbar.
    QVERIFY(picture1->isHidden());
    QCOMPARE(picture1->geometry(), Twips::rect(480, 840, 255, 255));
    QCOMPARE(picture1->picture().size(), QSize(84, 84));

    // The same bitmap the slip window shows.
    auto *slipLogo = program().slipWindow().findChild<Image *>(QStringLiteral("Image1"));
    QVERIFY(slipLogo);
    QCOMPARE(picture1->picture(), slipLogo->picture());
}

void tst_Toolbar::versionLabel()
{
    auto *label1 = program().toolbar().findChild<QLabel *>(QStringLiteral("Label1"));
    QVERIFY(label1);
    // The macro has to be a string literal, because it is joined to "ver. " when compiling.
    QCOMPARE(label1->text(), QStringLiteral("ver. " QUINTAVO_VERSION));
    // Only the position is fixed. The width follows from the text and the font, so it is checked
    // below against the measured text and the toolbar's edge.
    QCOMPARE(label1->pos(), QPoint(Twips::toPixels(120), Twips::toPixels(1800)));
    QCOMPARE(label1->font().pointSizeF(), 6.75);
    QVERIFY(label1->font().bold());
    QVERIFY(!label1->autoFillBackground());
    // Sized to its text: nothing of it is cut.
    QVERIFY(label1->width() >= label1->fontMetrics().horizontalAdvance(label1->text()));
    QVERIFY(label1->geometry().right() < program().toolbar().width());
}

// Each toolbar x is the slip window's x plus 8715 twips, with y unchanged. In the first row 1000
// twips round to pixel 67 and 9715 to pixel 648, a distance of 581 pixels, which is exactly 8715
// twips.
void tst_Toolbar::placement_data()
{
    QTest::addColumn<QPoint>("slipTwips");
    QTest::addColumn<QPoint>("toolbarTwips");

    // Windows stand on whole pixels (15 twips): each position is the design's
    // twips rounded to the nearest pixel.
    QTest::newRow("slip window at 1000, 800") << QPoint(1000, 800) << QPoint(9715, 800);
    QTest::newRow("slip window at the screen's corner") << QPoint(0, 0) << QPoint(8715, 0);
    QTest::newRow("slip window on whole pixels") << QPoint(1500, 3000) << QPoint(10215, 3000);
}

// Every activation places the toolbar anew, after the slip window has moved too.
void tst_Toolbar::placement()
{
    QFETCH(QPoint, slipTwips);
    QFETCH(QPoint, toolbarTwips);

    Form1 &slip = program().slipWindow();
    Form2 &toolbar = program().toolbar();
    // The distance between the windows is reckoned from the slip window's width, so a different
    // real width would leave a wrong gap even with a matching position.
    QCOMPARE(slip.width(), Twips::toPixels(8415));
    // The slip window is made active first, so that activating the toolbar after the move is a
    // real change and brings an activation event.
    slip.activateWindow();
    QTRY_COMPARE(QApplication::activeWindow(), &slip);

    slip.move(Twips::toPixels(slipTwips.x()), Twips::toPixels(slipTwips.y()));
    toolbar.activateWindow();
    QTRY_COMPARE(QApplication::activeWindow(), &toolbar);
    QCOMPARE(toolbar.pos(), QPoint(Twips::toPixels(toolbarTwips.x()), Twips::toPixels(toolbarTwips.y())));
}

// Checks the position without moving or activating anything, so it covers the placement made when
// the slip window is first shown.
void tst_Toolbar::besideTheShownSlipWindowAtStart()
{
    const Form1 &slip = program().slipWindow();
    const Form2 &toolbar = program().toolbar();
    QVERIFY(toolbar.isVisible());
    QCOMPARE(toolbar.pos(), toolbarPlaceFor(slip.pos()));
    QCOMPARE(toolbar.y(), slip.y());
}

void tst_Toolbar::minimiseAndRestore()
{
    Form1 &slip = program().slipWindow();
    Form2 &toolbar = program().toolbar();
    slip.Text1(SlipField::PayerCity)->setText(QStringLiteral("Roma"));

    QTest::mouseClick(toolbar.Image2(2), Qt::LeftButton);
    QVERIFY(slip.isMinimized());
    // Qt counts a minimised window as visible, so this tells minimising apart from hiding; the
    // toolbar, in contrast, is really hidden.
    QVERIFY(slip.isVisible());
    QVERIFY(!toolbar.isVisible());
    // The focus return that follows leaves it minimised.
    QTest::qWait(50);
    QVERIFY(slip.isMinimized());
    QVERIFY(!toolbar.isVisible());

    // As the taskbar button restores it.
    slip.setWindowState(slip.windowState() & ~Qt::WindowMinimized);
    QVERIFY(!slip.isMinimized());
    QVERIFY(toolbar.isVisible());
    QCOMPARE(toolbar.pos(), toolbarPlaceFor(slip.pos()));
    QCOMPARE(slip.Text1(SlipField::PayerCity)->text(), QStringLiteral("Roma"));
}

// Text and option are set to values other than the starting ones, so that the checks at the end
// show the hidden windows kept their contents and were not built anew.
void tst_Toolbar::aboutCommand()
{
    Form1 &slip = program().slipWindow();
    Form2 &toolbar = program().toolbar();
    slip.Text1(SlipField::PayerName)->setText(QStringLiteral("Rossi Mario"));
    slip.Text1(SlipField::Causale)->setText(QStringLiteral("Bollo auto"));
    QTest::mouseClick(toolbar.Option1(0), Qt::LeftButton);
    // The About window does not exist until its command is used, so aboutWindow() is null up to
    // here.
    QVERIFY(!program().aboutWindow());

    QTest::mouseClick(toolbar.Image2(3), Qt::LeftButton);

    QVERIFY(!slip.isVisible());
    QVERIFY(!toolbar.isVisible());
    QVERIFY(program().aboutWindow());
    QVERIFY(program().aboutWindow()->isVisible());
    QTRY_COMPARE(QApplication::activeWindow(), program().aboutWindow());
    // Collects the visible top-level windows of the whole application, so any other window left
    // open fails the comparison too.
    QList<QWidget *> shown;
    for (QWidget *window : QApplication::topLevelWidgets()) {
        if (window->isVisible())
            shown << window;
    }
    QCOMPARE(shown, QList<QWidget *>{program().aboutWindow()});

    QCOMPARE(slip.Text1(SlipField::PayerName)->text(), QStringLiteral("Rossi Mario"));
    QCOMPARE(slip.Text1(SlipField::Causale)->text(), QStringLiteral("Bollo auto"));
    // The test never types into this field, so 123 is what the program itself put there.
    QCOMPARE(slip.Text1(SlipField::DocumentType)->text(), QStringLiteral("123"));
    QVERIFY(toolbar.Option1(0)->isChecked());
    QVERIFY(!toolbar.Option1(1)->isChecked());
}

void tst_Toolbar::instructions()
{
    const QString expected = QStringLiteral(
        "Credo che tutti sappiano compilare un c/c postale, quindi non mi soffermerò molto sulle "
        "modalità di compilazione. Quello che mi preme segnalare è la compilazione del campo "
        "'EURO' e del campo 'IMPORTO IN LETTERE'."
        "\r\n\r\n"
        "Nel campo 'EURO' immettere l'importo da versare, avendo cura di scrivere la parte intera "
        "poi una virgola e poi due cifre decimali dopo la virgola: es. 418,46."
        "\r\n"
        "Nel campo 'IMPORTO IN LETTERE' scrivere per esteso (in lettere) solo la parte intera del "
        "valore, quindi inserire un simbolo '/' e quindi la parte decimale scritta in numeri. "
        "Secondo l'esempio sopra, occorre scrivere quattrocentodiciotto/46."
        "\r\n\r\n"
        "Vi ricordo che nei conti correnti premarcati, NON COMPARE LA CIFRA SCRITTA IN LETTERE, ma "
        "solo quella numerica.");

    // Has to exist before the click, so that it is in place when the message box opens. What it
    // saw is read from seen afterwards.
    MessageBoxCatcher catcher;
    QTest::mouseClick(program().toolbar().Image2(1), Qt::LeftButton);

    // Comes before front(), which must not be called on an empty list.
    QVERIFY(!catcher.seen.isEmpty());
    const SeenBox &seen = catcher.seen.front();
    QCOMPARE(seen.text, expected);
    QCOMPARE(seen.icon, QMessageBox::NoIcon);
    QCOMPARE(seen.buttons, QMessageBox::StandardButtons(QMessageBox::Ok));
    QCOMPARE(seen.buttonCount, 1);
    QCOMPARE(seen.title, QStringLiteral("quintavo"));
}

// Controls are given by object name, so one test can handle options and pictures alike. The second
// row clicks an option that is already chosen: its state does not change, and the focus must
// return all the same.
void tst_Toolbar::focusReturns_data()
{
    QTest::addColumn<QString>("control");
    QTest::addColumn<bool>("showsBox");

    QTest::newRow("choosing prem") << "Option1(0)" << false;
    QTest::newRow("choosing 2 fra, already chosen") << "Option1(1)" << false;
    QTest::newRow("after the instructions") << "Image2(1)" << true;
}

void tst_Toolbar::focusReturns()
{
    QFETCH(QString, control);
    QFETCH(bool, showsBox);

    Form1 &slip = program().slipWindow();
    Form2 &toolbar = program().toolbar();
    TextBox *city = slip.Text1(SlipField::PayerCity);
    // The field is focused first and the toolbar then activated, so the checks at the end prove a
    // real return to the same field and not a focus that never left.
    city->setFocus();
    QTRY_COMPARE(QApplication::focusWidget(), city);
    toolbar.activateWindow();
    QTRY_COMPARE(QApplication::activeWindow(), &toolbar);

    auto *widget = toolbar.findChild<QWidget *>(control);
    QVERIFY(widget);
    MessageBoxCatcher catcher;
    QTest::mouseClick(widget, Qt::LeftButton);
    // Compared in both directions: a missing box fails, and so does a box that an option should
    // not have shown.
    QCOMPARE(!catcher.seen.isEmpty(), showsBox);

    QTRY_COMPARE(QApplication::activeWindow(), &slip);
    QCOMPARE(QApplication::focusWidget(), city);
    QVERIFY(toolbar.isVisible());
}

// Ending leaves the process at once: nothing after the click runs, not even
// events that were already waiting, and the exit is a clean one.
void tst_Toolbar::endCommandEndsAtOnce()
{
    // The child is this same executable; the argument makes main() run clickEndCommand() and no
    // tests.
    QProcess child;
    child.start(QCoreApplication::applicationFilePath(), {QString::fromLatin1(endCommandArgument)});
    QVERIFY(child.waitForFinished(20000));
    QCOMPARE(child.exitStatus(), QProcess::NormalExit);
    QCOMPARE(QString::fromLocal8Bit(child.readAllStandardOutput()), QString());
    // Exit code 3 would mean that clickEndCommand() ran to its end.
    QCOMPARE(child.exitCode(), 0);
}

// Alt+F4 or the desktop's close on the toolbar leaves it where it is; on the
// slip window it ends the program.
void tst_Toolbar::closeRequestIsRefused()
{
    Form2 &toolbar = program().toolbar();
    QVERIFY(toolbar.isVisible());
    // QWidget::close() returns false when the window refuses the request.
    QVERIFY(!toolbar.close());
    QVERIFY(toolbar.isVisible());
    QVERIFY(program().slipWindow().isVisible());

    // Closing the slip window ends the program, so that half runs in a child, through
    // closeWindows().
    QProcess child;
    child.start(QCoreApplication::applicationFilePath(), {QString::fromLatin1(closeArgument)});
    QVERIFY(child.waitForFinished(20000));
    QCOMPARE(QString::fromLocal8Bit(child.readAllStandardOutput()), QStringLiteral("toolbar still shown\n"));
    QCOMPARE(child.exitStatus(), QProcess::NormalExit);
    QCOMPARE(child.exitCode(), 0);
}

// Takes the place of QTEST_MAIN, because the child modes must branch off before any test starts.
// They return before qExec(), so no QtTest report mixes with the output that the parent compares
// exactly. Other arguments go on to QtTest as usual.
int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    if (argc == 2 && qstrcmp(argv[1], endCommandArgument) == 0)
        return clickEndCommand();
    if (argc == 2 && qstrcmp(argv[1], closeArgument) == 0)
        return closeWindows();
    tst_Toolbar test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_toolbar.moc"
