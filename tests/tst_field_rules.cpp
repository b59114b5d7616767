/*
 * Runs the program's slip window and toolbar inside the test process and acts on them with keys,
 * clicks, pastes and drops. One part checks what each field lets in; the other checks what happens
 * when a field is left: trimming, the yellow mark, the code line labels, the amount's format and
 * words, and the message for a refused amount. Each row starts a new program in init and ends it
 * in cleanup. Message boxes are closed by a MessageBoxCatcher, which has to exist before the step
 * that opens one. Cases that end the program run in a child process, started from this same
 * executable.
 */
#include "message_box_catcher.h"
#include "running_program.h"
#include "slip_design.h"
#include "platform/controls.h"

#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QMenu>
#include <QMessageBox>
#include <QMimeData>
#include <QProcess>
#include <QSignalSpy>
#include <QTest>

#include <cstdio>

namespace {

// Agreed between refusedAmountTrapsNoCommand, which starts this executable with it, and main,
// which then plays the clicks instead of running the tests.
const char pressesArgument[] = "--toolbar-presses";

// Counts the mouse presses that reach the widget it watches.
class PressCounter : public QObject
{
public:
    // A press that something else swallows before it reaches the widget is not counted, which is
    // how the tests tell a consumed click from a delivered one.
    explicit PressCounter(QWidget *watched) { watched->installEventFilter(this); }

    int presses = 0;

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::MouseButtonPress)
            ++presses;
        // Passes the event on, so counting does not change what the widget does.
        return false;
    }
};

// The ways a text can be put into a field other than by typing. Each one takes its own path
// through Qt, so the filter has to hold on all three.
enum class PasteBy { Shortcut, ContextMenu, Drop };
enum class MoveBy { Tab, Backtab, Click };

// Asks the running program each time rather than keeping a pointer, since every row has a program
// of its own.
TextBox *field(SlipField which)
{
    return program().slipWindow().Text1(which);
}

QString caption(const char *name)
{
    // A label that is not found gives a text naming it, so a renamed label shows up in the
    // comparison's output instead of as a null pointer.
    auto *found = program().slipWindow().findChild<QLabel *>(QString::fromLatin1(name));
    return found ? found->text() : QStringLiteral("<no %1>").arg(QString::fromLatin1(name));
}

// Collects all the yellow fields, not just the first, so that a field that failed to turn white
// again shows as a second entry.
QList<int> yellowFields()
{
    QList<int> yellow;
    for (int i = 0; i < SlipFieldCount; ++i) {
        if (program().slipWindow().Text1(i)->palette().color(QPalette::Base) == QColor(255, 255, 0))
            yellow.append(i);
    }
    return yellow;
}

// Gives -1 when the focus is on no slip field, whether it is on another widget or nowhere.
int focusedField()
{
    for (int i = 0; i < SlipFieldCount; ++i) {
        if (QApplication::focusWidget() == program().slipWindow().Text1(i))
            return i;
    }
    return -1;
}

// Types text as key presses; characters outside ASCII come as keys that
// only carry their text, as an input method or a national layout sends them.
void typeInto(QWidget *widget, const QString &text)
{
    for (QChar c : text) {
        if (c.unicode() < 128)
            QTest::keyClick(widget, char(c.unicode()));
        else
            QTest::sendKeyEvent(QTest::Click, widget, Qt::Key_unknown, QString(c), Qt::NoModifier);
    }
}

// Makes a window the active one, as the window manager does when the user
// switches to it.
bool activate(QWidget *window)
{
    // The first call changes Qt's own idea of the active window, the second asks the platform. The
    // result is true only when the window reports itself active and Qt agrees, so callers can rely
    // on focus events having a window to go to.
    QApplication::setActiveWindow(window);
    window->activateWindow();
    return QTest::qWaitForWindowActive(window) && QApplication::activeWindow() == window;
}

// A key as X11 delivers it: Delete, Escape and Enter carry their control
// characters as text.
void pressKey(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    QString text;
    switch (key) {
    case Qt::Key_Delete:
        text = QStringLiteral("\x7f");
        break;
    case Qt::Key_Escape:
        text = QStringLiteral("\x1b");
        break;
    case Qt::Key_Return:
        text = QStringLiteral("\r");
        break;
    case Qt::Key_Backspace:
        text = QStringLiteral("\b");
        break;
    // Other keys go through keyClick. In both branches the target is whatever has the focus now,
    // so a run of presses follows the focus as a Tab moves it.
    default:
        QTest::keyClick(QApplication::focusWidget(), key, modifiers);
        return;
    }
    QTest::sendKeyEvent(QTest::Click, QApplication::focusWidget(), key, text, modifiers);
}

// A mouse button event on the toolbar's own background, away from its
// commands, so that no command runs.
void mouseOnToolbar(QEvent::Type type)
{
    Form2 &toolbar = program().toolbar();
    const QPointF local(2, 2);
    // In Qt a press event lists its button among those held, while the release event no longer
    // does.
    const Qt::MouseButtons held = type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton;
    QMouseEvent event(type, local, toolbar.mapToGlobal(local), Qt::LeftButton, held, Qt::NoModifier);
    // sendEvent delivers the event before it returns. A rule set off by the press has therefore
    // run by then, including a message box that opened and was closed.
    QApplication::sendEvent(&toolbar, &event);
}

// Runs in a child process, as the user would: puts the amount in, clicks the
// toolbar's pictures in turn, and writes down every message box it closes.
// Returns 3 if the program is still running after the last click.
int clickToolbarPictures(const QString &amount, const QString &pictures)
{
    Form1 &slip = program().slipWindow();
    slip.show();
    activate(&slip);
    // The amount is typed after a real click, so the field counts as entered by the user and
    // leaving it sets off its rules.
    TextBox *box = slip.Text1(SlipField::Amount);
    QTest::mouseClick(box, Qt::LeftButton);
    typeInto(box, amount);

    MessageBoxCatcher catcher;
    // Each box becomes one line on standard output, which the parent test reads back as its list
    // of messages.
    catcher.onSeen = [](const SeenBox &message) {
        // Any other dialog must show up in the output, not pass as an empty line.
        std::printf("%s\n", qPrintable(message.isMessageBox ? message.text
                                                            : QStringLiteral("dialog ") + message.title));
        // Output to a pipe is held back in a buffer. Flushing each line keeps it from depending on
        // how the process ends later.
        std::fflush(stdout);
    };
    for (QChar picture : pictures) {
        // Each character is an index of Image2: "40" clicks picture 4, print, and then picture 0,
        // end.
        QTest::mouseClick(program().toolbar().Image2(picture.digitValue()), Qt::LeftButton);
        QTest::qWait(50);
    }
    // Reached when no click ended the program. The line and the exit code 3 let the parent tell
    // this from a normal end with code 0.
    std::printf("still running\n");
    return 3;
}

} // namespace

