#pragma once

// The floating toolbar beside the slip window: the program's commands as the
// picture buttons Image2(0..4), the choice of the printed layout Option1(0..1)
// and the version label. It also keeps, hidden, the euro logo that the print
// routine paints.

#include "platform/single_instance.h"

#include <QList>
#include <QPointer>
#include <QWidget>

#include <array>

class QThread;

class Image;
class Label;
class QRadioButton;

class Form2 : public QWidget, public SingleInstance<Form2>
{
    Q_OBJECT
    friend class SingleInstance<Form2>;

public:
    ~Form2() override;

    Image *Image2(int index) const { return m_image2.at(index); }
    // Option1(0) is "prem" (the pre-marked slip), Option1(1) "2 fra" (the two-frame slip).
    QRadioButton *Option1(int index) const { return m_option1.at(index); }
    Image *Picture1() const { return m_picture1; }

protected:
    bool event(QEvent *event) override;

private:
    Form2();

    void buildDesign();

    void Load();
    void Activate();
    void Image2Click(int index);
    void Option1Click(int index);
    void ReturnFocus();
    // Prints the slip on the default printer (form2_print.cpp): the page is
    // handed over on a worker thread while the window goes on answering,
    // and the job is followed there until it ends.
    void PrintSlip();
    void stopPrintThreads();

    std::array<Image *, 5> m_image2{};
    std::array<QRadioButton *, 2> m_option1{};
    Image *m_picture1 = nullptr;
    Label *m_label1 = nullptr;
    bool m_handingOver = false;
    QList<QPointer<QThread>> m_printThreads;
};
