/*
 * Draws a TReporting report in a scroll area whose viewport shows one band of its pages. Each
 * paint hands the report the viewport size and the scroll value, and the height the report returns
 * sets the scroll range. While a frozen picture is held, paints show only that picture.
 */
#include "screens/reporting/ReportView.h"

#include "reporting/Reporting.h"

#include <QPainter>
#include <QScrollBar>

#include <cmath>

namespace {

const QColor Background(0xFFD8D8D8);
constexpr int ScrollStep = 40;

} // namespace

TReportView::TReportView(QWidget* Parent) : QAbstractScrollArea(Parent)
{
    setObjectName(QStringLiteral("SB_Report"));
    viewport()->setObjectName(QStringLiteral("PB_Report"));
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    verticalScrollBar()->setSingleStep(ScrollStep);
}

void TReportView::SetReport(TReporting* Report)
{
    v_Report = Report;
    // A new report drops any frozen picture so that the next paint draws it.
    v_Frozen = QPixmap();
    // With a report, the range waits for the height returned by the next paint.
    if (!Report)
        SetReportHeight(0);
    viewport()->update();
}

void TReportView::SetFrozen(bool Frozen)
{
    v_Frozen = Frozen ? viewport()->grab() : QPixmap();
    viewport()->update();
}

void TReportView::paintEvent(QPaintEvent*)
{
    QPainter painter(viewport());
    if (!v_Frozen.isNull()) {
        painter.drawPixmap(0, 0, v_Frozen);
        return;
    }
    painter.fillRect(viewport()->rect(), Background);
    if (!v_Report)
        return;
    const double height = v_Report->InterpretOnScreen(
        painter, viewport()->width(), viewport()->height(), verticalScrollBar()->value());
    // Rounded up so that the last partial row can be reached: 2400.3 becomes 2401.
    SetReportHeight(static_cast<int>(std::ceil(height)));
}

void TReportView::resizeEvent(QResizeEvent* Event)
{
    QAbstractScrollArea::resizeEvent(Event);
    // The pages follow the width; their height is known at the next drawing.
    verticalScrollBar()->setPageStep(viewport()->height());
    // Re-applies the stored height to the new viewport: 3000 in an 800-pixel view gives a range of
    // 0 to 2200.
    SetReportHeight(v_ReportHeight);
}

void TReportView::scrollContentsBy(int, int)
{
    // Nothing is shifted; the band is drawn again from the new scroll value.
    viewport()->update();
}

void TReportView::SetReportHeight(int Height)
{
    v_ReportHeight = Height;
    verticalScrollBar()->setPageStep(viewport()->height());
    // A report shorter than the view, say 500 in 800, gives the range 0 to 0.
    verticalScrollBar()->setRange(0, std::max(0, Height - viewport()->height()));
}