// These let the enums be columns of a test table. They stand at global scope because the macro
// specialises a Qt template.
Q_DECLARE_METATYPE(SlipField)
Q_DECLARE_METATYPE(PasteBy)
Q_DECLARE_METATYPE(MoveBy)

class tst_FieldRules : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void keystrokeFilter_data();
    void keystrokeFilter();
    void refusedKeyChangesAndTriggersNothing_data();
    void refusedKeyChangesAndTriggersNothing();
    void backspaceWorksEverywhere_data();
    void backspaceWorksEverywhere();
    void modifiedKeysGoThroughTheFilter_data();
    void modifiedKeysGoThroughTheFilter();
    void shortcutsStillWork_data();
    void shortcutsStillWork();
    void keysWithoutCharactersWorkEverywhere_data();
    void keysWithoutCharactersWorkEverywhere();
    void pasteKeepsWhatTheFilterPasses_data();
    void pasteKeepsWhatTheFilterPasses();

    void oneYellowFieldAfterEveryMove();
    void leavingAnyFieldTrimsAllTwelve_data();
    void leavingAnyFieldTrimsAllTwelve();
    void codeLineLabelsFollowTheirFields_data();
    void codeLineLabelsFollowTheirFields();
    void typedAmountIsFormattedAndWorded();
    void amountOnLeaving_data();
    void amountOnLeaving();
    void emptyAmountShowsTheMessage();
    void messageBoxRunsNoRuleTwice_data();
    void messageBoxRunsNoRuleTwice();
    void toolbarPressLeavesTheField_data();
    void toolbarPressLeavesTheField();
    void toolbarPressWithRefusedAmount();
    void refusedAmountTrapsNoCommand_data();
    void refusedAmountTrapsNoCommand();
    void switchingWindowsRunsNoRule();
    void clickIntoAnotherFieldOfTheInactiveWindow();

private:
    Form1 &showSlip();
    void enter(SlipField which);
};

// Qt Test calls this before each row, so each one begins with a shown, active slip window and the
// focus where the program puts it at start.
void tst_FieldRules::init()
{
    showSlip();
}

// The clipboard belongs to the application object, which outlives the program ended here. It is
// cleared separately, or one row's copied text would reach the next.
void tst_FieldRules::cleanup()
{
    endProgram();
    QGuiApplication::clipboard()->clear();
}

Form1 &tst_FieldRules::showSlip()
{
    Form1 &form = program().slipWindow();
    form.show();
    // Only a warning, because QVERIFY returns without a value and cannot stand in a function that
    // returns a reference.
    if (!activate(&form))
        qWarning("the slip window did not become active");
    return form;
}

// Clicks into a field, as the user would.
void tst_FieldRules::enter(SlipField which)
{
    QTest::mouseClick(field(which), Qt::LeftButton);
    // A failure here returns from enter() alone; it is recorded, but the calling test goes on with
    // its next line.
    QCOMPARE(focusedField(), int(which));
}

void tst_FieldRules::keystrokeFilter_data()
{
    QTest::addColumn<SlipField>("which");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("result");

    QTest::newRow("postcode: digits pass") << SlipField::PayerPostcode << "00186" << "00186";
    QTest::newRow("postcode: letter, comma, stop, blank, minus refused")
        << SlipField::PayerPostcode << "1a,2.3 4-5" << "12345";
    // The postcode takes five characters; the sixth and seventh digits are ignored and the first
    // five stay.
    QTest::newRow("postcode: five at most") << SlipField::PayerPostcode << "1234567" << "12345";
    QTest::newRow("account: letter, blank, comma, stop, minus refused")
        << SlipField::AccountNumber << "1a2 3,4.5-6" << "123456";
    // The last character refused here is a digit to Unicode, so a test such as QChar::isDigit
    // would let it in. The filter must accept just 0 to 9.
    QTest::newRow("account: accent, euro, full-width digit refused")
        << SlipField::AccountNumber << QString::fromUtf8("1è2€3１4") << "1234";
    QTest::newRow("document type: letters refused") << SlipField::DocumentType << "T4D5" << "45";
    QTest::newRow("amount: digits and comma pass") << SlipField::Amount << "4a1 8,4.6-" << "418,46";
    // The filter looks at one key at a time and does not know how many commas are already there.
    // Such an amount is refused later, when the field is left.
    QTest::newRow("amount: commas are not counted") << SlipField::Amount << "1,2,3" << "1,2,3";
    QTest::newRow("amount: accent, euro, full-width digit refused")
        << SlipField::Amount << QString::fromUtf8("1è€１,5") << "1,5";
    QTest::newRow("payer name: every key")
        << SlipField::PayerName << "Rossi, Mario 3.-" << "Rossi, Mario 3.-";
    QTest::newRow("causale: accents and euro")
        << SlipField::Causale << QString::fromUtf8("Quota è 1,00€ １") << QString::fromUtf8("Quota è 1,00€ １");
    QTest::newRow("amount in words: by hand") << SlipField::AmountInWords << "dieci/00" << "dieci/00";
    QTest::newRow("holder line: every key") << SlipField::HolderLine2 << "Via Po, 12/a" << "Via Po, 12/a";
    QTest::newRow("city: every key") << SlipField::PayerCity << "L'Aquila (AQ)" << "L'Aquila (AQ)";
}

void tst_FieldRules::keystrokeFilter()
{
    QFETCH(SlipField, which);
    QFETCH(QString, typed);
    QFETCH(QString, result);

    enter(which);
    // Removes whatever the field held from the start, so that the result comes from the typed keys
    // alone.
    field(which)->clear();
    typeInto(field(which), typed);
    QCOMPARE(field(which)->text(), result);
}

void tst_FieldRules::refusedKeyChangesAndTriggersNothing_data()
{
    QTest::addColumn<SlipField>("which");
    QTest::addColumn<QString>("key");

    QTest::newRow("letter in postcode") << SlipField::PayerPostcode << "a";
    QTest::newRow("comma in account number") << SlipField::AccountNumber << ",";
    QTest::newRow("blank in document type") << SlipField::DocumentType << " ";
    QTest::newRow("full stop in amount") << SlipField::Amount << ".";
}

