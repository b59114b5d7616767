#pragma once

// The About window over the hidden slip window and toolbar. Its button
// "Torna" or the Esc key destroy it and bring the other two back; the next
// opening builds it anew.

#include <QWidget>

class Image;
class QPushButton;
class QTimer;

class frm_info : public QWidget
{
    Q_OBJECT

public:
    // The single instance, created on first use after each closing.
    static frm_info &instance();
    static bool exists();
    static void unload();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    frm_info();
    ~frm_info() override;

    void buildDesign();

    void Command1Click();
    // Returns true when the key closed the window.
    bool KeyDown(int keyCode, Qt::KeyboardModifiers shift);
    void Timer2Timer();

    Image *m_image5 = nullptr;
    Image *m_image6 = nullptr;
    QPushButton *m_command1 = nullptr;
    QTimer *m_timer2 = nullptr;
};
