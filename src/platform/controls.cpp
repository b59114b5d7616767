/*
 * Implements the text box, label, picture and line shapes that the windows are built from. TextBox
 * overrides the handlers through which text can arrive (keys, paste, menu, drop, middle click,
 * input method) and sends that text through one optional filter before QLineEdit stores it.
 * Without a filter these paths fall back to QLineEdit's own behaviour. Label fits either its box
 * to the caption or the caption to its box, and Image turns a press and release into a click. The
 * two shapes only paint and let the mouse through.
 */
#include "controls.h"

#include "key_codes.h"

#include <QClipboard>
#include <QContextMenuEvent>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMimeData>
#include <QPainter>

#include <algorithm>
#include <limits>

namespace {

// Whether QLineEdit would insert the key's text, by its own rule: a
// formatting character always; otherwise a printable one, unless Ctrl or
// Ctrl+Shift alone make the key a shortcut.
bool typesText(const QKeyEvent *event)
{
    const QString text = event->text();
    if (text.isEmpty())
        return false;
    const QChar c = text.front();
    if (c.category() == QChar::Other_Format)
        return true;
    const Qt::KeyboardModifiers held = event->modifiers();
    // The comparison is exact, so Ctrl+Alt, which some platforms report for AltGr, still types its
    // character.
    if (held == Qt::ControlModifier || held == (Qt::ControlModifier | Qt::ShiftModifier))
        return false;
    // A high surrogate is not printable by itself but begins a character that is, so it counts as
    // typing.
    return c.isPrint() || c.category() == QChar::Other_PrivateUse || c.isHighSurrogate();
}

} // namespace

TextBox::TextBox(QWidget *parent)
    : QLineEdit(parent)
{
    // QLineEdit's default limit of 32767 characters would cut long texts.
    setMaxLength(std::numeric_limits<int>::max());
}

void TextBox::setKeyPressFilter(KeyPressFilter filter)
{
    m_filter = std::move(filter);
}

// Keeps the characters the filter returns unchanged and drops the others, even those it would
// replace. With a filter that turns 46 (full stop) into 44 (comma), typing a full stop inserts a
// comma, but pasting 1.5 gives 15. A filter must be set: calling an empty std::function throws, so
// callers test m_filter first.
QString TextBox::filtered(const QString &text) const
{
    QString kept;
    kept.reserve(text.size());
    for (QChar c : text) {
        const int code = c.unicode();
        if (code != KeyCode::Backspace && m_filter(code) == code && c.isPrint())
            kept += c;
    }
    return kept;
}

void TextBox::pasteFiltered(const QString &text)
{
    const QString kept = filtered(text);
    // insert() also deletes the selection, so an empty result still has work to do when text is
    // selected; otherwise nothing is touched.
    if (!kept.isEmpty() || hasSelectedText())
        insert(kept);
}

void TextBox::keyPressEvent(QKeyEvent *event)
{
    if (!m_filter || isReadOnly()) {
        QLineEdit::keyPressEvent(event);
        return;
    }
    // Caught before the shortcut test below, which would hand the key to QLineEdit and its
    // unfiltered paste.
    if (event->matches(QKeySequence::Paste)) {
        pasteFiltered(QGuiApplication::clipboard()->text());
        return;
    }
    // Keys that type no character and shortcuts work as usual; X11 gives the
    // Delete key the text DEL, but it types nothing either. Every key that
    // types something goes through the filter, whatever modifiers are held.
    const QString text = event->text();
    if (event->key() == Qt::Key_Delete || !typesText(event)) {
        QLineEdit::keyPressEvent(event);
        return;
    }
    // One key event can carry several characters, which are then filtered one by one like pasted
    // text.
    if (text.size() > 1) {
        pasteFiltered(text);
        return;
    }
    const int code = text.front().unicode();
    const int received = m_filter(code);
    if (received == code) {
        QLineEdit::keyPressEvent(event);
    } else if (received != KeyCode::Enter) {
        // The event still carries the original character, so the replacement is inserted directly
        // instead of passing the event on.
        insert(QString(QChar(received)));
    }
    // A key turned into Enter inserts nothing; nothing listens for Enter.
}

