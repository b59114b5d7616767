/*
 * Drives the about window with simulated mouse and key input and checks its look, its texts, the
 * ways to close it, its blinking pictures and its fixed place. Before each test init() shows the
 * slip window, and afterwards cleanup() deletes the whole program, so no test sees the windows of
 * the one before. openAbout() opens the window through the toolbar, and control() then finds its
 * parts by object name, so it can only be called while an about window exists. A slot ending in
 * _data fills a table, and the test of the same name runs once for each row.
 */
#include "running_program.h"
#include "platform/controls.h"
#include "platform/twips.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QScreen>
#include <QTest>
#include <QTimer>

namespace {

// How the user closes the window.
enum class CloseBy { Click, Escape, ShiftEscape, Space, Enter, KeypadEnter, Desktop };

// Opens the window the way a user does. The click must have made the window by the time
// mouseClick() returns, because the pointer is dereferenced at once.
frm_info &openAbout()
{
    QTest::mouseClick(program().toolbar().Image2(3), Qt::LeftButton);
    return *program().aboutWindow();
}

// Searches the about window that is open at the moment of the call, so after a reopening it finds
// the new window's parts. The result is null when no child has both this name and this type.
template<typename T>
T *control(const char *name)
{
    return program().aboutWindow()->findChild<T *>(QString::fromLatin1(name));
}

// Where a label actually draws its text, in window coordinates.
QRect drawnText(const QLabel *label)
{
    // The metrics need the same alignment and wrapping as the label itself, otherwise the
    // rectangle would describe a different layout from the one on screen.
    int flags = int(label->alignment());
    if (label->wordWrap())
        flags |= Qt::TextWordWrap;
    const QRect box = label->geometry();
    // The result is not clipped to the box: text that needs more room gives a larger rectangle,
    // and creditTextsStayReadable() relies on that to notice it.
    return label->fontMetrics().boundingRect(box, flags, label->text());
}

} // namespace

// Lets the enum be a column type in closing_data() and be fetched in closing(). It has to stand
// outside the unnamed namespace, since it specializes a Qt template.
Q_DECLARE_METATYPE(CloseBy)

class tst_About : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls init() and cleanup() by name around each test function and each data row; they
    // are not tests themselves.
    void init();
    void cleanup();

    void window();
    void controls_data();
    void controls();
    void creditTexts();
    void creditTextsStayReadable();

    void closing_data();
    void closing();
    void otherKeysLeaveItOpen_data();
    void otherKeysLeaveItOpen();
    void staysWhereItWasPlaced();
    void blinking();
    void reopeningStartsAfresh();
};

void tst_About::init()
{
    // The first call of program() in a test makes the windows. Waiting for exposure keeps the
    // simulated clicks from reaching a window that is not on screen yet.
    program().slipWindow().show();
    QVERIFY(QTest::qWaitForWindowExposed(&program().slipWindow()));
}

void tst_About::cleanup()
{
    // Runs after a failed test too, so a test that stops halfway with the about window open does
    // not spoil the next one.
    endProgram();
}

void tst_About::window()
{
    frm_info &about = openAbout();
    QVERIFY(QTest::qWaitForWindowExposed(&about));
    QCOMPARE(about.objectName(), QStringLiteral("frm_info"));
    QVERIFY(about.windowFlags().testFlag(Qt::FramelessWindowHint));
    QCOMPARE(about.windowType(), Qt::Tool); // no taskbar button
    QCOMPARE(about.size(), QSize(Twips::toPixels(5550), Twips::toPixels(3420)));
    QCOMPARE(about.palette().color(QPalette::Window), QColor(0, 0, 0));
    QVERIFY(about.autoFillBackground());

    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    // One pixel of tolerance, because the centre of a rectangle is a whole pixel and halving an
    // odd size rounds.
    QVERIFY(qAbs(about.geometry().center().x() - screen.center().x()) <= 1);
    QVERIFY(qAbs(about.geometry().center().y() - screen.center().y()) <= 1);

    // Torna is the only control that takes the focus, and it holds it.
    auto *command1 = control<QPushButton>("Command1");
    QVERIFY(command1);
    // findChildren() goes through nested children as well, so a focusable widget inside another
    // control would also lengthen this list and fail the comparison.
    QList<QWidget *> focusable;
    for (QWidget *child : about.findChildren<QWidget *>()) {
        if (child->focusPolicy() != Qt::NoFocus)
            focusable << child;
    }
    QCOMPARE(focusable, QList<QWidget *>{command1});
    // Retried, because the focus arrives only once the event loop has handled the window's
    // activation.
    QTRY_COMPARE(QApplication::focusWidget(), command1);
    // With both properties off, the Enter rows of closing() cannot succeed through Qt's
    // default-button handling.
    QVERIFY(!command1->isDefault());
    QVERIFY(!command1->autoDefault());
}

