#pragma once

// Tells the slip window's field rules when the user enters and leaves a
// field. Qt's focus events alone do not say it: a message box shown while a
// field is left takes the focus and gives it back, a window switch moves the
// focus without leaving anything, a press on the toolbar leaves the field
// without moving the focus, and the program itself hands the focus back to
// the field that was left (after a message, a toolbar command or the About
// window). Only the user's own moves count.
//
// One application-wide event filter does it. A field whose rules have run
// and that still holds the focus, or gets it back from the program, rests:
// it is entered again only when the user types or clicks in it, or moves the
// focus into it.

#include <QList>
#include <QObject>

#include <functional>

class QWidget;

class FieldFocus : public QObject
{
public:
    struct Handlers {
        std::function<void(int)> gotFocus;
        // Returns whether it showed a message, which then took the user's
        // press that made the field be left.
        std::function<bool(int)> lostFocus;
        // Whether a mouse press on this widget, outside the fields' window,
        // leaves the field before the press goes on.
        std::function<bool(const QWidget *)> pressLeaves;
    };

    explicit FieldFocus(Handlers handlers);
    ~FieldFocus() override;

    void setFields(QList<QWidget *> fields);

    // The field entered and not left yet, or -1.
    int current() const { return m_current; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    int indexOf(const QObject *object) const;
    void enter(int index);
    bool leave(int index);
    void resume();

    Handlers m_handlers;
    QList<QWidget *> m_fields;
    int m_current = -1;
    // Left by its rules, still or again holding the focus; not entered.
    int m_resting = -1;
    // Set while the rules of a field run: the message box they may open
    // moves the focus, and none of those moves is the user's.
    bool m_leaving = false;
};