// Our own menu in place of the standard one: its texts are Italian, and its
// Paste goes through the same filter as the keys.
void TextBox::contextMenuEvent(QContextMenuEvent *event)
{
    auto *menu = new QMenu(this);
    // popup() returns at once, so the menu has to outlive this function and deletes itself when it
    // closes.
    menu->setAttribute(Qt::WA_DeleteOnClose);
    const auto add = [menu](const QString &text, QKeySequence::StandardKey key, bool enabled, auto slot) {
        const QString shortcut = QKeySequence(key).toString(QKeySequence::NativeText);
        // The part after the tab is only shown in the shortcut column. A key without a standard
        // shortcut, such as UnknownKey, gives an empty string and no tab.
        QAction *action = menu->addAction(shortcut.isEmpty() ? text : text + u'\t' + shortcut);
        action->setEnabled(enabled);
        QObject::connect(action, &QAction::triggered, menu->parentWidget(), slot);
    };
    const bool editable = !isReadOnly();
    const bool selection = hasSelectedText();
    add(tr("&Annulla"), QKeySequence::Undo, editable && isUndoAvailable(), [this] { undo(); });
    add(tr("&Ripeti"), QKeySequence::Redo, editable && isRedoAvailable(), [this] { redo(); });
    menu->addSeparator();
    add(tr("&Taglia"), QKeySequence::Cut, editable && selection, [this] { cut(); });
    add(tr("&Copia"), QKeySequence::Copy, selection, [this] { copy(); });
    add(tr("&Incolla"), QKeySequence::Paste,
        editable && !QGuiApplication::clipboard()->text().isEmpty(), [this] {
            // The clipboard is read again at the click, as it may have changed since the menu
            // opened.
            if (m_filter)
                pasteFiltered(QGuiApplication::clipboard()->text());
            else
                paste();
        });
    add(tr("&Elimina"), QKeySequence::UnknownKey, editable && selection, [this] { del(); });
    menu->addSeparator();
    add(tr("Seleziona &tutto"), QKeySequence::SelectAll,
        !text().isEmpty() && selectedText() != text(), [this] { selectAll(); });
    menu->popup(event->globalPos());
}

void TextBox::dropEvent(QDropEvent *event)
{
    if (!m_filter || !event->mimeData()->hasText()) {
        QLineEdit::dropEvent(event);
        return;
    }
    // QLineEdit reads the text from the event's data, so it gets a second event with filtered
    // data. Both live on the stack, which is enough because the base handler finishes before they
    // go.
    QMimeData kept;
    kept.setText(filtered(event->mimeData()->text()));
    QDropEvent copy(event->position(), event->possibleActions(), &kept, event->buttons(),
                    event->modifiers(), event->type());
    copy.setDropAction(event->dropAction());
    QLineEdit::dropEvent(&copy);
    // The outcome goes back to the real event, from which the drag's source learns whether the
    // text was taken and how.
    event->setDropAction(copy.dropAction());
    event->setAccepted(copy.isAccepted());
}

void TextBox::mouseReleaseEvent(QMouseEvent *event)
{
    QClipboard *clipboard = QGuiApplication::clipboard();
    if (m_filter && event->button() == Qt::MiddleButton && clipboard->supportsSelection()
        && !isReadOnly()) {
        // Middle click inserts the primary selection where the mouse points; without this,
        // insert() would replace the text selected in the box.
        deselect();
        setCursorPosition(cursorPositionAt(event->position().toPoint()));
        pasteFiltered(clipboard->text(QClipboard::Selection));
        return;
    }
    QLineEdit::mouseReleaseEvent(event);
}

void TextBox::inputMethodEvent(QInputMethodEvent *event)
{
    if (!m_filter || event->commitString().isEmpty()) {
        QLineEdit::inputMethodEvent(event);
        return;
    }
    // Text still being composed passes unfiltered; only the committed part is checked, with its
    // replacement range kept.
    QInputMethodEvent copy(event->preeditString(), event->attributes());
    copy.setCommitString(filtered(event->commitString()), event->replacementStart(),
                         event->replacementLength());
    QLineEdit::inputMethodEvent(&copy);
}