void tst_About::controls_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QRect>("twips"); // an autosize label: only its top-left counts
    QTest::addColumn<bool>("autoSize");
    // The picture's own size in pixels, before scaling; left empty on the rows that are not
    // pictures, where it is not compared.
    QTest::addColumn<QSize>("picture");
    QTest::addColumn<qreal>("points");
    QTest::addColumn<bool>("bold");
    QTest::addColumn<QColor>("text");
    QTest::addColumn<bool>("opaque");

    // An invalid colour for the rows whose text colour is not compared: the pictures and the
    // button.
    const QColor none;
    QTest::newRow("Image1 background") << "Image1" << QRect(120, 120, 5295, 3135) << false
                                       << QSize(936, 468) << 0.0 << false << none << false;
    QTest::newRow("Image5 blinking") << "Image5" << QRect(2880, 270, 120, 150) << false
                                     << QSize(215, 261) << 0.0 << false << none << false;
    QTest::newRow("Image6 blinking") << "Image6" << QRect(3825, 195, 225, 195) << false
                                     << QSize(215, 261) << 0.0 << false << none << false;
    QTest::newRow("Label1 name") << "Label1" << QRect(120, 120, 2175, 480) << false << QSize()
                                 << 9.75 << true << QColor(0, 0, 0) << false;
    QTest::newRow("Label2 office") << "Label2" << QRect(4080, 240, 1455, 450) << false << QSize()
                                   << 6.75 << true << QColor(0, 0, 0) << false;
    // Width and height are 0 on the autosize rows because controls() compares only the top-left
    // corner there.
    QTest::newRow("Label3 telephone") << "Label3" << QRect(240, 840, 0, 0) << true << QSize() << 9.0
                                      << true << QColor(255, 0, 0) << false;
    QTest::newRow("Label8 web") << "Label8" << QRect(240, 2940, 0, 0) << true << QSize() << 9.75
                                << true << QColor(255, 255, 255) << true;
    QTest::newRow("Label4 e-mail heading") << "Label4" << QRect(3720, 2760, 0, 0) << true << QSize()
                                           << 9.75 << true << QColor(0, 192, 0) << false;
    QTest::newRow("Label5 e-mail") << "Label5" << QRect(3720, 3000, 0, 0) << true << QSize() << 9.75
                                   << true << QColor(0, 0, 255) << false;
    QTest::newRow("Command1 Torna") << "Command1" << QRect(240, 1080, 495, 255) << false << QSize()
                                    << 6.75 << false << none << false;
}

void tst_About::controls()
{
    QFETCH(QString, name);
    QFETCH(QRect, twips);
    QFETCH(bool, autoSize);
    QFETCH(QSize, picture);
    QFETCH(qreal, points);
    QFETCH(bool, bold);
    QFETCH(QColor, text);
    QFETCH(bool, opaque);

    openAbout();
    // Looked up as a plain QWidget because the rows mix pictures, labels and a button; the casts
    // below pick the checks that apply.
    auto *widget = program().aboutWindow()->findChild<QWidget *>(name);
    QVERIFY(widget);
    const QRect expected = Twips::rect(twips.x(), twips.y(), twips.width(), twips.height());
    if (autoSize)
        QCOMPARE(widget->pos(), expected.topLeft());
    else
        QCOMPARE(widget->geometry(), expected);

    // Pictures are settled here and return early: their rows hold only placeholders for font and
    // colours, which the checks below would compare.
    if (auto *image = qobject_cast<Image *>(widget)) {
        QCOMPARE(image->picture().size(), picture);
        QVERIFY(image->hasScaledContents());
        QVERIFY(image->isVisible());
        return;
    }
    QCOMPARE(widget->font().family(), QStringLiteral("Arial"));
    QCOMPARE(widget->font().pointSizeF(), points);
    QCOMPARE(widget->font().bold(), bold);
    // The button's checks end with the font; only labels go on to colours and wrapping.
    if (auto *label = qobject_cast<QLabel *>(widget)) {
        QCOMPARE(label->palette().color(QPalette::WindowText), text);
        QCOMPARE(label->autoFillBackground(), opaque);
        if (opaque)
            QCOMPARE(label->palette().color(QPalette::Window), QColor(255, 0, 0));
        QCOMPARE(label->textFormat(), Qt::PlainText);
        // A label either wraps in a fixed box or sizes itself to its text, not both: Label1 has
        // autoSize false and must wrap, Label3 has it true and must not.
        QVERIFY(label->wordWrap() != autoSize);
        if (label->wordWrap())
            QVERIFY(label->alignment().testFlag(Qt::AlignHCenter));
    }
}

