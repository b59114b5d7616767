// Drives the real quintavo on a desktop with a window manager: its own Xvfb
// server, openbox on it, and the tools a user's desktop acts through
// (xdotool for the mouse and keys, wmctrl for the taskbar's requests, xprop
// and xwininfo to read the windows back, xclip for the clipboard).

#include <QElapsedTimer>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTest>

#include <functional>

namespace {

// Everything the tests run by name. Add a new tool here too: when a program cannot be started,
// run() returns empty text, which a test would take for a wrong window state rather than a missing
// tool.
const QStringList tools = {QStringLiteral("Xvfb"),   QStringLiteral("openbox"), QStringLiteral("xdotool"),
                           QStringLiteral("wmctrl"), QStringLiteral("xprop"),   QStringLiteral("xwininfo"),
                           QStringLiteral("xclip")};

// Window sizes in twips, to find a control from a window's size in pixels.
constexpr int slipWidthTwips = 8415;
constexpr int toolbarWidthTwips = 885;

// How the user closes the About window.
enum class CloseBy { Click, Escape, Enter, KeypadEnter };

// Position and size in pixels as xdotool reports them. All four stay 0 when it reports nothing, so
// a caller that divides by the height has to check it first, as aboutWindow() does.
struct Geometry {
    int x = 0, y = 0, width = 0, height = 0;
};

// Polls the condition until it holds. The condition comes before the clock, so a state already
// reached costs no wait, and one last success counts even when it arrives late. The limit can be
// overrun by one run of the condition, which often starts several tools. Conditions may also store
// what they found, as the search for the About window does.
bool waitUntil(const std::function<bool()> &condition, int milliseconds = 5000)
{
    QElapsedTimer clock;
    clock.start();
    while (!condition()) {
        if (clock.elapsed() > milliseconds)
            return false;
        // qWait keeps the event loop running, where a plain sleep would not. The wait for Xvfb
        // depends on it: canReadLine() only sees what the event loop has already read from the
        // process.
        QTest::qWait(50);
    }
    return true;
}

} // namespace

// Lets CloseBy be a column of a test table. It stands outside the unnamed namespace because the
// macro specialises a Qt template, which has to happen at global scope.
Q_DECLARE_METATYPE(CloseBy)

class tst_Desktop : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test finds these four by name. The first two run once, around the X server and the window
    // manager; init and cleanup run around each table row, so each row gets a new quintavo process
    // and inherits no field contents or windows.
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    void startsBesideItsToolbar();
    void minimiseRestoreAndAbout_data();
    void minimiseRestoreAndAbout();
    void aboutStaysPutAndOffTheTaskbar();
    void closeRequests();
    void toolTipWhileTheSlipWindowIsActive();
    void refusedAmountTrapsNoCommand_data();
    void refusedAmountTrapsNoCommand();
    void modifiedKeysInNumericFields_data();
    void modifiedKeysInNumericFields();

private:
    QString run(const QString &program, const QStringList &arguments, int *exitCode = nullptr);
    QString property(const QString &window, const QString &name);
    bool mapped(const QString &window);
    QString wmState(const QString &window);
    Geometry geometry(const QString &window);
    QString activeWindow();
    QStringList visibleWindows();
    void click(const QString &window, int xTwips, int yTwips, int widthTwips);
    void clickToolbar(int xTwips, int yTwips) { click(m_toolbar, xTwips, yTwips, toolbarWidthTwips); }
    void clickSlip(int xTwips, int yTwips) { click(m_slip, xTwips, yTwips, slipWidthTwips); }
    void key(const QString &keys);
    QString aboutWindow();
    bool slipBackWithItsToolbar();
    QString fieldText(int xTwips, int yTwips);

    // Filled once in initTestCase and given to openbox, quintavo and every tool, so that all of
    // them talk to the same private display.
    QProcessEnvironment m_environment;
    QProcess m_xvfb;
    QProcess m_openbox;
    QProcess m_quintavo;
    // Window ids as the text xdotool prints. They are compared as strings, so an id from a tool
    // that writes hexadecimal would not match even for the same window.
    QString m_slip;
    QString m_toolbar;
};

