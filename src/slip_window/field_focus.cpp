#include "field_focus.h"

#include <QApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QScopedValueRollback>
#include <QWidget>

FieldFocus::FieldFocus(Handlers handlers)
    : m_handlers(std::move(handlers))
{
    qApp->installEventFilter(this);
}

FieldFocus::~FieldFocus()
{
    qApp->removeEventFilter(this);
}

void FieldFocus::setFields(QList<QWidget *> fields)
{
    m_fields = std::move(fields);
}

int FieldFocus::indexOf(const QObject *object) const
{
    for (qsizetype i = 0; i < m_fields.size(); ++i) {
        if (m_fields.at(i) == object)
            return int(i);
    }
    return -1;
}

bool FieldFocus::eventFilter(QObject *watched, QEvent *event)
{
    switch (event->type()) {
    case QEvent::FocusIn:
        if (const int index = indexOf(watched); index >= 0) {
            // The window becoming active again hands the resting field its
            // focus back; the user has not gone into it.
            const Qt::FocusReason reason = static_cast<QFocusEvent *>(event)->reason();
            if (!(index == m_resting && reason == Qt::ActiveWindowFocusReason))
                enter(index);
        }
        break;
    case QEvent::FocusOut:
        if (const int index = indexOf(watched); index >= 0) {
            // Another window becoming active, or a popup, does not leave the field.
            const Qt::FocusReason reason = static_cast<QFocusEvent *>(event)->reason();
            if (reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason)
                break;
            if (index == m_current)
                leave(index);
            else if (index == m_resting && !m_leaving)
                m_resting = -1;
        }
        break;
    case QEvent::KeyPress:
    case QEvent::MouseButtonPress:
        if (const int index = indexOf(watched); index >= 0 && index == m_resting && !m_leaving) {
            // Tab and Shift+Tab only move on from the resting field.
            const int key = event->type() == QEvent::KeyPress ? static_cast<QKeyEvent *>(event)->key() : 0;
            if (key != Qt::Key_Tab && key != Qt::Key_Backtab)
                enter(index);
        }
        // A press on the toolbar leaves the field before the press's command
        // runs on release, so that the command sees the field's rules
        // applied. When the rules showed a message, the user has seen it
        // instead, and the press goes no further.
        if (event->type() == QEvent::MouseButtonPress && m_current >= 0 && !m_leaving
            && watched->isWidgetType() && m_handlers.pressLeaves(static_cast<QWidget *>(watched))) {
            if (leave(m_current))
                return true;
        }
        break;
    default:
        break;
    }
    return QObject::eventFilter(watched, event);
}

void FieldFocus::enter(int index)
{
    if (m_leaving || index == m_current)
        return;
    m_resting = -1;
    // The focus moved while the window was inactive: the field it left was
    // never left as far as the rules know.
    if (m_current >= 0)
        leave(m_current);
    m_current = index;
    m_handlers.gotFocus(index);
}

// Runs the field's LostFocus once; returns whether it showed a message.
bool FieldFocus::leave(int index)
{
    m_current = -1;
    m_resting = index;
    bool messageShown = false;
    {
        const QScopedValueRollback leaving(m_leaving, true);
        messageShown = m_handlers.lostFocus(index);
    }
    // The focus moves that a message box makes were not handled; once the
    // events have settled, a field the user moved to is entered.
    QMetaObject::invokeMethod(this, &FieldFocus::resume, Qt::QueuedConnection);
    return messageShown;
}

void FieldFocus::resume()
{
    const int index = indexOf(QApplication::focusWidget());
    if (index >= 0 && index != m_resting)
        enter(index);
}
