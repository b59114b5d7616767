#pragma once

// The About window over the hidden slip window and toolbar. Its button
// "Torna" or the Esc key destroy it and say so; whoever opened it brings the
// other two back. Each opening builds a new one.

#include <QWidget>

class Image;
class QPushButton;
class QTimer;

class frm_info : public QWidget
{
    Q_OBJECT

public:
    frm_info();

signals:
    // The window has gone; the object follows once the event that closed it
    // has been delivered.
    void closed();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void moveEvent(QMoveEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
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
    bool m_unloaded = false;
};