// The order matters: the display number is known only once Xvfb has written it, the environment
// needs that number, and openbox and all later programs need the environment.
void tst_Desktop::initTestCase()
{
    // Missing tools are a fault of the machine's set-up, not a reason to skip.
    for (const QString &tool : tools)
        QVERIFY2(!QStandardPaths::findExecutable(tool).isEmpty(), qPrintable(tool + QStringLiteral(" is missing")));

    // With -displayfd 1 Xvfb picks a free display number itself and writes it to its standard
    // output when it is ready, so no fixed number can clash with a server already running.
    // -noreset keeps the server from starting over when its last client leaves.
    m_xvfb.start(QStringLiteral("Xvfb"), {QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-screen"),
                                          QStringLiteral("0"), QStringLiteral("1280x800x24"), QStringLiteral("-nolisten"),
                                          QStringLiteral("tcp"), QStringLiteral("-noreset")});
    QVERIFY(m_xvfb.waitForStarted());
    // The wait also ends when Xvfb dies. The line read next is then empty, and the check after it
    // fails with the server's own error text.
    QVERIFY(waitUntil([this] { return m_xvfb.canReadLine() || m_xvfb.state() != QProcess::Running; }, 10000));
    const QString display = QString::fromLatin1(m_xvfb.readLine()).trimmed();
    QVERIFY2(!display.isEmpty(), m_xvfb.readAllStandardError().constData());

    m_environment = QProcessEnvironment::systemEnvironment();
    m_environment.insert(QStringLiteral("DISPLAY"), u':' + display);
    // Replaces a value from the caller's environment, such as offscreen, with which quintavo would
    // open no X windows for the tools to find.
    m_environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    // No spooler there: a print fails at once, with its message.
    m_environment.insert(QStringLiteral("CUPS_SERVER"), QStringLiteral("/nonexistent/cups.sock"));
    // Without this variable, programs that follow the XDG rules fall back to .config in the home
    // directory.
    m_environment.remove(QStringLiteral("XDG_CONFIG_HOME"));

    m_openbox.setProcessEnvironment(m_environment);
    m_openbox.start(QStringLiteral("openbox"), {QStringLiteral("--sm-disable")});
    QVERIFY(m_openbox.waitForStarted());
    // A started process is not yet a working window manager. wmctrl -m names the manager that has
    // taken charge of the display, and until there is one, nobody answers requests to activate or
    // minimise a window.
    QVERIFY2(waitUntil([this] {
                 int code = -1;
                 return run(QStringLiteral("wmctrl"), {QStringLiteral("-m")}, &code).contains(QStringLiteral("Openbox"))
                     && code == 0;
             }, 10000),
             "openbox did not start");
}

// openbox goes first because it is a client of Xvfb and would lose its display otherwise. Each
// gets three seconds to end by itself before it is killed; the last wait collects a killed process
// and returns at once for one already finished.
void tst_Desktop::cleanupTestCase()
{
    for (QProcess *process : {&m_openbox, &m_xvfb}) {
        process->terminate();
        if (!process->waitForFinished(3000))
            process->kill();
        process->waitForFinished(1000);
    }
}

void tst_Desktop::init()
{
    m_quintavo.setProcessEnvironment(m_environment);
    // QUINTAVO_BINARY in the environment tries another build instead.
    m_quintavo.start(qEnvironmentVariable("QUINTAVO_BINARY", QStringLiteral(QUINTAVO_BINARY)), {});
    QVERIFY(m_quintavo.waitForStarted());
    // At start only the slip window and the toolbar are mapped.
    QVERIFY(waitUntil([this] {
        // --all makes xdotool demand both the process id and the title; by default one matching
        // condition is enough, which could bring in windows of other programs.
        m_slip = run(QStringLiteral("xdotool"),
                     {QStringLiteral("search"), QStringLiteral("--all"), QStringLiteral("--onlyvisible"),
                      QStringLiteral("--pid"), QString::number(m_quintavo.processId()), QStringLiteral("--name"),
                      QStringLiteral("^Conti Correnti Postali")})
                     .trimmed();
        const QStringList shown = visibleWindows();
        // The toolbar is found as the other of exactly two visible windows. With the list 70, 71
        // and the slip window 70, index 1 is taken. One window, three windows or a missing slip
        // window leave the id empty, and the polling goes on.
        m_toolbar = shown.size() == 2 && shown.contains(m_slip) ? shown.at(shown.at(0) == m_slip ? 1 : 0) : QString();
        return !m_toolbar.isEmpty();
    }));
    // key() sends to whatever window has the focus, so a test must not begin before the slip
    // window has it.
    QVERIFY(waitUntil([this] { return activeWindow() == m_slip; }));
}

