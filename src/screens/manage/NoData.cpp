/*
 * Builds the placeholder that stands in for an empty list: a centred folder icon with a
 * word-wrapped message below it, whose text ShowMessage replaces by message number.
 */
#include "screens/manage/NoData.h"

#include "foundation/BaseMsg.h"

#include <QLabel>
#include <QStyle>
#include <QVBoxLayout>

TFrm_NoData::TFrm_NoData(QWidget* Parent) : QWidget(Parent)
{
    setObjectName(QStringLiteral("FNoData"));
    auto* picture = new QLabel(this);
    picture->setObjectName(QStringLiteral("Img_NoData"));
    picture->setPixmap(style()->standardIcon(QStyle::SP_DirIcon).pixmap(64, 64));
    picture->setAlignment(Qt::AlignCenter);
    Lbl_NoData = new QLabel(this);
    Lbl_NoData->setObjectName(QStringLiteral("Lbl_NoData"));
    Lbl_NoData->setAlignment(Qt::AlignCenter);
    Lbl_NoData->setWordWrap(true);
    auto* layout = new QVBoxLayout(this);
    layout->addStretch(1);
    layout->addWidget(picture);
    layout->addWidget(Lbl_NoData);
    // A stretch of 1 above and 2 below places the picture and text a little above the middle.
    layout->addStretch(2);
}

// Each call replaces the previous text, so the same widget can serve several empty-list messages.
void TFrm_NoData::ShowMessage(int MsgNr)
{
    Lbl_NoData->setText(TBaseMsg::GetUnicodeString(MsgNr));
}
