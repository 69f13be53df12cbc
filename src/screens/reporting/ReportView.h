#pragma once

#include <QAbstractScrollArea>
#include <QPixmap>

class TReporting;

// The report as one long page under page: only the band in view is drawn, at the width of
// the view, and the scroll bar runs over the height of all pages.
class TReportView : public QAbstractScrollArea
{
    Q_OBJECT

public:
    explicit TReportView(QWidget* Parent = nullptr);

    // Report is borrowed; nullptr shows an empty view.
    void SetReport(TReporting* Report);
    // While Frozen the view shows what it showed last without reading the report, which is
    // then in use elsewhere.
    void SetFrozen(bool Frozen);
    // The height of all pages at the present width, in pixels; 0 before the first drawing.
    int ReportHeight() const { return v_ReportHeight; }

protected:
    void paintEvent(QPaintEvent* Event) override;
    void resizeEvent(QResizeEvent* Event) override;
    void scrollContentsBy(int Dx, int Dy) override;

private:
    void SetReportHeight(int Height);

    TReporting* v_Report = nullptr;
    QPixmap v_Frozen;
    int v_ReportHeight = 0;
};