void tst_About::creditTexts()
{
    openAbout();
    QCOMPARE(control<QPushButton>("Command1")->text(), QStringLiteral("Torna"));
    QCOMPARE(control<QLabel>("Label4")->text(), QStringLiteral("e-mail:"));

    const QString web = control<QLabel>("Label8")->text();
    QVERIFY2(QRegularExpression(QStringLiteral("^(https?://)?(www\\.)?example\\.org(/\\S*)?$"))
                 .match(web).hasMatch(),
             qPrintable(web));
    const QString mail = control<QLabel>("Label5")->text();
    QVERIFY2(QRegularExpression(QStringLiteral("^[a-z0-9.]+@example\\.org$")).match(mail).hasMatch(),
             qPrintable(mail));
    const QString telephone = control<QLabel>("Label3")->text();
    // The caption must say something yet hold no digit, so putting a number into it fails here.
    QVERIFY2(!telephone.isEmpty() && !telephone.contains(QRegularExpression(QStringLiteral("\\d"))),
             qPrintable(telephone));
    // Only blank captions fail for these two; their wording is free to change.
    for (const char *name : {"Label1", "Label2"})
        QVERIFY(!control<QLabel>(name)->text().trimmed().isEmpty());
}

// Black text on the black window would vanish, and a wrapped caption that
// outgrows its box loses its end: every text stays whole over the background
// picture, and no two controls in front of it overlap.
void tst_About::creditTextsStayReadable()
{
    openAbout();
    const QRect background = control<Image>("Image1")->geometry();

    // Everything but the background picture, so the button and the two blinking pictures take part
    // in the overlap check too.
    QList<QWidget *> inFront;
    for (QWidget *child : program().aboutWindow()->findChildren<QWidget *>()) {
        if (child->objectName() != QStringLiteral("Image1"))
            inFront << child;
    }
    for (QWidget *widget : inFront) {
        const QString name = widget->objectName();
        // Pictures pass the QLabel cast as well, so they are excluded by name of type: they have
        // no caption to measure.
        if (auto *label = qobject_cast<QLabel *>(widget); label && !qobject_cast<Image *>(widget)) {
            const QRect text = drawnText(label);
            QVERIFY2(background.contains(text), qPrintable(name));
            // Staying over the background is not enough: a wrapped caption can be too tall for its
            // own box and still lie inside the picture.
            QVERIFY2(label->geometry().contains(text), qPrintable(name));
        }
        for (QWidget *other : inFront) {
            // Boxes that merely touch do not intersect, so controls may sit edge to edge.
            if (other != widget)
                QVERIFY2(!widget->geometry().intersects(other->geometry()),
                         qPrintable(name + QStringLiteral(" overlaps ") + other->objectName()));
        }
    }
}

void tst_About::closing_data()
{
    QTest::addColumn<CloseBy>("how");

    QTest::newRow("Torna clicked") << CloseBy::Click;
    QTest::newRow("Esc") << CloseBy::Escape;
    QTest::newRow("Shift+Esc") << CloseBy::ShiftEscape;
    QTest::newRow("Space on the focused Torna") << CloseBy::Space;
    QTest::newRow("Enter on the focused Torna") << CloseBy::Enter;
    QTest::newRow("keypad Enter on the focused Torna") << CloseBy::KeypadEnter;
    QTest::newRow("closed by the desktop") << CloseBy::Desktop;
}

