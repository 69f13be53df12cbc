#pragma once

#include <QWidget>

// A screen of the workflow, placed in the main window's work area. At every showing the
// window brings it to the current language and then asks for its hover help texts.
class TScreen : public QWidget
{
    Q_OBJECT

public:
    using QWidget::QWidget;

    // Gives the controls their hover help (status tips) in the current language.
    virtual void DefineShortHelp() {}

    // Control's hover help: message MsgNr in the current language.
    static void SetHelp(QWidget* Control, int MsgNr);
    // Makes Label a title: bold, Scale times the size of its font.
    static void ShowAsTitle(QWidget* Label, qreal Scale);
};
