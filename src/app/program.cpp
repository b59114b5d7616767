#include "program.h"

#include "about/frm_info.h"
#include "platform/controls.h"
#include "slip_window/form1.h"
#include "toolbar/form2.h"

#include <cstdlib>

Program::Program()
    : m_slip(std::make_unique<Form1>())
    , m_toolbar(std::make_unique<Form2>())
{
    m_toolbar->Load();
    connectWindows();
    m_toolbar->placeBeside(m_slip.get());
    m_toolbar->show();
    m_slip->Load();
}

Program::~Program()
{
    delete m_about;
}

frm_info *Program::aboutWindow() const
{
    return m_about;
}

void Program::start()
{
    m_slip->show();
}

void Program::connectWindows()
{
    Form1 *slip = m_slip.get();
    Form2 *toolbar = m_toolbar.get();

    // The toolbar is hidden while the slip window is minimised.
    connect(slip, &Form1::minimisedChanged, toolbar, [toolbar](bool minimised) {
        toolbar->setVisible(!minimised);
    });
    connect(slip, &Form1::closeRequested, this, &Program::end);

    // A press on a toolbar command leaves the field first, so that the
    // command sees the field's rules applied. Ending keeps nothing, so it
    // has nothing to check first.
    slip->setPressLeavesField([toolbar](const QWidget *widget) {
        return widget->window() == toolbar && widget != toolbar->Image2(0);
    });

    connect(toolbar, &Form2::endRequested, this, &Program::end);
    connect(toolbar, &Form2::minimiseRequested, slip, &Form1::minimise);
    connect(toolbar, &Form2::aboutRequested, this, &Program::openAbout);
    connect(toolbar, &Form2::printRequested, this, &Program::printSlip);
    connect(toolbar, &Form2::focusReturnRequested, slip, &Form1::takeFocus);
}

void Program::openAbout()
{
    m_slip->hide();
    m_toolbar->hide();
    m_about = new frm_info;
    connect(m_about, &frm_info::closed, this, &Program::returnFromAbout);
    m_about->show();
}

void Program::returnFromAbout()
{
    // Unloaded: the next opening makes a new one.
    m_about = nullptr;
    // Shown again, the slip window must not come back minimised because it
    // once was.
    m_slip->showNormal();
    m_toolbar->show();
    m_slip->takeFocus();
}

void Program::printSlip()
{
    // The slip as it stands at the click: the window goes on answering while
    // the page is handed over, so its fields are read here, once.
    m_toolbar->PrintSlip(m_slip->fields());
}

void Program::end()
{
    // No handler of ours may run any more, not even the focus handlers that
    // hiding or destroying the windows would raise, and nothing is kept that
    // would need saving: leave the process here.
    std::exit(EXIT_SUCCESS);
}