// A refused key reaches the field as an Enter that inserts nothing: a
// selection stays, nothing is edited, nothing reacts to the Enter.
void tst_FieldRules::refusedKeyChangesAndTriggersNothing()
{
    QFETCH(SlipField, which);
    QFETCH(QString, key);

    enter(which);
    TextBox *box = field(which);
    // setText does not pass through the key filter, so even a digits-only field can be given a
    // comma here.
    box->setText(QStringLiteral("12,5"));
    // Ordinary typing would replace the selection, so a selection still in place shows that the
    // key inserted nothing at all.
    box->selectAll();
    // textEdited reports edits by the user, not setText. The other two signals would show that the
    // Enter sent on in place of the refused key was acted upon.
    QSignalSpy edited(box, &QLineEdit::textEdited);
    QSignalSpy returned(box, &QLineEdit::returnPressed);
    QSignalSpy finished(box, &QLineEdit::editingFinished);

    typeInto(box, key);

    QCOMPARE(box->text(), QStringLiteral("12,5"));
    QCOMPARE(box->selectedText(), QStringLiteral("12,5"));
    QCOMPARE(edited.count(), 0);
    QCOMPARE(returned.count(), 0);
    QCOMPARE(finished.count(), 0);
    QCOMPARE(focusedField(), int(which));
}

// Backspace carries a control character as its text, so a filter that looked at the character
// alone could take it for one to refuse. All fields are tried, filtered or not.
void tst_FieldRules::backspaceWorksEverywhere_data()
{
    QTest::addColumn<int>("index");
    for (int i = 0; i < SlipFieldCount; ++i)
        QTest::addRow("Text1(%d)", i) << i;
}

void tst_FieldRules::backspaceWorksEverywhere()
{
    QFETCH(int, index);
    TextBox *box = program().slipWindow().Text1(index);
    enter(SlipField(index));
    box->setText(QStringLiteral("123"));
    pressKey(Qt::Key_Backspace);
    QCOMPARE(box->text(), QStringLiteral("12"));
}

void tst_FieldRules::modifiedKeysGoThroughTheFilter_data()
{
    QTest::addColumn<SlipField>("which");
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<QString>("result");

    // Some platforms report AltGr as Ctrl and Alt together, so this pair can come with a key that
    // really types a character.
    const int ctrlAlt = int(Qt::ControlModifier | Qt::AltModifier);
    QTest::newRow("amount: Ctrl+Alt+full stop refused")
        << SlipField::Amount << int(Qt::Key_Period) << "." << ctrlAlt << "12";
    QTest::newRow("account: Super+a refused")
        << SlipField::AccountNumber << int(Qt::Key_A) << "a" << int(Qt::MetaModifier) << "12";
    QTest::newRow("document type: Ctrl+Super+x refused")
        << SlipField::DocumentType << int(Qt::Key_X) << "x" << int(Qt::ControlModifier | Qt::MetaModifier) << "12";
    QTest::newRow("postcode: Alt+b refused") << SlipField::PayerPostcode << int(Qt::Key_B) << "b"
                                             << int(Qt::AltModifier) << "12";
    QTest::newRow("amount: AltGr euro refused")
        << SlipField::Amount << int(Qt::Key_E) << QString::fromUtf8("€") << int(Qt::GroupSwitchModifier) << "12";
    QTest::newRow("account: AltGr at sign as Ctrl+Alt refused")
        << SlipField::AccountNumber << int(Qt::Key_At) << "@" << ctrlAlt << "12";
    QTest::newRow("amount: Ctrl+Shift+Alt minus refused")
        << SlipField::Amount << int(Qt::Key_Minus) << "-" << int(Qt::ControlModifier | Qt::ShiftModifier | Qt::AltModifier)
        << "12";
    // U+200D is a format character. Qt's line edits take such characters even with Ctrl held, when
    // a letter would not be typed, so the filter has to stop it itself.
    QTest::newRow("account: zero-width joiner with Ctrl refused")
        << SlipField::AccountNumber << int(Qt::Key_unknown) << QString(QChar(0x200d)) << int(Qt::ControlModifier)
        << "12";
    // The modifier by itself is no reason to refuse: the comma is allowed in an amount, so 12
    // becomes 12, here.
    QTest::newRow("amount: Super+comma passes") << SlipField::Amount << int(Qt::Key_Comma) << ","
                                                << int(Qt::MetaModifier) << "12,";
    QTest::newRow("account: Ctrl+Alt+3 passes")
        << SlipField::AccountNumber << int(Qt::Key_3) << "3" << ctrlAlt << "123";
    QTest::newRow("postcode: keypad 4 passes")
        << SlipField::PayerPostcode << int(Qt::Key_4) << "4" << int(Qt::KeypadModifier) << "124";
    // An unfiltered field shows the other side: the same key that the account number refuses is
    // typed here.
    QTest::newRow("causale: Super+a takes what the platform types")
        << SlipField::Causale << int(Qt::Key_A) << "a" << int(Qt::MetaModifier) << "12a";
}

// Every key that would type a character goes through the field's filter,
// whatever modifiers are held.
void tst_FieldRules::modifiedKeysGoThroughTheFilter()
{
    QFETCH(SlipField, which);
    QFETCH(int, key);
    QFETCH(QString, text);
    QFETCH(int, modifiers);
    QFETCH(QString, result);

    enter(which);
    TextBox *box = field(which);
    // setText leaves the cursor at the end, so a key that passes is appended: 12 and a 3 give 123.
    box->setText(QStringLiteral("12"));
    QTest::sendKeyEvent(QTest::Click, box, Qt::Key(key), text, Qt::KeyboardModifiers(modifiers));
    QCOMPARE(box->text(), result);
}

void tst_FieldRules::shortcutsStillWork_data()
{
    QTest::addColumn<SlipField>("which");
    // Four fields with a filter and, for comparison, Causale, which takes any text.
    for (SlipField which : {SlipField::AccountNumber, SlipField::Amount, SlipField::PayerPostcode,
                            SlipField::DocumentType, SlipField::Causale}) {
        QTest::addRow("Text1(%d)", int(which)) << which;
    }
}