// Runs after a failed test as well, so the program may still be up, perhaps with a dialog open. It
// is killed without being asked; a program that a test has already ended is left alone.
void tst_Desktop::cleanup()
{
    m_slip.clear();
    m_toolbar.clear();
    if (m_quintavo.state() != QProcess::NotRunning) {
        m_quintavo.kill();
        m_quintavo.waitForFinished(3000);
    }
}

// Runs one tool to its end and returns its standard output; its error output is dropped. A tool
// that crashes, or is killed after five seconds, sets exitCode to -1. Callers that pass no
// exitCode judge by the text alone, so for them a failed tool looks like one that found nothing.
QString tst_Desktop::run(const QString &program, const QStringList &arguments, int *exitCode)
{
    QProcess process;
    process.setProcessEnvironment(m_environment);
    process.start(program, arguments);
    if (!process.waitForFinished(5000)) {
        process.kill();
        // Waits for the kill to take effect, so that the exit status read below is that of a
        // finished process.
        process.waitForFinished();
    }
    if (exitCode)
        *exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    return QString::fromLocal8Bit(process.readAllStandardOutput());
}

QString tst_Desktop::property(const QString &window, const QString &name)
{
    return run(QStringLiteral("xprop"), {QStringLiteral("-id"), window, name});
}

// IsViewable means that the window and all its ancestors are mapped. For a window that no longer
// exists xwininfo prints no such word, so a destroyed window counts as not mapped.
bool tst_Desktop::mapped(const QString &window)
{
    return run(QStringLiteral("xwininfo"), {QStringLiteral("-id"), window}).contains(QStringLiteral("IsViewable"));
}

// Takes the word from xprop's text, Normal or Iconic for instance. The result is empty when the
// window has no WM_STATE, and then matches neither.
QString tst_Desktop::wmState(const QString &window)
{
    const QRegularExpressionMatch match =
        QRegularExpression(QStringLiteral("window state: (\\w+)")).match(property(window, QStringLiteral("WM_STATE")));
    return match.hasMatch() ? match.captured(1) : QString();
}

// Reads lines such as X=640, taking what follows the equals sign. The other lines xdotool prints,
// SCREEN and WINDOW, match no branch.
Geometry tst_Desktop::geometry(const QString &window)
{
    Geometry found;
    const QString shell =
        run(QStringLiteral("xdotool"), {QStringLiteral("getwindowgeometry"), QStringLiteral("--shell"), window});
    for (const QString &line : shell.split(u'\n')) {
        const QString value = line.section(u'=', 1);
        if (line.startsWith(QLatin1String("X=")))
            found.x = value.toInt();
        else if (line.startsWith(QLatin1String("Y=")))
            found.y = value.toInt();
        else if (line.startsWith(QLatin1String("WIDTH=")))
            found.width = value.toInt();
        else if (line.startsWith(QLatin1String("HEIGHT=")))
            found.height = value.toInt();
    }
    return found;
}

// xdotool takes this from what the window manager announces, so it needs openbox running. The text
// is empty when no window is active.
QString tst_Desktop::activeWindow()
{
    return run(QStringLiteral("xdotool"), {QStringLiteral("getactivewindow")}).trimmed();
}

