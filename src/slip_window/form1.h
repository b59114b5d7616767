#pragma once

// The slip window: an on-screen replica of the slip's credit part, with the
// twelve fields Text1(0..11) indexed by SlipField. Their texts are the slip's
// data; the print routine reads them from here.

#include "slip_field.h"

#include <QWidget>

#include <array>

class Label;
class TextBox;

class Form1 : public QWidget
{
    Q_OBJECT

public:
    // The single instance, created (and loaded) on first use.
    static Form1 &instance();
    static bool exists();
    static void unload();

    TextBox *Text1(int index) const { return m_text1.at(index); }
    TextBox *Text1(SlipField field) const { return Text1(int(field)); }

protected:
    void changeEvent(QEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    Form1();
    ~Form1() override;

    void buildDesign();
    Label *label(const char *name) const;

    void Load();
    void Resize();
    void ShowAmountInWords(bool visible);

    std::array<TextBox *, SlipFieldCount> m_text1{};
    bool m_firstShowDone = false;
};
