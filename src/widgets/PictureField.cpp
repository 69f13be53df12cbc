/*
 * A square picture label with upload and clear buttons; the full image is kept in v_Picture and a
 * scaled copy is shown. Upload goes through a file dialog and LoadFile, which squares the picture
 * to at most 3 × ControlSide, that is 273 pixels, and clearing asks a question first. Setup
 * supplies the dialog title, the question and error reporting; without it, load failures go
 * unreported and clearing happens without asking.
 */
#include "widgets/PictureField.h"

#include "foundation/BaseMsg.h"
#include "model/PictureCodec.h"
#include "widgets/ScreenServices.h"
#include "widgets/ShortMessage.h"

#include <QFileDialog>
#include <QLabel>
#include <QPainter>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

TPictureField::TPictureField(QWidget* Parent) : QWidget(Parent)
{
    v_Image = new QLabel(this);
    v_Image->setObjectName(QStringLiteral("Img_Picture"));
    v_Image->setFixedSize(ControlSide, ControlSide);
    v_Image->setAlignment(Qt::AlignCenter);
    v_Image->setFrameShape(QFrame::StyledPanel);
    Btn_Upload = new QToolButton(this);
    Btn_Upload->setObjectName(QStringLiteral("Btn_Upload"));
    Btn_Upload->setIcon(style()->standardIcon(QStyle::SP_DialogOpenButton));
    Btn_Clear = new QToolButton(this);
    Btn_Clear->setObjectName(QStringLiteral("Btn_Clear"));
    Btn_Clear->setIcon(style()->standardIcon(QStyle::SP_DialogDiscardButton));
    // Shown only while a picture is set; SetPicture toggles it.
    Btn_Clear->hide();
    auto* icons = new QVBoxLayout;
    icons->addWidget(Btn_Upload);
    icons->addWidget(Btn_Clear);
    icons->addStretch();
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(v_Image, 0, Qt::AlignTop);
    layout->addLayout(icons);
    layout->addStretch();
    // Vertically fixed at its size hint.
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    connect(Btn_Upload, &QToolButton::clicked, this, &TPictureField::Upload);
    connect(Btn_Clear, &QToolButton::clicked, this, &TPictureField::AskClear);
}

void TPictureField::Setup(TScreenServices& Services, int UploadTitleMsgNr, int ClearQuestionMsgNr)
{
    // Not owned; it must outlive this field.
    v_Services = &Services;
    v_UploadTitleMsgNr = UploadTitleMsgNr;
    v_ClearQuestionMsgNr = ClearQuestionMsgNr;
}

void TPictureField::SetPicture(const QImage& Picture)
{
    v_Picture = Picture;
    // Only the display copy is scaled to the label, keeping the aspect ratio; a null image clears
    // it.
    v_Image->setPixmap(Picture.isNull()
                           ? QPixmap()
                           : QPixmap::fromImage(Picture.scaled(v_Image->size(), Qt::KeepAspectRatio,
                                                               Qt::SmoothTransformation)));
    Btn_Clear->setVisible(!Picture.isNull());
}

bool TPictureField::LoadFile(const QString& FileName)
{
    const QImage picture = TPictureCodec::ReadFile(FileName);
    if (picture.isNull())
        return false;
    SetPicture(SquarePicture(picture, 3 * ControlSide));
    return true;
}

void TPictureField::SetHelp(const QString& UploadHelp, const QString& ClearHelp)
{
    Btn_Upload->setStatusTip(UploadHelp);
    Btn_Clear->setStatusTip(ClearHelp);
    Btn_Upload->setAccessibleName(UploadHelp);
    Btn_Clear->setAccessibleName(ClearHelp);
}

QImage TPictureField::SquarePicture(const QImage& Source, int MaxSide)
{
    const int side = qMax(Source.width(), Source.height());
    QImage square(side, side, QImage::Format_ARGB32_Premultiplied);
    square.fill(Qt::transparent);
    // Centred with integer halves: a 400 × 201 source on a 400 square starts at y 99, leaving the
    // odd pixel below.
    QPainter(&square).drawImage((side - Source.width()) / 2, (side - Source.height()) / 2, Source);
    // Example: 400 × 200 gives a 400 square with the source at y 100; since 400 is above 273, it
    // is scaled to 273 × 273.
    if (side <= MaxSide)
        return square;
    return square.scaled(MaxSide, MaxSide, Qt::KeepAspectRatio, Qt::SmoothTransformation);
}

void TPictureField::Upload()
{
    const QString pictures = TBaseMsg::GetUnicodeString(494);
    const QString file = QFileDialog::getOpenFileName(
        this, TBaseMsg::GetUnicodeString(v_UploadTitleMsgNr), QString(),
        pictures + QStringLiteral(" (*.png);;") + pictures + QStringLiteral(" (*.jpg *.jpeg)"));
    // Nothing more to do when the dialog was cancelled, the file loaded, or there are no services
    // to report to.
    if (file.isEmpty() || LoadFile(file) || !v_Services)
        return;
    v_Services->ErrorStrip().ShowErrorMessage(704, {QFileInfo(file).fileName()});
}

void TPictureField::AskClear()
{
    if (!v_Services) {
        SetPicture({});
        return;
    }
    v_Services->AskQuestion(v_ClearQuestionMsgNr, {}, [this](bool Clear) {
        if (Clear)
            SetPicture({});
    });
}