// Covers whatever the program shows, message boxes and tooltips included. Tests rely on that to
// notice a new window by comparing two lists.
QStringList tst_Desktop::visibleWindows()
{
    return run(QStringLiteral("xdotool"), {QStringLiteral("search"), QStringLiteral("--all"), QStringLiteral("--onlyvisible"),
                                           QStringLiteral("--pid"), QString::number(m_quintavo.processId()),
                                           QStringLiteral("--name"), QStringLiteral(".*")})
        .split(u'\n', Qt::SkipEmptyParts);
}

// Clicks the window at a point given in twips from its top-left corner; the
// window's design width in twips gives the scale.
void tst_Desktop::click(const QString &window, int xTwips, int yTwips, int widthTwips)
{
    // Read anew for each click, as the window may have moved. A slip window 561 pixels wide gives
    // 561 / 8415 = 1/15 pixel per twip, so 7260 twips become 484 pixels. The same scale serves
    // both directions.
    const Geometry at = geometry(window);
    const double scale = double(at.width) / widthTwips;
    run(QStringLiteral("xdotool"), {QStringLiteral("mousemove"), QString::number(at.x + qRound(xTwips * scale)),
                                    QString::number(at.y + qRound(yTwips * scale)), QStringLiteral("click"),
                                    QStringLiteral("1")});
}

// Blanks separate presses and plus signs join a chord: "ctrl+a ctrl+c" is two chords one after the
// other. No window is named, so the keys go to the one with the focus.
void tst_Desktop::key(const QString &keys)
{
    run(QStringLiteral("xdotool"), QStringList{QStringLiteral("key")} + keys.split(u' '));
}

// The About window: shown, neither of the other two, and of its design's shape.
QString tst_Desktop::aboutWindow()
{
    // The design's ratio is 5550 / 3420, about 1.623, and 0.03 either way allows for rounding to
    // pixels. The shape is what keeps a message box or a tooltip from being taken for it.
    for (const QString &window : visibleWindows()) {
        const Geometry at = geometry(window);
        if (window != m_slip && window != m_toolbar && at.height > 0
            && qAbs(double(at.width) / at.height - 5550.0 / 3420.0) < 0.03)
            return window;
    }
    return QString();
}

// The slip window mapped in its normal state and active, the toolbar mapped
// beside it: 300 twips to its right, the tops level.
bool tst_Desktop::slipBackWithItsToolbar()
{
    // Asks both conventions for a minimised window, WM_STATE and the _HIDDEN state, since one of
    // them could be left behind when the window comes back.
    if (!mapped(m_slip) || wmState(m_slip) != QLatin1String("Normal")
        || property(m_slip, QStringLiteral("_NET_WM_STATE")).contains(QStringLiteral("_HIDDEN"))
        || !mapped(m_toolbar) || activeWindow() != m_slip)
        return false;
    const Geometry slip = geometry(m_slip);
    const Geometry toolbar = geometry(m_toolbar);
    // At 561 pixels of width the gap is 300 * 561 / 8415 = 20 pixels. One pixel of difference is
    // let through because the width and the gap are rounded separately.
    const int gap = qRound(300.0 * slip.width / slipWidthTwips);
    return qAbs(toolbar.x - (slip.x + slip.width + gap)) <= 1 && toolbar.y == slip.y;
}

// The text of the slip window's field at that place, copied through the clipboard.
QString tst_Desktop::fieldText(int xTwips, int yTwips)
{
    // Has side effects: it moves the focus into the field, leaves its whole text selected and
    // replaces the clipboard.
    clickSlip(xTwips, yTwips);
    key(QStringLiteral("ctrl+a ctrl+c"));
    // The keys are handled by another process. Asking xclip at once could return what the
    // clipboard held before.
    QTest::qWait(100);
    return run(QStringLiteral("xclip"), {QStringLiteral("-o"), QStringLiteral("-selection"), QStringLiteral("clipboard")});
}

void tst_Desktop::startsBesideItsToolbar()
{
    // Looked at once, without polling: the pair must already be in place when init has seen the
    // slip window active.
    QVERIFY(slipBackWithItsToolbar());
    // Only the slip window has a taskbar button.
    const QString toolbarStates = property(m_toolbar, QStringLiteral("_NET_WM_STATE"));
    QVERIFY2(toolbarStates.contains(QStringLiteral("_NET_WM_STATE_SKIP_TASKBAR")), qPrintable(toolbarStates));
    QVERIFY2(toolbarStates.contains(QStringLiteral("_NET_WM_STATE_SKIP_PAGER")), qPrintable(toolbarStates));
    QVERIFY(!property(m_slip, QStringLiteral("_NET_WM_STATE")).contains(QStringLiteral("SKIP_TASKBAR")));
}