// Shortcuts type nothing and keep working in the filtered fields, with the
// texts X11 gives their keys.
void tst_FieldRules::shortcutsStillWork()
{
    QFETCH(SlipField, which);
    enter(which);
    TextBox *box = field(which);
    box->clear();
    QClipboard *clipboard = QGuiApplication::clipboard();
    // Ctrl with a letter arrives with that letter's control character as text, for example 1 for A
    // and 3 for C. The filter must not mistake these for typed characters.
    const auto ctrl = [box](Qt::Key key, const char *text) {
        QTest::sendKeyEvent(QTest::Click, box, key, QString::fromLatin1(text), Qt::ControlModifier);
    };

    // Shows that the filter is at work before the shortcuts are tried: the typed blank is dropped
    // except in Causale.
    typeInto(box, QStringLiteral("12 34"));
    QCOMPARE(box->text(), which == SlipField::Causale ? QStringLiteral("12 34") : QStringLiteral("1234"));
    // Set directly so that each field holds two words, which the word-wise shortcuts need.
    box->setText(QStringLiteral("12 34"));
    // Deletes the word before the cursor, 34, and keeps the blank. The undo that follows must
    // bring it back.
    ctrl(Qt::Key_Backspace, "\b");
    QCOMPARE(box->text(), QStringLiteral("12 "));
    ctrl(Qt::Key_Z, "\x1a");
    QCOMPARE(box->text(), QStringLiteral("12 34"));
    ctrl(Qt::Key_A, "\x01");
    QCOMPARE(box->selectedText(), QStringLiteral("12 34"));
    ctrl(Qt::Key_C, "\x03");
    QCOMPARE(clipboard->text(), QStringLiteral("12 34"));
    // Select-all has left the cursor at the end, position 5. One word to the left is position 3,
    // in front of 34.
    pressKey(Qt::Key_Left, Qt::ControlModifier);
    QCOMPARE(box->cursorPosition(), 3);
    pressKey(Qt::Key_Home);
    pressKey(Qt::Key_Right, Qt::ShiftModifier);
    QCOMPARE(box->selectedText(), QStringLiteral("1"));
    // Cuts the selected 1, which leaves 2 34 and puts the 1 on the clipboard. Pasted at the end,
    // it makes 2 341.
    ctrl(Qt::Key_X, "\x18");
    QCOMPARE(box->text(), QStringLiteral("2 34"));
    QCOMPARE(clipboard->text(), QStringLiteral("1"));
    pressKey(Qt::Key_End);
    ctrl(Qt::Key_V, "\x16");
    QCOMPARE(box->text(), QStringLiteral("2 341"));
    clipboard->setText(QStringLiteral("5a"));
    // Shift+Insert is the second key for pasting. Of 5a the filtered fields keep the 5; the
    // postcode already holds five characters with its blank and takes nothing more.
    QTest::sendKeyEvent(QTest::Click, box, Qt::Key_Insert, QString(), Qt::ShiftModifier);
    const QString pasted = which == SlipField::Causale         ? QStringLiteral("2 3415a")
                         : which == SlipField::PayerPostcode ? QStringLiteral("2 341") // five at most
                                                             : QStringLiteral("2 3415");
    QCOMPARE(box->text(), pasted);
}

void tst_FieldRules::keysWithoutCharactersWorkEverywhere_data()
{
    // Borrows the table with one row per field, so the body has to fetch a column called index.
    backspaceWorksEverywhere_data();
}

void tst_FieldRules::keysWithoutCharactersWorkEverywhere()
{
    QFETCH(int, index);
    TextBox *box = program().slipWindow().Text1(index);
    enter(SlipField(index));
    box->setText(QStringLiteral("1234"));

    // The text goes from 1234 to 234 when Delete removes the first character. With the cursor in
    // front of the 4, Backspace removes the 3 and leaves 24; Shift+Home then selects the 2, and
    // deleting it leaves 4.
    pressKey(Qt::Key_Home);
    pressKey(Qt::Key_Delete);
    QCOMPARE(box->text(), QStringLiteral("234"));
    pressKey(Qt::Key_End);
    pressKey(Qt::Key_Left);
    pressKey(Qt::Key_Backspace);
    QCOMPARE(box->text(), QStringLiteral("24"));
    pressKey(Qt::Key_Home, Qt::ShiftModifier);
    QCOMPARE(box->selectedText(), QStringLiteral("2"));
    pressKey(Qt::Key_Delete);
    QCOMPARE(box->text(), QStringLiteral("4"));
    pressKey(Qt::Key_Right);
    typeInto(box, QStringLiteral("5"));
    QCOMPARE(box->text(), QStringLiteral("45"));
    // Both keys carry a control character as text. They must add nothing and must not move the
    // focus.
    pressKey(Qt::Key_Escape);
    pressKey(Qt::Key_Return);
    QCOMPARE(box->text(), QStringLiteral("45"));
    QCOMPARE(focusedField(), index);
}

void tst_FieldRules::pasteKeepsWhatTheFilterPasses_data()
{
    QTest::addColumn<PasteBy>("by");
    QTest::addColumn<SlipField>("which");
    QTest::addColumn<QString>("pasted");
    QTest::addColumn<QString>("result");

    // The same three cases for each way of pasting, so that a path around the filter shows up as
    // one failing group of rows.
    for (const auto &[by, name] : {std::pair{PasteBy::Shortcut, "shortcut"},
                                   std::pair{PasteBy::ContextMenu, "context menu"},
                                   std::pair{PasteBy::Drop, "drop"}}) {
        QTest::addRow("%s, account number", name) << by << SlipField::AccountNumber << "123 456-7" << "1234567";
        // The blank and the minus are taken out and the digits around them join up: 123 456-7
        // becomes 1234567, rather than the whole paste being refused.
        QTest::addRow("%s, amount", name)
            << by << SlipField::Amount << QString::fromUtf8("€ -1.234,56\t") << "1234,56";
        QTest::addRow("%s, payer name keeps everything", name)
            << by << SlipField::PayerName << "Rossi  Mario-3,5" << "Rossi  Mario-3,5";
    }
    // The filter has to come before the limit of five: the digits are 0018678, cut to 00186.
    // Cutting the raw text first would leave "00 18" and so only 0018.
    QTest::newRow("shortcut, postcode stops at five")
        << PasteBy::Shortcut << SlipField::PayerPostcode << "00 18 6 7 8" << "00186";
    QTest::newRow("drop, postcode stops at five")
        << PasteBy::Drop << SlipField::PayerPostcode << "I-00186-7" << "00186";
    QTest::newRow("shortcut, document type") << PasteBy::Shortcut << SlipField::DocumentType << "TD 451" << "451";
    QTest::newRow("shortcut, nothing that passes")
        << PasteBy::Shortcut << SlipField::AccountNumber << "abc" << "";
}

