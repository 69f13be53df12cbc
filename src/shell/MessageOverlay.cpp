/*
 * A translucent veil over the whole window that appears and disappears with the message panel it
 * owns. The panel's shown signal sizes the veil to the window, centres the panel and raises both,
 * and its hidden signal hides the veil. Resize events of the window, seen through an event filter,
 * keep them in place.
 */
#include "shell/MessageOverlay.h"

#include <QEvent>
#include <QPainter>

TMessageOverlay::TMessageOverlay(QWidget* Window) : QWidget(Window)
{
    setObjectName(QStringLiteral("Rect_Message"));
    v_Panel = new TFrm_Message(this);
    connect(v_Panel, &TFrm_Message::MessageShown, this, [this] {
        FollowWindow();
        show();
        raise();
    });
    connect(v_Panel, &TFrm_Message::MessageHidden, this, &QWidget::hide);
    // Without this filter the window's resize events never reach eventFilter.
    Window->installEventFilter(this);
    hide();
}

bool TMessageOverlay::eventFilter(QObject* Watched, QEvent* Event)
{
    if (Watched == parentWidget() && Event->type() == QEvent::Resize)
        FollowWindow();
    return QWidget::eventFilter(Watched, Event);
}

void TMessageOverlay::paintEvent(QPaintEvent*)
{
    // An alpha of 60 out of 255 darkens the screens below while leaving them visible.
    QPainter(this).fillRect(rect(), QColor(0, 0, 0, 60));
}

void TMessageOverlay::FollowWindow()
{
    setGeometry(parentWidget()->rect());
    // The panel keeps its own size and is only centred, never stretched.
    QRect panel(QPoint(), v_Panel->size());
    panel.moveCenter(rect().center());
    v_Panel->setGeometry(panel);
}