void tst_Desktop::minimiseRestoreAndAbout_data()
{
    QTest::addColumn<CloseBy>("closing");
    QTest::newRow("Torna clicked") << CloseBy::Click;
    QTest::newRow("Esc") << CloseBy::Escape;
    QTest::newRow("Enter on Torna") << CloseBy::Enter;
    QTest::newRow("keypad Enter on Torna") << CloseBy::KeypadEnter;
}

// Twice over: every time, the slip window comes back normal, with its toolbar.
void tst_Desktop::minimiseRestoreAndAbout()
{
    QFETCH(CloseBy, closing);
    // The second round starts from windows that have already been hidden and shown, so a state
    // wrongly left over from the first would show here.
    for (int round = 1; round <= 2; ++round) {
        // Each coordinate is written as a position plus an offset that brings the point inside the
        // control.
        clickToolbar(120 + 127, 120 + 127); // Image2(2), minimise
        QVERIFY(waitUntil([this] { return wmState(m_slip) == QLatin1String("Iconic") && !mapped(m_toolbar); }));

        // As the taskbar button asks for it.
        run(QStringLiteral("wmctrl"), {QStringLiteral("-i"), QStringLiteral("-a"), m_slip});
        QVERIFY2(waitUntil([this] { return slipBackWithItsToolbar(); }), "not back after the restore");

        clickToolbar(480 + 127, 120 + 127); // Image2(3), About
        QString about;
        // The condition stores the id it found, so the window that ended the wait is the one used
        // below.
        QVERIFY(waitUntil([&] { return !(about = aboutWindow()).isEmpty(); }));
        QVERIFY(waitUntil([&] { return !mapped(m_slip) && !mapped(m_toolbar); }));
        // Has to come before the keys: sent earlier, Escape or Enter would go to another window.
        QVERIFY(waitUntil([&] { return activeWindow() == about; }));

        switch (closing) {
        case CloseBy::Click:
            click(about, 240 + 247, 1080 + 127, 5550); // Command1, Torna
            break;
        case CloseBy::Escape:
            key(QStringLiteral("Escape"));
            break;
        case CloseBy::Enter:
            key(QStringLiteral("Return"));
            break;
        // Qt tells the two Enter keys apart, Key_Return and Key_Enter, so the keypad's needs a
        // case of its own.
        case CloseBy::KeypadEnter:
            key(QStringLiteral("KP_Enter"));
            break;
        }
        QVERIFY2(waitUntil([this] { return slipBackWithItsToolbar(); }), "not back after the About window");
        QVERIFY(aboutWindow().isEmpty());
        // Still off the taskbar after being hidden and shown again.
        QVERIFY(property(m_toolbar, QStringLiteral("_NET_WM_STATE")).contains(QStringLiteral("SKIP_TASKBAR")));
    }
}

