#include "form2.h"

#include "platform/app_info.h"
#include "platform/twips.h"
#include "slip_window/form1.h"

#include <QEvent>

namespace {

Form2 *theInstance = nullptr;

} // namespace

Form2 &Form2::instance()
{
    if (!theInstance) {
        theInstance = new Form2;
        theInstance->Load();
    }
    return *theInstance;
}

bool Form2::exists()
{
    return theInstance != nullptr;
}

void Form2::unload()
{
    delete theInstance;
}

Form2::Form2()
    : QWidget(nullptr, Qt::Tool | Qt::FramelessWindowHint)
{
    setObjectName(QStringLiteral("Form2"));
    setFixedSize(Twips::toPixels(885), Twips::toPixels(2115));
    setAutoFillBackground(true);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, QColor(255, 224, 192));
    setPalette(palette);
}

Form2::~Form2()
{
    theInstance = nullptr;
}

void Form2::Load()
{
}

void Form2::Activate()
{
    const Form1 &slip = Form1::instance();
    move(slip.x() + slip.width() + Twips::toPixels(300), slip.y());
}

bool Form2::event(QEvent *event)
{
    const bool result = QWidget::event(event);
    if (event->type() == QEvent::WindowActivate || event->type() == QEvent::Show)
        Activate();
    return result;
}