Label::Label(QWidget *parent)
    : QLabel(parent)
{
    setTextFormat(Qt::PlainText);
}

void Label::setAutoSize(bool autoSize)
{
    m_autoSize = autoSize;
    // Setting the same caption again applies the new sizing mode to it.
    setCaption(text());
}

void Label::setCaption(const QString &caption)
{
    setText(caption);
    QFont captionFont = font();
    // Measured from the normal width each time, or the narrowing for an earlier caption would
    // distort this one.
    captionFont.setStretch(QFont::Unstretched);
    // A fixed-size, one-line caption drawn wider here than in the design would
    // lose its end; narrow the font just enough to keep all of it in the box.
    const qreal natural = QFontMetricsF(captionFont).horizontalAdvance(caption);
    // A caption 120 pixels wide in a box of 90 gets a stretch of 75. The floor is 50, so one more
    // than about twice the box's width still loses its end.
    if (!m_autoSize && !wordWrap() && natural > width() && width() > 0)
        captionFont.setStretch(std::max(50, int(100.0 * width() / natural)));
    // The font is set before adjustSize(), which measures with it.
    setFont(captionFont);
    if (m_autoSize)
        adjustSize();
}

Image::Image(QWidget *parent)
    : QLabel(parent)
{
    setScaledContents(true);
}

void Image::setPicture(const QImage &picture)
{
    m_picture = picture;
    setPixmap(QPixmap::fromImage(picture));
}

void Image::mousePressEvent(QMouseEvent *event)
{
    m_pressed = event->button() == Qt::LeftButton;
    // The base class ignores a press on a plain picture, so accept() has to follow this call to
    // have effect.
    QLabel::mousePressEvent(event);
    // Kept here: the press is this picture's, not its window's.
    if (m_pressed)
        event->accept();
}

void Image::mouseReleaseEvent(QMouseEvent *event)
{
    // A click needs the left button both pressed and released on the picture; dragging off it
    // before the release cancels.
    const bool click =
        m_pressed && event->button() == Qt::LeftButton && rect().contains(event->position().toPoint());
    m_pressed = false;
    QLabel::mouseReleaseEvent(event);
    if (click)
        emit clicked();
}

RectShape::RectShape(QWidget *parent, const QColor &color, int width, Qt::PenStyle style)
    : QWidget(parent)
    , m_color(color)
    , m_width(width)
    , m_style(style)
{
    // The widget covers the whole rectangle, inside included, and would otherwise take clicks
    // meant for the controls beneath.
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void RectShape::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    QPen pen(m_color, m_width, m_style);
    pen.setJoinStyle(Qt::MiterJoin);
    painter.setPen(pen);
    // A pen is centred on its path, so half its width would fall outside. With width 3 the path
    // lies 1.5 in and the border covers 0 to 3.
    const qreal inset = m_width / 2.0;
    painter.drawRect(QRectF(rect()).adjusted(inset, inset, -inset, -inset));
}

LineShape::LineShape(QWidget *parent, QLine line, const QColor &color, int width, Qt::PenStyle style)
    : QWidget(parent)
    , m_line(line)
    , m_color(color)
    , m_width(width)
    , m_style(style)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
    const int half = width / 2;
    // The box is widened to hold the pen's thickness. A line from (10, 20) to (110, 20) of width 3
    // has half = 1, so the widget starts at (9, 19).
    setGeometry(QRect(line.p1(), line.p2()).normalized().adjusted(-half, -half, width - half, width - half));
}

void LineShape::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setPen(QPen(m_color, m_width, m_style, Qt::FlatCap));
    // The line is kept in the parent's coordinates and painted in the widget's own: (10, 20) less
    // the position (9, 19) is (1, 1).
    painter.drawLine(m_line.p1() - pos(), m_line.p2() - pos());
}