void tst_Desktop::aboutStaysPutAndOffTheTaskbar()
{
    clickToolbar(480 + 127, 120 + 127);
    QString about;
    QVERIFY(waitUntil([&] { return !(about = aboutWindow()).isEmpty() && activeWindow() == about; }));
    // No taskbar button while it is up: it has none, and the other two are hidden.
    const QString states = property(about, QStringLiteral("_NET_WM_STATE"));
    QVERIFY2(states.contains(QStringLiteral("_NET_WM_STATE_SKIP_TASKBAR")), qPrintable(states));
    QVERIFY2(states.contains(QStringLiteral("_NET_WM_STATE_SKIP_PAGER")), qPrintable(states));
    QVERIFY(!mapped(m_slip));
    QVERIFY(!mapped(m_toolbar));

    // The position to hold, read once the window is shown and active; both attempts to move it are
    // measured against this.
    const Geometry placed = geometry(about);

    // Alt+drag, openbox's move.
    const QString fromX = QString::number(placed.x + placed.width / 2);
    const QString fromY = QString::number(placed.y + placed.height / 2);
    // One xdotool command does the whole drag, so the key and the button stay held between the
    // steps. A window that followed the pointer would end 30 + 60 = 90 pixels to the right and 30
    // + 40 = 70 down.
    run(QStringLiteral("xdotool"),
        {QStringLiteral("mousemove"), fromX, fromY, QStringLiteral("keydown"), QStringLiteral("alt"),
         QStringLiteral("mousedown"), QStringLiteral("1"), QStringLiteral("mousemove_relative"), QStringLiteral("30"),
         QStringLiteral("30"), QStringLiteral("sleep"), QStringLiteral("0.2"), QStringLiteral("mousemove_relative"),
         QStringLiteral("60"), QStringLiteral("40"), QStringLiteral("mouseup"), QStringLiteral("1"),
         QStringLiteral("keyup"), QStringLiteral("alt")});
    // Gives a move the time to happen. Compared at once, the position could still be the old one
    // merely because openbox had not acted yet.
    QTest::qWait(300);
    QCOMPARE(geometry(about).x, placed.x);
    QCOMPARE(geometry(about).y, placed.y);

    // Moved by another program.
    run(QStringLiteral("xdotool"), {QStringLiteral("windowmove"), about, QStringLiteral("10"), QStringLiteral("10")});
    // The window may jump away for a moment, as long as it comes back. Without this pause the wait
    // below could succeed at its first look, before the move had even arrived.
    QTest::qWait(300);
    QVERIFY(waitUntil([&] { return geometry(about).x == placed.x && geometry(about).y == placed.y; }));
}

void tst_Desktop::closeRequests()
{
    // The toolbar refuses it.
    run(QStringLiteral("wmctrl"), {QStringLiteral("-i"), QStringLiteral("-c"), m_toolbar});
    // A refusal leaves no change to wait for, hence a fixed pause before checking that nothing
    // happened. The toolbar is tried first because the second request ends the program.
    QTest::qWait(300);
    QVERIFY(mapped(m_toolbar));
    QCOMPARE(m_quintavo.state(), QProcess::Running);

    // The slip window ends the program.
    run(QStringLiteral("wmctrl"), {QStringLiteral("-i"), QStringLiteral("-c"), m_slip});
    QVERIFY(m_quintavo.waitForFinished(5000));
    QCOMPARE(m_quintavo.exitStatus(), QProcess::NormalExit);
    QCOMPARE(m_quintavo.exitCode(), 0);
}

void tst_Desktop::toolTipWhileTheSlipWindowIsActive()
{
    // The focus must be in the slip window, so that the tooltip is asked of a toolbar that is not
    // the active window.
    clickSlip(6360 + 900, 600 + 150); // into Amount
    QVERIFY(waitUntil([this] { return activeWindow() == m_slip; }));
    const Geometry toolbar = geometry(m_toolbar);
    const double scale = double(toolbar.width) / toolbarWidthTwips;
    // Over Image2(1), and a little further, as a hand does.
    for (int offset : {0, 2}) {
        // Two moves, because Qt starts its tooltip timer from mouse movement over the widget; the
        // second is a small motion inside the same picture.
        run(QStringLiteral("xdotool"),
            {QStringLiteral("mousemove"), QString::number(toolbar.x + qRound((480 + 127) * scale) + offset),
             QString::number(toolbar.y + qRound((480 + 127) * scale))});
    }
    QString tip;
    // Recognised by the window type it declares to the window manager, not by its size or title.
    QVERIFY2(waitUntil([&] {
                 for (const QString &window : visibleWindows()) {
                     if (property(window, QStringLiteral("_NET_WM_WINDOW_TYPE")).contains(QStringLiteral("TOOLTIP")))
                         tip = window;
                 }
                 return !tip.isEmpty();
             }),
             "no tooltip appeared");
    QCOMPARE(activeWindow(), m_slip);
    // Over the picture, below the pointer.
    const Geometry at = geometry(tip);
    QVERIFY(at.y > toolbar.y);
}

