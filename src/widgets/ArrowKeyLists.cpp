/*
 * Installs a key filter on a combo box that lets only Up, Down, Tab and Backtab presses through to
 * it.
 */
#include "widgets/ArrowKeyLists.h"

#include <QComboBox>
#include <QKeyEvent>

namespace {

class TArrowKeyFilter : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* Watched, QEvent* Event) override
    {
        if (Event->type() != QEvent::KeyPress)
            return QObject::eventFilter(Watched, Event);
        const int key = static_cast<QKeyEvent*>(Event)->key();
        // Returning true consumes the press, so any other key is swallowed.
        return key != Qt::Key_Up && key != Qt::Key_Down && key != Qt::Key_Tab &&
               key != Qt::Key_Backtab;
    }
};

} // namespace

void AcceptArrowKeysOnly(QComboBox* List)
{
    List->installEventFilter(new TArrowKeyFilter(List));
}