void tst_About::closing()
{
    QFETCH(CloseBy, how);

    // Text, focus and the chosen option are set before the window opens, so that the end of the
    // test can show that closing it brings all of them back unchanged.
    Form1 &slip = program().slipWindow();
    Form2 &toolbar = program().toolbar();
    TextBox *holder = slip.Text1(SlipField::HolderLine1);
    holder->setText(QStringLiteral("Comune di Bologna"));
    slip.Text1(SlipField::AccountNumber)->setText(QStringLiteral("1234567"));
    holder->setFocus();
    QTRY_COMPARE(QApplication::focusWidget(), holder);
    QTest::mouseClick(toolbar.Option1(0), Qt::LeftButton);

    // Becomes null when the window is destroyed, which a plain reference could not tell.
    QPointer<frm_info> about = &openAbout();
    QVERIFY(QTest::qWaitForWindowExposed(about));
    auto *command1 = control<QPushButton>("Command1");
    QTRY_COMPARE(QApplication::focusWidget(), command1);

    switch (how) {
    case CloseBy::Click:
        QTest::mouseClick(command1, Qt::LeftButton);
        break;
    case CloseBy::Escape:
        QTest::keyClick(command1, Qt::Key_Escape);
        break;
    case CloseBy::ShiftEscape:
        QTest::keyClick(command1, Qt::Key_Escape, Qt::ShiftModifier);
        break;
    case CloseBy::Space:
        QTest::keyClick(command1, Qt::Key_Space);
        break;
    case CloseBy::Enter:
        QTest::keyClick(command1, Qt::Key_Return);
        break;
    case CloseBy::KeypadEnter:
        // The keypad key has its own code, Key_Enter, while the main key above is Key_Return; a
        // handler that knows just one of them fails one of the two rows.
        QTest::keyClick(command1, Qt::Key_Enter, Qt::KeypadModifier);
        break;
    case CloseBy::Desktop:
        // Takes the route of a close event, with no key or button involved.
        about->close();
        break;
    }

    // The program must have let go of the window already when the input returns; the object itself
    // may be destroyed later by the event loop, hence the retry on the next line.
    QVERIFY(!program().aboutWindow());
    QTRY_VERIFY(about.isNull()); // destroyed, not only hidden
    QVERIFY(slip.isVisible());
    QVERIFY(toolbar.isVisible());
    // The gap is added in twips and the sum is converted once, as rounding the two parts to pixels
    // separately could end a pixel away.
    QCOMPARE(toolbar.pos(),
             QPoint(Twips::toPixels(Twips::fromPixels(slip.x() + slip.width()) + Form2::GapTwips), slip.y()));
    // Comes before the focus check because QApplication::focusWidget() follows the active window,
    // and activation takes a pass of the event loop.
    QTRY_COMPARE(QApplication::activeWindow(), &slip);
    QCOMPARE(QApplication::focusWidget(), holder);

    QCOMPARE(holder->text(), QStringLiteral("Comune di Bologna"));
    QCOMPARE(slip.Text1(SlipField::AccountNumber)->text(), QStringLiteral("1234567"));
    QVERIFY(toolbar.Option1(0)->isChecked());
    QVERIFY(!toolbar.Option1(1)->isChecked());
}

void tst_About::otherKeysLeaveItOpen_data()
{
    QTest::addColumn<int>("key");
    // Key and modifiers travel as plain integers and are cast back to Qt's types in the test.
    QTest::addColumn<int>("modifiers");

    QTest::newRow("a letter") << int(Qt::Key_A) << int(Qt::NoModifier);
    QTest::newRow("Tab") << int(Qt::Key_Tab) << int(Qt::NoModifier);
    QTest::newRow("Ctrl+Q") << int(Qt::Key_Q) << int(Qt::ControlModifier);
}

