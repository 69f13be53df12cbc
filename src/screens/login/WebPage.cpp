/*
 * Builds the screen shown in place of a portal page. It has a fixed notice, a label that shows the
 * address as a link, and a Back button. The button's click is passed straight on as the screen's
 * own Back signal. DisplayPage puts a new address in the label and keeps it for GetUrl.
 */
#include "screens/login/WebPage.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

TFrm_WebPage::TFrm_WebPage(QWidget* Parent) : TScreen(Parent)
{
    setObjectName(QStringLiteral("FWeb"));
    auto* opened =
        new QLabel(QStringLiteral("The page has been opened in your web browser:"), this);
    opened->setObjectName(QStringLiteral("Lbl_Opened"));
    opened->setWordWrap(true);
    opened->setAlignment(Qt::AlignCenter);
    Lbl_Address = new QLabel(this);
    Lbl_Address->setObjectName(QStringLiteral("Lbl_Address"));
    Lbl_Address->setTextFormat(Qt::RichText);
    // With external links opened, a click on the address goes to the desktop browser instead of
    // being handled inside the program.
    Lbl_Address->setOpenExternalLinks(true);
    Lbl_Address->setTextInteractionFlags(Qt::TextBrowserInteraction);
    Lbl_Address->setAlignment(Qt::AlignCenter);
    auto* back = new QPushButton(QStringLiteral("Back"), this);
    back->setObjectName(QStringLiteral("Btn_Back"));

    auto* layout = new QVBoxLayout(this);
    auto* buttonRow = new QHBoxLayout;
    buttonRow->addStretch();
    buttonRow->addWidget(back);
    buttonRow->addStretch();
    layout->addStretch(1);
    layout->addWidget(opened);
    layout->addWidget(Lbl_Address);
    layout->addSpacing(16);
    layout->addLayout(buttonRow);
    layout->addStretch(2);
    connect(back, &QPushButton::clicked, this, &TFrm_WebPage::Back);
}

void TFrm_WebPage::DisplayPage(const QString& Url)
{
    v_Url = Url;
    // The URL is HTML-escaped before it goes into the anchor, so a character such as & or a quote
    // cannot break the markup; the raw Url is what GetUrl returns.
    Lbl_Address->setText(QStringLiteral("<a href=\"%1\">%1</a>").arg(Url.toHtmlEscaped()));
}
