#pragma once

#include "widgets/MessagePanel.h"

#include <QWidget>

// The window's message panel (Rect_Message): a veil over the whole window that keeps the
// screens from being used while a question or an error waits, with the panel centred.
class TMessageOverlay : public QWidget
{
    Q_OBJECT

public:
    explicit TMessageOverlay(QWidget* Window);

    TFrm_Message& Panel() { return *v_Panel; }
    bool IsShowing() const { return v_Panel->isVisibleTo(parentWidget()); }

protected:
    bool eventFilter(QObject* Watched, QEvent* Event) override;
    void paintEvent(QPaintEvent* Event) override;

private:
    void FollowWindow();

    TFrm_Message* v_Panel = nullptr;
};
