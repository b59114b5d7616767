#pragma once

// The floating toolbar beside the slip window: the program's commands, the
// choice of the printed layout and the version label.

#include <QWidget>

class Form2 : public QWidget
{
    Q_OBJECT

public:
    // The single instance, created (and loaded) on first use.
    static Form2 &instance();
    static bool exists();
    static void unload();

protected:
    bool event(QEvent *event) override;

private:
    Form2();
    ~Form2() override;

    void Load();
    void Activate();
};