void tst_About::otherKeysLeaveItOpen()
{
    QFETCH(int, key);
    QFETCH(int, modifiers);

    frm_info &about = openAbout();
    QVERIFY(QTest::qWaitForWindowExposed(&about));
    auto *command1 = control<QPushButton>("Command1");
    QTRY_COMPARE(QApplication::focusWidget(), command1);

    QTest::keyClick(command1, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
    // Gives the event loop time, so that a close put off until later would also be caught.
    QTest::qWait(20);

    // Checked before the reference is used: a failing QVERIFY returns, so isVisible() is not
    // called on a window that is already destroyed.
    QVERIFY(program().aboutWindow());
    QVERIFY(about.isVisible());
    QVERIFY(!program().slipWindow().isVisible());
    QVERIFY(!program().toolbar().isVisible());
}

// The window cannot be moved: moved anyway, it goes back to its place.
void tst_About::staysWhereItWasPlaced()
{
    frm_info &about = openAbout();
    QVERIFY(QTest::qWaitForWindowExposed(&about));
    const QPoint place = about.pos();
    about.move(place + QPoint(40, -30));
    // Retried because the return to the place may need the event loop; the wait and second
    // comparison below make sure that the window also stays there.
    QTRY_COMPARE(about.pos(), place);
    QTest::qWait(50);
    QCOMPARE(about.pos(), place);
}

void tst_About::blinking()
{
    QElapsedTimer clock;
    // Started before the window opens, so the time noted for the first tick includes the opening
    // and cannot come out shorter than the timer's real wait.
    clock.start();
    frm_info &about = openAbout();
    auto *timer2 = control<QTimer>("Timer2");
    QVERIFY(timer2);
    QVERIFY(timer2->isActive());
    QCOMPARE(timer2->interval(), 200);

    Image *image5 = control<Image>("Image5");
    Image *image6 = control<Image>("Image6");
    QVERIFY(image5->isVisible());
    QVERIFY(image6->isVisible());

    // Noted right after the window's own tick handler has run.
    struct Tick {
        qint64 at;
        bool image5Shown;
        bool image6Shown;
    };
    QList<Tick> ticks;
    QObject listening;
    // Slots run in the order they were connected, so this one comes after the handler the window
    // connected when it was made. The context object ends the connection when the test returns,
    // before the captured list is gone.
    connect(timer2, &QTimer::timeout, &listening, [&] {
        ticks.append({clock.elapsed(), image5->isVisible(), image6->isVisible()});
    });
    QTRY_VERIFY_WITH_TIMEOUT(ticks.size() >= 2, 2000);

    // The first tick hides both, the next shows both again; a coarse timer
    // may fire each tick up to 5% off its time.
    QVERIFY2(ticks[0].at >= 180, qPrintable(QString::number(ticks[0].at)));
    QVERIFY(!ticks[0].image5Shown);
    QVERIFY(!ticks[0].image6Shown);
    // Both ticks may be off by 10 ms: a first one at 210 and a second at 390 are 180 apart, and
    // 170 leaves some slack. There is no upper limit, so a slow machine does not fail the test.
    QVERIFY2(ticks[1].at - ticks[0].at >= 170, qPrintable(QString::number(ticks[1].at - ticks[0].at)));
    QVERIFY(ticks[1].image5Shown);
    QVERIFY(ticks[1].image6Shown);
    QVERIFY(about.isVisible());
}

void tst_About::reopeningStartsAfresh()
{
    QPointer<frm_info> first = &openAbout();
    // Closes the window in the hidden half of the blink, so a state carried over to the next
    // window would show up as hidden pictures.
    QTRY_VERIFY_WITH_TIMEOUT(control<Image>("Image5")->isHidden(), 2000);
    QTest::keyClick(control<QPushButton>("Command1"), Qt::Key_Escape);
    QTRY_VERIFY(first.isNull());

    frm_info &second = openAbout();
    QVERIFY(!program().slipWindow().isVisible());
    QVERIFY(!program().toolbar().isVisible());
    QVERIFY(second.isVisible());
    // Checked without waiting, since the new window's first tick hides both pictures again.
    QVERIFY(control<Image>("Image5")->isVisible());
    QVERIFY(control<Image>("Image6")->isVisible());
    QVERIFY(control<QTimer>("Timer2")->isActive());
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    QVERIFY(qAbs(second.geometry().center().x() - screen.center().x()) <= 1);
}

// Makes a QApplication, which widgets need, and runs the slots of the class.
QTEST_MAIN(tst_About)

#include "tst_about.moc"
