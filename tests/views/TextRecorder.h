#pragma once

#include <QPaintDevice>
#include <QPaintEngine>
#include <QRectF>
#include <QString>
#include <QTransform>

#include <vector>

// A canvas that keeps where every text drawn on it stands, so that tests look at the texts
// of a drawing as QPainter hands them over rather than at pixels. Everything else is dropped.
namespace TextRecording {

struct TText
{
    QString Text;
    QRectF Box; // pixels, from the font's ascent to its descent
};

class TEngine : public QPaintEngine
{
public:
    TEngine() : QPaintEngine(QPaintEngine::AllFeatures) {}

    bool begin(QPaintDevice*) override { return true; }
    bool end() override { return true; }
    Type type() const override { return QPaintEngine::User; }
    void updateState(const QPaintEngineState& State) override
    {
        if (State.state() & QPaintEngine::DirtyTransform)
            v_Transform = State.transform();
    }
    void drawTextItem(const QPointF& Baseline, const QTextItem& Item) override
    {
        const QRectF Box(Baseline.x(), Baseline.y() - Item.ascent(), Item.width(),
                         Item.ascent() + Item.descent());
        Texts.push_back({Item.text(), v_Transform.mapRect(Box)});
    }
    void drawPixmap(const QRectF&, const QPixmap&, const QRectF&) override {}
    void drawImage(const QRectF&, const QImage&, const QRectF&, Qt::ImageConversionFlags) override
    {
    }
    void drawPath(const QPainterPath&) override {}
    void drawPolygon(const QPointF*, int, PolygonDrawMode) override {}
    void drawPolygon(const QPoint*, int, PolygonDrawMode) override {}
    void drawRects(const QRectF*, int) override {}
    void drawRects(const QRect*, int) override {}
    void drawLines(const QLineF*, int) override {}
    void drawLines(const QLine*, int) override {}
    void drawEllipse(const QRectF&) override {}
    void drawEllipse(const QRect&) override {}
    void drawPoints(const QPointF*, int) override {}
    void drawPoints(const QPoint*, int) override {}

    std::vector<TText> Texts;

private:
    QTransform v_Transform;
};

// Measures like a QImage of the same size (96 dots per inch).
class TDevice : public QPaintDevice
{
public:
    TDevice(int Width, int Height) : v_Width(Width), v_Height(Height) {}
    QPaintEngine* paintEngine() const override { return &v_Engine; }
    const std::vector<TText>& Texts() const { return v_Engine.Texts; }

protected:
    int metric(PaintDeviceMetric Metric) const override
    {
        switch (Metric) {
        case PdmWidth:
            return v_Width;
        case PdmHeight:
            return v_Height;
        case PdmWidthMM:
            return v_Width * 254 / 960;
        case PdmHeightMM:
            return v_Height * 254 / 960;
        case PdmNumColors:
            return 0;
        case PdmDepth:
            return 32;
        case PdmDevicePixelRatio:
            return 1;
        case PdmDevicePixelRatioScaled:
            return int(devicePixelRatioFScale());
        default:
            return 96;
        }
    }

private:
    int v_Width;
    int v_Height;
    mutable TEngine v_Engine;
};

// Whether two boxes cover a common area, their edges shrunk by Tolerance pixels: texts set a
// line apart may touch.
inline bool Overlap(const QRectF& A, const QRectF& B, double Tolerance = 0.5)
{
    return A.adjusted(Tolerance, Tolerance, -Tolerance, -Tolerance)
        .intersects(B.adjusted(Tolerance, Tolerance, -Tolerance, -Tolerance));
}

} // namespace TextRecording
