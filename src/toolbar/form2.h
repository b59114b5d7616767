#pragma once

// The floating toolbar beside the slip window: the program's commands as the
// picture buttons Image2(0..4), the choice of the printed layout Option1(0..1)
// and the version label. It also keeps, hidden, the euro logo that the print
// routine paints.
//
// The commands that act on other windows are signals: the toolbar says what
// the user asked for, and whoever owns the windows carries it out.

#include "printing/slip_print.h"

#include <QList>
#include <QPointer>
#include <QWidget>

#include <array>

class Image;
class Label;
class QRadioButton;
class QThread;

class Form2 : public QWidget
{
    Q_OBJECT

public:
    // Twips between the slip window's right edge and the toolbar's left edge.
    static constexpr int GapTwips = 300;

    Form2();
    ~Form2() override;

    Image *Image2(int index) const { return m_image2.at(index); }
    // Option1(0) is "prem" (the pre-marked slip), Option1(1) "2 fra" (the two-frame slip).
    QRadioButton *Option1(int index) const { return m_option1.at(index); }
    Image *Picture1() const { return m_picture1; }

    // Sets the version label.
    void Load();
    // The window the toolbar stands beside, placed anew at every activation.
    void placeBeside(const QWidget *window);
    // Prints the slip on the default printer (form2_print.cpp): the page is
    // handed over on a worker thread while the window goes on answering,
    // and the job is followed there until it ends.
    void PrintSlip(const SlipFields &fields);

signals:
    void endRequested();
    void minimiseRequested();
    void aboutRequested();
    void printRequested();
    // After every command but the end, and after a choice of layout.
    void focusReturnRequested();

protected:
    bool event(QEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void buildDesign();

    void Activate();
    void Image2Click(int index);
    void Option1Click(int index);
    void stopPrintThreads();

    std::array<Image *, 5> m_image2{};
    std::array<QRadioButton *, 2> m_option1{};
    Image *m_picture1 = nullptr;
    Label *m_label1 = nullptr;
    QPointer<const QWidget> m_slipWindow;
    bool m_handingOver = false;
    QList<QPointer<QThread>> m_printThreads;
};