void tst_Desktop::refusedAmountTrapsNoCommand_data()
{
    QTest::addColumn<int>("prints"); // presses on print before the one on end
    QTest::newRow("end at once") << 0;
    QTest::newRow("print, then end") << 1;
    QTest::newRow("print twice, then end") << 2;
    QTest::newRow("print three times, then end") << 3;
}

// With the focus in an empty Amount: the first press on print shows the
// amount's message only, the next ones print (here: fail to, with their own
// message), and End ends the program at once, with no message.
void tst_Desktop::refusedAmountTrapsNoCommand()
{
    QFETCH(int, prints);
    clickSlip(6360 + 900, 600 + 150); // into Amount
    QTest::qWait(200);
    // The windows shown before any press. A message box is then whichever visible window is not in
    // this list.
    const QStringList before = visibleWindows();
    for (int press = 0; press < prints; ++press) {
        clickToolbar(120 + 127, 840 + 127); // Image2(4), print
        QString box;
        QVERIFY(waitUntil([&] {
            for (const QString &window : visibleWindows()) {
                if (!before.contains(window))
                    box = window;
            }
            return !box.isEmpty();
        }));
        // The box must be active before Return is sent, or the key would reach the slip window and
        // leave the box open.
        QVERIFY(waitUntil([&] { return activeWindow() == box; }));
        key(QStringLiteral("Return"));
        // Waits until the box is gone and the slip window is active again, so that the next round
        // cannot take the old box for a new one.
        QVERIFY(waitUntil([&] { return !visibleWindows().contains(box); }));
        QVERIFY(waitUntil([this] { return activeWindow() == m_slip; }));
    }
    clickToolbar(120 + 127, 480 + 127); // Image2(0), end
    // A message box would keep the program waiting for an answer, so any message shown by End
    // makes this time out.
    QVERIFY2(m_quintavo.waitForFinished(3000), "End did not end the program");
    QCOMPARE(m_quintavo.exitStatus(), QProcess::NormalExit);
    QCOMPARE(m_quintavo.exitCode(), 0);
}

void tst_Desktop::modifiedKeysInNumericFields_data()
{
    QTest::addColumn<QPoint>("field"); // a point inside it, in twips
    QTest::addColumn<QString>("keys");
    QTest::addColumn<QString>("result");

    const QPoint account(1680 + 600, 600 + 150);
    const QPoint amount(6360 + 900, 600 + 150);
    const QPoint documentType(480 + 360, 1200 + 150);
    // Two plain digits come first and three chords follow that would add a character if the filter
    // missed them, so 12 means that all three were refused.
    QTest::newRow("account number: Ctrl+Alt+full stop, Super+a, Alt+b")
        << account << "1 2 ctrl+alt+period super+a alt+b" << "12";
    // The comma belongs to an amount, so Ctrl+Alt+comma is expected to type it while the full stop
    // and the letter are refused.
    QTest::newRow("amount: Ctrl+Alt+full stop, Ctrl+Alt+comma")
        << amount << "1 2 ctrl+alt+period super+a ctrl+alt+comma" << "12,";
    // The three BackSpace presses take out up to three characters already in the field.
    // ISO_Level3_Shift is the X11 name of AltGr.
    QTest::newRow("document type: Ctrl+Super+x, AltGr+e")
        << documentType << "BackSpace BackSpace BackSpace 1 2 ctrl+super+x ISO_Level3_Shift+e" << "12";
}

void tst_Desktop::modifiedKeysInNumericFields()
{
    QFETCH(QPoint, field);
    QFETCH(QString, keys);
    QFETCH(QString, result);

    clickSlip(field.x(), field.y());
    QVERIFY(waitUntil([this] { return activeWindow() == m_slip; }));
    // The click may put the cursor in the middle of existing text; End moves it behind the last
    // character, where BackSpace and the digits are meant to act.
    key(QStringLiteral("End ") + keys);
    QCOMPARE(fieldText(field.x(), field.y()), result);
}

QTEST_GUILESS_MAIN(tst_Desktop)

#include "tst_desktop.moc"
