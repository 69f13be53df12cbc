/*
 * Builds a fixed-width panel with an icon, a wrapped selectable text and a row of four buttons,
 * hidden until ShowMessage. ShowMessage stores the answer callback, draws the type's icon, picks
 * the visible buttons and sizes the panel to its text. A click goes through Answered, which hides
 * the panel and then calls the stored answer with true for OK or Yes and false for Cancel or No.
 */
#include "widgets/MessagePanel.h"

#include "foundation/ColorStore.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

constexpr int PanelWidth = 340;
constexpr int IconSize = 32;

// The panel's own icons: a disc in the message's colour with its sign.
QPixmap IconOf(int MsgType, qreal PixelRatio)
{
    struct TIcon
    {
        QColor Disc;
        QString Sign;
    };
    // Unknown types, Question included, fall to the default with a question mark.
    const TIcon icon = [&]() -> TIcon {
        switch (MsgType) {
        case TFrm_Message::Information:
            return {QColor(0xFF006FAD), QStringLiteral("i")};
        case TFrm_Message::Warning:
            return {QColor(0xFFE08A00), QStringLiteral("!")};
        case TFrm_Message::Error:
            return {QColor(TColorStore::Alarm), QString(QChar(0x00D7))};
        default:
            return {QColor(0xFF006FAD), QStringLiteral("?")};
        }
    }();
    // Sized in device pixels and given the ratio, so the painting below works in 32 logical pixels
    // and stays sharp on high-density screens.
    QPixmap pixmap(QSize(IconSize, IconSize) * PixelRatio);
    pixmap.setDevicePixelRatio(PixelRatio);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(icon.Disc);
    // Inset by one pixel so the antialiased edge stays inside the pixmap.
    painter.drawEllipse(QRectF(1, 1, IconSize - 2, IconSize - 2));
    QFont font = painter.font();
    font.setBold(true);
    // 21 pixels at IconSize 32.
    font.setPixelSize(IconSize * 2 / 3);
    painter.setFont(font);
    painter.setPen(Qt::white);
    painter.drawText(QRectF(0, 0, IconSize, IconSize), Qt::AlignCenter, icon.Sign);
    return pixmap;
}

QPushButton* MakeButton(const char* Name, const char* Caption, QWidget* Parent)
{
    auto* button = new QPushButton(QString::fromLatin1(Caption), Parent);
    button->setObjectName(QString::fromLatin1(Name));
    button->setAutoDefault(true);
    return button;
}

} // namespace

TFrm_Message::TFrm_Message(QWidget* Parent) : QFrame(Parent)
{
    setObjectName(QStringLiteral("FMsgs"));
    setFrameShape(QFrame::StyledPanel);
    setAutoFillBackground(true);
    setFixedWidth(PanelWidth);

    v_Icon = new QLabel(this);
    v_Icon->setObjectName(QStringLiteral("Img_Message"));
    v_Icon->setFixedSize(IconSize, IconSize);
    v_Text = new QLabel(this);
    v_Text->setObjectName(QStringLiteral("Lbl_Message"));
    v_Text->setWordWrap(true);
    v_Text->setTextInteractionFlags(Qt::TextSelectableByMouse);
    auto* textRow = new QHBoxLayout;
    textRow->addWidget(v_Icon, 0, Qt::AlignTop);
    textRow->addWidget(v_Text, 1);

    v_ButtonRow = new QWidget(this);
    Btn_OK = MakeButton("Btn_OK", "OK", v_ButtonRow);
    Btn_Cancel = MakeButton("Btn_Cancel", "Cancel", v_ButtonRow);
    Btn_Yes = MakeButton("Btn_Yes", "Yes", v_ButtonRow);
    Btn_No = MakeButton("Btn_No", "No", v_ButtonRow);
    auto* buttons = new QHBoxLayout(v_ButtonRow);
    buttons->setContentsMargins(0, 0, 0, 0);
    buttons->addStretch();
    // At most one pair shows at a time, so the row reads as accept, then refuse.
    for (QPushButton* button : {Btn_Yes, Btn_OK, Btn_No, Btn_Cancel})
        buttons->addWidget(button);
    buttons->addStretch();

    auto* panel = new QVBoxLayout(this);
    panel->addLayout(textRow);
    panel->addWidget(v_ButtonRow);

    connect(Btn_OK, &QPushButton::clicked, this, [this] { Answered(true); });
    connect(Btn_Yes, &QPushButton::clicked, this, [this] { Answered(true); });
    connect(Btn_Cancel, &QPushButton::clicked, this, [this] { Answered(false); });
    connect(Btn_No, &QPushButton::clicked, this, [this] { Answered(false); });
    // Hidden until ShowMessage.
    hide();
}

void TFrm_Message::ShowMessage(const QString& MsgText, int MsgType, TAnswer Answer, int MsgButtons,
                               const QColor& MsgColor)
{
    v_Type = MsgType;
    // Any earlier answer is dropped without being called.
    v_Answer = std::move(Answer);
    v_Icon->setPixmap(IconOf(MsgType, devicePixelRatioF()));
    v_Text->setText(MsgText);
    QPalette colors = v_Text->palette();
    colors.setColor(QPalette::WindowText, MsgColor);
    v_Text->setPalette(colors);

    // Which buttons, in row order: Yes or OK on the left, No or Cancel on the right.
    const bool yesNo = MsgButtons == YesNoButtons;
    // Any value other than 0 to 3 counts as OK with Cancel; for example, 7 shows OK and Cancel
    // just as 4 does.
    const bool okCancel =
        MsgButtons != NoButtons && MsgButtons != OKButton && MsgButtons != CancelButton && !yesNo;
    Btn_Yes->setVisible(yesNo);
    Btn_No->setVisible(yesNo);
    Btn_OK->setVisible(MsgButtons == OKButton || okCancel);
    Btn_Cancel->setVisible(MsgButtons == CancelButton || okCancel);
    // NoButtons hides the whole row, so it takes no height in the layout.
    v_ButtonRow->setVisible(MsgButtons != NoButtons);
    // As high as the wrapped text and the button row need at the panel's width.
    resize(PanelWidth, layout()->hasHeightForWidth() ? layout()->totalHeightForWidth(PanelWidth)
                                                     : sizeHint().height());
    show();
    raise();
    Q_EMIT MessageShown();
    // Focus goes to the first shown accept button, else Cancel; No is never focused here because
    // it only shows beside Yes. isVisibleTo checks the panel's own state, not whether its parents
    // are shown.
    for (QPushButton* button : {Btn_Yes, Btn_OK, Btn_Cancel})
        if (button->isVisibleTo(this)) {
            button->setFocus();
            break;
        }
}

void TFrm_Message::HideMessage()
{
    v_Answer = nullptr;
    hide();
    Q_EMIT MessageHidden();
}

QString TFrm_Message::Text() const
{
    return v_Text->text();
}

void TFrm_Message::Answered(bool Answer)
{
    // The answer may show the next message at once; it must find the panel free.
    TAnswer answer = std::move(v_Answer);
    // Hiding comes before the call; were it after, a message shown by the answer would be hidden
    // at once and its own answer dropped.
    HideMessage();
    if (answer)
        answer(Answer);
}