void tst_FieldRules::pasteKeepsWhatTheFilterPasses()
{
    QFETCH(PasteBy, by);
    QFETCH(SlipField, which);
    QFETCH(QString, pasted);
    QFETCH(QString, result);

    enter(which);
    TextBox *box = field(which);
    box->clear();
    QGuiApplication::clipboard()->setText(pasted);

    switch (by) {
    case PasteBy::Shortcut:
        pressKey(Qt::Key_V, Qt::ControlModifier);
        break;
    case PasteBy::ContextMenu: {
        QContextMenuEvent request(QContextMenuEvent::Mouse, box->rect().center(),
                                  box->mapToGlobal(box->rect().center()));
        // The menu is opened without waiting for a choice, so the call returns while it is still
        // up and it can be found as the active popup.
        QApplication::sendEvent(box, &request);
        auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
        QVERIFY(menu);
        // The menu names its Paste entry by the shortcut it shows.
        const QString shortcut = QKeySequence(QKeySequence::Paste).toString(QKeySequence::NativeText);
        const QList<QAction *> actions = menu->actions();
        // Entries end in a tab and their shortcut. Searching for that works whatever language the
        // menu's words are in.
        const auto paste = std::find_if(actions.begin(), actions.end(), [&](const QAction *action) {
            return action->text().endsWith(u'\t' + shortcut);
        });
        QVERIFY(paste != actions.end());
        (*paste)->trigger();
        // Triggering the action from code does not close the menu, and an open popup would catch
        // the events that follow.
        menu->close();
        break;
    }
    case PasteBy::Drop: {
        QMimeData data;
        data.setText(pasted);
        const QPoint at = box->rect().center();
        // A widget gets the drop only after it has accepted the drag entering it, so both events
        // are sent, in this order.
        QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(box, &enter);
        QVERIFY(enter.isAccepted());
        QDropEvent drop(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(box, &drop);
        break;
    }
    }
    QCOMPARE(box->text(), result);
}

void tst_FieldRules::oneYellowFieldAfterEveryMove()
{
    // The fields in the order Tab visits them, beginning with the one that has the focus at start.
    // The first check is retried because the yellow mark can come a little after the window is
    // activated.
    const QList<int> tabOrder = tabRound();
    QTRY_COMPARE(yellowFields(), QList<int>{9});
    // A valid amount, so that passing through the field on the way opens no message box, which
    // would wait for an answer here.
    field(SlipField::Amount)->setText(QStringLiteral("1,00"));

    // Starts at 1 because the first field already has the focus. The way back starts at the last
    // but one, since the last is where this loop ends.
    for (qsizetype i = 1; i < tabOrder.size(); ++i) {
        pressKey(Qt::Key_Tab);
        QCOMPARE(focusedField(), tabOrder[i]);
        QCOMPARE(yellowFields(), QList<int>{tabOrder[i]});
    }
    for (qsizetype i = tabOrder.size() - 2; i >= 0; --i) {
        pressKey(Qt::Key_Backtab, Qt::ShiftModifier);
        QCOMPARE(yellowFields(), QList<int>{tabOrder[i]});
    }
    // Clicks in no particular order, so that a field is also reached from one that is not its
    // neighbour in the Tab order.
    for (int i : {0, 11, 4, 3, 5, 10, 9, 2}) {
        enter(SlipField(i));
        QCOMPARE(yellowFields(), QList<int>{i});
    }
}

void tst_FieldRules::leavingAnyFieldTrimsAllTwelve_data()
{
    QTest::addColumn<SlipField>("left");
    QTest::newRow("account number") << SlipField::AccountNumber;
    QTest::newRow("amount") << SlipField::Amount;
    QTest::newRow("causale") << SlipField::Causale;
    QTest::newRow("payer city") << SlipField::PayerCity;
}

void tst_FieldRules::leavingAnyFieldTrimsAllTwelve()
{
    QFETCH(SlipField, left);
    enter(left);
    // Five characters, so the text just fits the postcode too. The inner blank must survive; only
    // those at the ends go.
    for (int i = 0; i < SlipFieldCount; ++i)
        program().slipWindow().Text1(i)->setText(QStringLiteral(" 1 2 "));
    field(SlipField::Amount)->setText(QStringLiteral("  7,5 "));

    pressKey(Qt::Key_Tab);

    // Leaving any field trims the amount, but only leaving the amount itself formats it: "  7,5 "
    // becomes 7,5 in one case and 7,50 in the other. The words are left out of the loop below in
    // that second case because they are rewritten from the amount.
    const bool amountLeft = left == SlipField::Amount;
    for (int i = 0; i < SlipFieldCount; ++i) {
        if (i != int(SlipField::Amount) && !(amountLeft && i == int(SlipField::AmountInWords)))
            QCOMPARE(program().slipWindow().Text1(i)->text(), QStringLiteral("1 2"));
    }
    QCOMPARE(field(SlipField::Amount)->text(), amountLeft ? QStringLiteral("7,50") : QStringLiteral("7,5"));
    if (amountLeft)
        QCOMPARE(field(SlipField::AmountInWords)->text(), QStringLiteral("sette/50"));
}

void tst_FieldRules::codeLineLabelsFollowTheirFields_data()
{
    QTest::addColumn<SlipField>("which");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("label");
    QTest::addColumn<QString>("group");

    QTest::newRow("account number 123") << SlipField::AccountNumber << "123" << "Label14" << "00000123<";
    // Leaving an empty field still fills its label, so an empty label means that the field has not
    // been left yet.
    QTest::newRow("empty account number") << SlipField::AccountNumber << "" << "Label14" << "00000000<";
    QTest::newRow("nine-digit account number")
        << SlipField::AccountNumber << "123456789" << "Label14" << "123456789<";
    QTest::newRow("document type 123") << SlipField::DocumentType << "123" << "Label12" << "123>";
    QTest::newRow("empty document type") << SlipField::DocumentType << "" << "Label12" << ">";
    QTest::newRow("amount 418,5") << SlipField::Amount << "418,5" << "Label15" << "00000418+50>";
}

// Each label stays empty until its own field is left, then shows its group.
void tst_FieldRules::codeLineLabelsFollowTheirFields()
{
    QFETCH(SlipField, which);
    QFETCH(QString, typed);
    QFETCH(QString, label);
    QFETCH(QString, group);
    const QByteArray labelName = label.toLatin1();

    QCOMPARE(caption(labelName), QString());
    enter(which);
    // Any starting text is removed, so the row with nothing typed really leaves an empty field.
    field(which)->clear();
    typeInto(field(which), typed);
    // Typing alone must not touch the label; the click into another field just below is what does.
    QCOMPARE(caption(labelName), QString());
    enter(SlipField::Causale);
    QCOMPARE(caption(labelName), group);
}

void tst_FieldRules::typedAmountIsFormattedAndWorded()
{
    // From the field that has the focus at start to the amount, and after typing on to the
    // document type, without using the mouse at all.
    pressKey(Qt::Key_Tab);
    typeInto(field(SlipField::Amount), QStringLiteral("418,46"));
    pressKey(Qt::Key_Tab);

    QCOMPARE(field(SlipField::Amount)->text(), QStringLiteral("418,46"));
    QCOMPARE(caption("Label15"), QStringLiteral("00000418+46>"));
    QCOMPARE(field(SlipField::AmountInWords)->text(), QStringLiteral("quattrocentodiciotto/46"));
    QCOMPARE(focusedField(), int(SlipField::DocumentType));
}

void tst_FieldRules::amountOnLeaving_data()
{
    QTest::addColumn<QString>("amount");
    QTest::addColumn<bool>("accepted");
    QTest::addColumn<QString>("formatted");
    QTest::addColumn<QString>("group");
    QTest::addColumn<QString>("words");

    const auto accept = [](const char *name, const QString &amount, const char *formatted, const char *group,
                           const char *words) {
        // Nothing in the text tells a refused amount from an accepted one, so the second column
        // says which it is; the body derives the expected number of messages from it.
        QTest::newRow(name) << amount << true << formatted << group << words;
    };
    accept("two decimals stay", "418,46", "418,46", "00000418+46>", "quattrocentodiciotto/46");
    accept("one decimal padded", "418,5", "418,50", "00000418+50>", "quattrocentodiciotto/50");
    accept("no decimals", "21,", "21,00", "00000021+00>", "ventuno/00");
    // Zero has no word: the part before the slash is empty, giving /50.
    accept("no integer digit", ",5", "0,50", "00000000+50>", "/50");
    accept("leading zeros dropped", "0012,5", "12,50", "00000012+50>", "dodici/50");
    accept("rounded down to zero", "0,004", "0,00", "00000000+00>", "/00");
    accept("halfway rounds up", "2,675", "2,68", "00000002+68>", "due/68");
    accept("comma alone", ",", "0,00", "00000000+00>", "/00");
    // acceptedAmount itself refuses blanks around the number. This row passes because leaving the
    // field trims the text first.
    accept("blanks trimmed first", "  7,05 ", "7,05", "00000007+05>", "sette/05");
    accept("nine ones", "111111111,5", "111111111,50", "111111111+50>",
           "centoundicimilionicentoundicimilacentoundici/50");
    accept("a million and a half", "1500000,00", "1500000,00", "01500000+00>", "unmilionecinquecentomila/00");
    // Too many digits for the words is not a refusal: the amount is formatted, the group keeps all
    // thirteen digits, no message appears and the words are emptied.
    accept("thirteen digits: group whole, no words", "1000000000000,5", "1000000000000,50",
           "1000000000000+50>", "");

    const auto refuse = [](const char *name, const QString &amount) {
        // A refused amount leaves its own field empty, while the group and the words are still
        // those of 418,46, accepted just before.
        QTest::newRow(name) << amount << false << "" << "00000418+46>" << "quattrocentodiciotto/46";
    };
    refuse("empty", "");
    refuse("blanks only", "   ");
    refuse("whole number", "418");
    refuse("two commas", "1,2,3");
    refuse("inner blank", "1 2,5");
    refuse("minus sign", "-3,5");
    refuse("letter", "12a,5");
    refuse("full stop", "1.234,5");
}

// 418,46 is accepted first, so that a refused amount shows that the code
// line and the words keep the last accepted one.
void tst_FieldRules::amountOnLeaving()
{
    QFETCH(QString, amount);
    QFETCH(bool, accepted);
    QFETCH(QString, formatted);
    QFETCH(QString, group);
    QFETCH(QString, words);

    enter(SlipField::Amount);
    field(SlipField::Amount)->setText(QStringLiteral("418,46"));
    pressKey(Qt::Key_Tab);
    QCOMPARE(caption("Label15"), QStringLiteral("00000418+46>"));
    // Goes back from the document type, so that the field is entered by the user again and the
    // second leave counts.
    pressKey(Qt::Key_Backtab, Qt::ShiftModifier);
    QCOMPARE(focusedField(), int(SlipField::Amount));

    // Created after the first leave, so it sees just the box, if any, that belongs to the amount
    // under test.
    MessageBoxCatcher closer;
    field(SlipField::Amount)->setText(amount);
    pressKey(Qt::Key_Tab);

    QCOMPARE(closer.seen.size(), accepted ? 0 : 1);
    QCOMPARE(field(SlipField::Amount)->text(), formatted);
    QCOMPARE(caption("Label15"), group);
    QCOMPARE(field(SlipField::AmountInWords)->text(), words);
}

// From the account number, which has the focus at start, through the
// untouched amount and on.
void tst_FieldRules::emptyAmountShowsTheMessage()
{
    MessageBoxCatcher closer;
    pressKey(Qt::Key_Tab);
    // Entering the amount checks nothing; it is the second Tab, which leaves it empty, that brings
    // the message.
    QCOMPARE(closer.seen.size(), 0);
    pressKey(Qt::Key_Tab);

    QCOMPARE(closer.seen.size(), 1);
    const SeenBox &box = closer.seen.front();
    QCOMPARE(box.text, QStringLiteral("Formato IMPORTO non valido!!!"));
    QCOMPARE(box.icon, QMessageBox::Critical);
    // The expected title is the name of this test program.
    QCOMPARE(box.title, QStringLiteral("tst_field_rules"));
    QCOMPARE(box.buttonCount, 1);
    QVERIFY(box.hasOk());

    QCOMPARE(field(SlipField::Amount)->text(), QString());
    // No amount has been accepted yet, so there is no earlier group or wording to keep and both
    // stay empty.
    QCOMPARE(caption("Label15"), QString());
    QCOMPARE(field(SlipField::AmountInWords)->text(), QString());
    // Closing the box gives the focus back through events, so the field the Tab was heading for
    // may get it slightly later.
    QTRY_COMPARE(focusedField(), int(SlipField::DocumentType));
    QTRY_COMPARE(yellowFields(), QList<int>{int(SlipField::DocumentType)});
}

void tst_FieldRules::messageBoxRunsNoRuleTwice_data()
{
    QTest::addColumn<MoveBy>("move");
    QTest::addColumn<SlipField>("target");

    QTest::newRow("Tab") << MoveBy::Tab << SlipField::DocumentType;
    QTest::newRow("Shift+Tab") << MoveBy::Backtab << SlipField::AccountNumber;
    QTest::newRow("click") << MoveBy::Click << SlipField::PayerName;
}

// The box that leaving the amount opens takes the focus from the field the
// user moved to, and gives it back: the rules of that field must not run for
// it, the message must show once, and the field must go on as usual.
void tst_FieldRules::messageBoxRunsNoRuleTwice()
{
    QFETCH(MoveBy, move);
    QFETCH(SlipField, target);

    // The click into the amount leaves the account number, so its label shows this 5. That gives a
    // known state to compare with.
    field(SlipField::AccountNumber)->setText(QStringLiteral("5"));
    enter(SlipField::Amount);
    QCOMPARE(caption("Label14"), QStringLiteral("00000005<"));
    // Changed behind the rules' back: only leaving these fields shows them.
    field(SlipField::AccountNumber)->setText(QStringLiteral("6"));
    field(SlipField::DocumentType)->setText(QStringLiteral("77"));
    // With no comma this amount is refused, so the move below opens the box.
    field(SlipField::Amount)->setText(QStringLiteral("418"));

    MessageBoxCatcher closer;
    switch (move) {
    case MoveBy::Tab:
        pressKey(Qt::Key_Tab);
        break;
    case MoveBy::Backtab:
        pressKey(Qt::Key_Backtab, Qt::ShiftModifier);
        break;
    case MoveBy::Click:
        QTest::mouseClick(field(target), Qt::LeftButton);
        break;
    }
    // Lets the focus changes that follow the closing of the box arrive, so that a second message
    // or a rule run too often would be seen.
    QTest::qWait(100);

    QCOMPARE(closer.seen.size(), 1);
    QCOMPARE(field(SlipField::Amount)->text(), QString());
    QCOMPARE(focusedField(), int(target));
    QCOMPARE(yellowFields(), QList<int>{int(target)});
    // Still the 5, though the field now holds 6: for Shift+Tab the account number is the target,
    // and losing the focus to the box must not count as leaving it.
    QCOMPARE(caption("Label14"), QStringLiteral("00000005<"));
    // The field holds 77, but the document type has not been left, so its label is still empty.
    QCOMPARE(caption("Label12"), QString());

    // The field the user moved to is left as usual afterwards.
    pressKey(Qt::Key_Tab);
    QTest::qWait(50);
    QCOMPARE(closer.seen.size(), 1);
    QCOMPARE(yellowFields(), QList<int>{focusedField()});
    // The real leave now runs the rule once, and the values set earlier appear: 77> for the
    // document type and 00000006< for the account number.
    if (target == SlipField::DocumentType)
        QCOMPARE(caption("Label12"), QStringLiteral("77>"));
    if (target == SlipField::AccountNumber)
        QCOMPARE(caption("Label14"), QStringLiteral("00000006<"));
}

void tst_FieldRules::toolbarPressLeavesTheField_data()
{
    // A window manager may or may not make the toolbar active when it is clicked. The amount must
    // come out the same in both cases.
    QTest::addColumn<bool>("toolbarActivates");
    QTest::newRow("toolbar stays inactive") << false;
    QTest::newRow("toolbar becomes active") << true;
}

// The click's command runs on release: by then the amount must be formatted
// and worded, as for a Tab.
void tst_FieldRules::toolbarPressLeavesTheField()
{
    QFETCH(bool, toolbarActivates);
    Form2 &toolbar = program().toolbar();
    QVERIFY(toolbar.isVisible());

    enter(SlipField::Amount);
    typeInto(field(SlipField::Amount), QStringLiteral("418,5"));
    MessageBoxCatcher closer;
    PressCounter reached(&toolbar);
    // Just the press, without its release, so the checks below show that the rules have run before
    // the click's command can.
    mouseOnToolbar(QEvent::MouseButtonPress);
    QCOMPARE(reached.presses, 1);

    QCOMPARE(field(SlipField::Amount)->text(), QStringLiteral("418,50"));
    QCOMPARE(caption("Label15"), QStringLiteral("00000418+50>"));
    QCOMPARE(field(SlipField::AmountInWords)->text(), QStringLiteral("quattrocentodiciotto/50"));

    // Activates the toolbar between press and release, and the slip window again afterwards, as a
    // click does on a desktop that activates what is clicked.
    if (toolbarActivates)
        QVERIFY(activate(&toolbar));
    mouseOnToolbar(QEvent::MouseButtonRelease);
    if (toolbarActivates)
        QVERIFY(activate(&program().slipWindow()));

    // The focus is handed back to the field, which the user has not entered
    // again: it stays white until the user goes on in it.
    QTRY_COMPARE(focusedField(), int(SlipField::Amount));
    // Gives a late focus event the chance to turn the field yellow by mistake before this is
    // checked.
    QTest::qWait(20);
    QCOMPARE(yellowFields(), QList<int>{});
    QCOMPARE(closer.seen.size(), 0);

    // Back in the field, its rules apply again when it is left.
    pressKey(Qt::Key_End);
    QCOMPARE(yellowFields(), QList<int>{int(SlipField::Amount)});
    // Typed at the end, the 9 makes 418,509, which is rounded to 418,51 on leaving. A changed
    // value proves that the rule ran a second time.
    typeInto(field(SlipField::Amount), QStringLiteral("9"));
    pressKey(Qt::Key_Tab);
    QCOMPARE(field(SlipField::Amount)->text(), QStringLiteral("418,51"));
    QCOMPARE(caption("Label15"), QStringLiteral("00000418+51>"));
    QCOMPARE(yellowFields(), QList<int>{int(SlipField::DocumentType)});
}

void tst_FieldRules::toolbarPressWithRefusedAmount()
{
    enter(SlipField::Amount);
    typeInto(field(SlipField::Amount), QStringLiteral("418"));

    MessageBoxCatcher closer;
    PressCounter reached(&program().toolbar());
    // The press opens the message and returns once the catcher has closed it. The press itself is
    // not passed on to the toolbar.
    mouseOnToolbar(QEvent::MouseButtonPress);
    mouseOnToolbar(QEvent::MouseButtonRelease);
    QTest::qWait(100);

    QCOMPARE(closer.seen.size(), 1);
    // The user saw the message instead of the click's command.
    QCOMPARE(reached.presses, 0);
    // This time no amount was accepted before, so nothing remains in the label.
    QCOMPARE(field(SlipField::Amount)->text(), QString());
    QCOMPARE(caption("Label15"), QString());
    // The focus handed back after the message does not enter the field.
    QTRY_COMPARE(focusedField(), int(SlipField::Amount));
    QCOMPARE(yellowFields(), QList<int>{});

    // So the next presses go through, with no second message.
    for (int press = 1; press <= 2; ++press) {
        // The field counts as already left, so both presses reach the toolbar and the number of
        // boxes stays at one, although the amount is still empty.
        mouseOnToolbar(QEvent::MouseButtonPress);
        mouseOnToolbar(QEvent::MouseButtonRelease);
        QTest::qWait(50);
        QCOMPARE(reached.presses, press);
        QCOMPARE(closer.seen.size(), 1);
    }

    // Moving on with Tab does not leave the field a second time either.
    pressKey(Qt::Key_Tab);
    QTest::qWait(50);
    QCOMPARE(closer.seen.size(), 1);
    QCOMPARE(focusedField(), int(SlipField::DocumentType));
    QCOMPARE(yellowFields(), QList<int>{int(SlipField::DocumentType)});

    // Once the user has been in the field again, leaving it checks it again.
    pressKey(Qt::Key_Backtab, Qt::ShiftModifier);
    typeInto(field(SlipField::Amount), QStringLiteral("5"));
    // 5 has no comma and is refused, so this press is swallowed like the first one: a second box
    // appears and the count of presses stays at 2.
    mouseOnToolbar(QEvent::MouseButtonPress);
    mouseOnToolbar(QEvent::MouseButtonRelease);
    QTest::qWait(50);
    QCOMPARE(closer.seen.size(), 2);
    QCOMPARE(reached.presses, 2);

    // Typing into the field it rests in enters it again too.
    typeInto(field(SlipField::Amount), QStringLiteral("7"));
    QCOMPARE(yellowFields(), QList<int>{int(SlipField::Amount)});
    mouseOnToolbar(QEvent::MouseButtonPress);
    mouseOnToolbar(QEvent::MouseButtonRelease);
    QTest::qWait(50);
    QCOMPARE(closer.seen.size(), 3);
}

void tst_FieldRules::refusedAmountTrapsNoCommand_data()
{
    QTest::addColumn<QString>("amount");
    QTest::addColumn<QString>("pictures"); // Image2 indexes, clicked in turn
    QTest::addColumn<QStringList>("messages");
    QTest::addColumn<int>("exitCode");

    const QString refused = QStringLiteral("Formato IMPORTO non valido!!!");
    const QString notPrinted =
        QString::fromUtf8("Il bollettino non è stato stampato: il servizio di stampa non è raggiungibile.");
    const QString running = QStringLiteral("still running");
    // Both are refused, one for being empty and one for having no comma, and must behave alike.
    for (const char *amount : {"", "418"}) {
        const QString typed = QString::fromLatin1(amount);
        const char *name = *amount ? "418" : "empty";
        // The first click on print gives way to the amount's message; the second goes through and
        // fails for want of a print service. Nothing ends the program, so the child adds its last
        // line and returns 3.
        QTest::addRow("%s amount, print twice", name)
            << typed << "44" << QStringList{refused, notPrinted, running} << 3;
        QTest::addRow("%s amount, print three times", name)
            << typed << "444" << QStringList{refused, notPrinted, notPrinted, running} << 3;
        // End alone shows no message, even though the amount is not valid, and the program's own
        // exit code 0 comes back.
        QTest::addRow("%s amount, end", name) << typed << "0" << QStringList{} << 0;
        QTest::addRow("%s amount, print then end", name) << typed << "40" << QStringList{refused} << 0;
        QTest::addRow("%s amount, print twice then end", name)
            << typed << "440" << QStringList{refused, notPrinted} << 0;
    }
}

// A refused amount gives its message once per leave: the program handing the
// focus back to the field, after the message or a command, is not the user
// going into it again. End checks nothing and ends at once.
void tst_FieldRules::refusedAmountTrapsNoCommand()
{
    QFETCH(QString, amount);
    QFETCH(QString, pictures);
    QFETCH(QStringList, messages);
    QFETCH(int, exitCode);

    // End finishes the whole process it runs in, which would take the test run with it. The clicks
    // are therefore played in a child.
    QProcess child;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // No spooler there: printing fails at once, with its own message.
    environment.insert(QStringLiteral("CUPS_SERVER"), QStringLiteral("/nonexistent/cups.sock"));
    child.setProcessEnvironment(environment);
    // Starts this same executable again; the marker and the two values make up the four arguments
    // main looks for.
    child.start(QCoreApplication::applicationFilePath(),
                {QString::fromLatin1(pressesArgument), amount, pictures});
    QVERIFY(child.waitForFinished(20000));
    QCOMPARE(child.exitStatus(), QProcess::NormalExit);
    const QString output = QString::fromLocal8Bit(child.readAllStandardOutput());
    // Compares all the lines at once, so a message that is missing, repeated or out of order
    // fails, and so does an unexpected dialog.
    QCOMPARE(output.split(u'\n', Qt::SkipEmptyParts), messages);
    QCOMPARE(child.exitCode(), exitCode);
}

// Another application taking the focus leaves no field: nothing is checked
// or formatted, and coming back finds the field as it was.
void tst_FieldRules::switchingWindowsRunsNoRule()
{
    enter(SlipField::Amount);
    typeInto(field(SlipField::Amount), QStringLiteral("418,5"));

    // A second window of this process stands in for the other application: the slip window loses
    // its active state in the same way.
    QWidget other;
    other.show();
    MessageBoxCatcher closer;
    QVERIFY(activate(&other));
    QCOMPARE(field(SlipField::Amount)->text(), QStringLiteral("418,5"));
    QCOMPARE(caption("Label15"), QString());

    QVERIFY(activate(&program().slipWindow()));
    QTRY_COMPARE(focusedField(), int(SlipField::Amount));
    // The field keeps its yellow mark through the switch, and its text is still 418,5, not
    // formatted.
    QCOMPARE(yellowFields(), QList<int>{int(SlipField::Amount)});
    QCOMPARE(field(SlipField::Amount)->text(), QStringLiteral("418,5"));

    // An empty amount shows no message on a window switch either.
    field(SlipField::Amount)->clear();
    QVERIFY(activate(&other));
    QVERIFY(activate(&program().slipWindow()));
    QTRY_COMPARE(focusedField(), int(SlipField::Amount));
    QTest::qWait(50);
    QCOMPARE(closer.seen.size(), 0);

    // The closing proof: the same empty amount does give its message on a real leave, so the
    // silence before came from the window switch and not from rules that had stopped working.
    pressKey(Qt::Key_Tab);
    QCOMPARE(closer.seen.size(), 1);
}

// With another application active, a click into another field of the slip
// window moves the focus there before the window is active again: the field
// left is still left, once, and only the new one is yellow.
void tst_FieldRules::clickIntoAnotherFieldOfTheInactiveWindow()
{
    enter(SlipField::Amount);
    typeInto(field(SlipField::Amount), QStringLiteral("418,5"));

    QWidget other;
    other.show();
    QVERIFY(activate(&other));
    // The slip window is not active yet, so the amount is expected to stay unformatted right after
    // the click.
    QTest::mouseClick(field(SlipField::PayerName), Qt::LeftButton);
    QCOMPARE(field(SlipField::Amount)->text(), QStringLiteral("418,5"));

    // Activation is the moment when the pending leave is carried out: the amount becomes 418,50
    // and its label is filled.
    QVERIFY(activate(&program().slipWindow()));
    QTRY_COMPARE(focusedField(), int(SlipField::PayerName));
    QCOMPARE(field(SlipField::Amount)->text(), QStringLiteral("418,50"));
    QCOMPARE(caption("Label15"), QStringLiteral("00000418+50>"));
    QCOMPARE(yellowFields(), QList<int>{int(SlipField::PayerName)});
}

int main(int argc, char *argv[])
{
    // A main of its own instead of Qt Test's macro, because the child mode needs the same
    // application object but must not run any tests.
    QApplication app(argc, argv);
    // Qt Test would not know this argument, so it is looked for first. The amount can be an empty
    // string and still counts as an argument.
    if (argc == 4 && qstrcmp(argv[1], pressesArgument) == 0)
        return clickToolbarPictures(QString::fromLocal8Bit(argv[2]), QString::fromLatin1(argv[3]));
    tst_FieldRules test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}
#include "tst_field_rules.moc"
