#pragma once

// The program's three windows and the wiring between them. Each window says
// through its signals what the user asked for and does what it is told
// through its own members; the order of the steps that involve more than one
// window lives here, and no window knows another.

#include <QObject>
#include <QPointer>

#include <memory>

class Form1;
class Form2;
class frm_info;

class Program : public QObject
{
    Q_OBJECT

public:
    // Creates and loads the slip window and the toolbar, in the start-up
    // order: the toolbar is shown before the slip window's own load.
    Program();
    ~Program() override;

    // Shows the slip window, centred, with the focus in the account number.
    void start();

    Form1 &slipWindow() const { return *m_slip; }
    Form2 &toolbar() const { return *m_toolbar; }
    // The About window while it is open, else null.
    frm_info *aboutWindow() const;

private:
    void connectWindows();
    void openAbout();
    void returnFromAbout();
    void printSlip();
    [[noreturn]] static void end();

    // Destroyed in the reverse order: the toolbar before the slip window.
    std::unique_ptr<Form1> m_slip;
    std::unique_ptr<Form2> m_toolbar;
    QPointer<frm_info> m_about;
};
