/*
 * Builds a boxed panel that is hidden at first and places the explanation text above a Close
 * button pushed to the right. ShowOver fills in the translated text each time, sizes and places
 * the panel over its parent and brings it up. Close hides it again and emits Closed, so the widget
 * that opened it knows it can take input again.
 */
#include "screens/config/ExplainRoomType.h"

#include "foundation/Caption.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

const char* const Explanation =
    "The data used are the average reverberation time and absorption factor depending on the "
    "destination of the room and its volume according to the decree and circular of April 25, "
    "2003 relating to the limitation of noise in health establishments, education "
    "establishments, hotels and buildings other than residential buildings.";
constexpr int PanelWidth = 420;

} // namespace

TFrm_ExplainRoomType::TFrm_ExplainRoomType(QWidget* Parent) : QFrame(Parent)
{
    setObjectName(QStringLiteral("FExplainRoomType"));
    setFrameShape(QFrame::Box);
    setAutoFillBackground(true);
    Lbl_Explanation = new QLabel(this);
    Lbl_Explanation->setObjectName(QStringLiteral("Lbl_Explanation"));
    Lbl_Explanation->setWordWrap(true);
    Btn_Close = new QPushButton(this);
    Btn_Close->setObjectName(QStringLiteral("Btn_Close"));
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(Btn_Close);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Lbl_Explanation);
    layout->addLayout(buttons);
    // The panel hides itself before emitting, so a receiver of Closed already finds it hidden.
    connect(Btn_Close, &QPushButton::clicked, this, [this] {
        hide();
        Q_EMIT Closed();
    });
    hide();
}

void TFrm_ExplainRoomType::ShowOver()
{
    // The captions are set on every showing, so a language chosen since the last showing is used.
    Lbl_Explanation->setText(Caption(QString::fromLatin1(Explanation)));
    Btn_Close->setText(Caption(QStringLiteral("Close")));
    // The width is capped at 420 and keeps 10 pixels free on each side of a narrow parent. For a
    // parent of 1000 by 700 and text needing 200 high, the panel is 420 by 200 at x 290, y 166:
    // centred across and a third of the way down.
    const int width = qMin(PanelWidth, parentWidget()->width() - 20);
    const int height = layout()->totalHeightForWidth(width);
    setGeometry((parentWidget()->width() - width) / 2, (parentWidget()->height() - height) / 3,
                width, height);
    show();
    // Raising puts the panel above the sibling widgets it overlaps, and focus on Close lets the
    // keyboard close it.
    raise();
    Btn_Close->setFocus();
}
