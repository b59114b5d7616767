#pragma once

// The About window over the hidden slip window and toolbar. Its button
// "Torna" or the Esc key destroy it and bring the other two back; the next
// opening builds it anew.

#include "platform/single_instance.h"

#include <QWidget>

class Image;
class QPushButton;
class QTimer;

class frm_info : public QWidget, public SingleInstance<frm_info>
{
    Q_OBJECT
    friend class SingleInstance<frm_info>;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void moveEvent(QMoveEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    frm_info();

    void buildDesign();

    void Command1Click();
    // Returns true when the key closed the window.
    bool KeyDown(int keyCode, Qt::KeyboardModifiers shift);
    void Timer2Timer();

    Image *m_image5 = nullptr;
    Image *m_image6 = nullptr;
    QPushButton *m_command1 = nullptr;
    QTimer *m_timer2 = nullptr;
    // Where the window was placed; it cannot be moved from there.
    QPoint m_place;
};
