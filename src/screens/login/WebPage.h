#pragma once

#include "widgets/Screen.h"

class QLabel;

// The portal page screen: the page itself opens in the user's browser; this screen says
// so, offers the address again and leads back with "Back".
class TFrm_WebPage : public TScreen
{
    Q_OBJECT

public:
    explicit TFrm_WebPage(QWidget* Parent = nullptr);

    void DisplayPage(const QString& Url);
    QString GetUrl() const { return v_Url; }

Q_SIGNALS:
    void Back();

private:
    QLabel* Lbl_Address = nullptr;
    QString v_Url;
};
