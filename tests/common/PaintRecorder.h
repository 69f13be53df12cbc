#pragma once

#include <QPaintDevice>
#include <QPaintEngine>
#include <QPainterPath>
#include <QTextItem>
#include <QTransform>

#include <vector>

// A paint device that draws nothing and records, in device pixels, where texts start (their
// baseline) and stand (from the font's ascent to its descent) and which rectangles are filled
// (each once, however often it is outlined), so that a test can read back what a QPainter drawer
// laid out. It measures like a QImage (96 dots per inch).
class TPaintRecorder : public QPaintDevice
{
public:
    struct TText
    {
        QString String;
        QPointF Baseline;
        QRectF Box;
    };

    TPaintRecorder(int Width, int Height) : v_Engine(*this), v_Width(Width), v_Height(Height) {}

    QPaintEngine* paintEngine() const override { return &v_Engine; }

    const std::vector<TText>& Texts() const { return v_Texts; }
    const std::vector<QRectF>& Rectangles() const { return v_Rectangles; }

protected:
    int metric(PaintDeviceMetric Metric) const override
    {
        switch (Metric) {
        case PdmWidth:
            return v_Width;
        case PdmHeight:
            return v_Height;
        case PdmDpiX:
        case PdmDpiY:
        case PdmPhysicalDpiX:
        case PdmPhysicalDpiY:
            return 96;
        case PdmDevicePixelRatio:
            return 1;
        case PdmDevicePixelRatioScaled:
            return int(QPaintDevice::devicePixelRatioFScale());
        case PdmDepth:
            return 32;
        case PdmNumColors:
            return INT_MAX;
        default:
            return 0;
        }
    }

private:
    class TEngine : public QPaintEngine
    {
    public:
        explicit TEngine(TPaintRecorder& Owner) : QPaintEngine(AllFeatures), v_Owner(Owner) {}
        bool begin(QPaintDevice*) override { return true; }
        bool end() override { return true; }
        Type type() const override { return User; }
        void updateState(const QPaintEngineState& State) override
        {
            if (State.state() & DirtyTransform)
                v_Transform = State.transform();
            if (State.state() & DirtyBrush)
                v_Filling = State.brush().style() != Qt::NoBrush;
        }
        void drawPixmap(const QRectF&, const QPixmap&, const QRectF&) override {}
        void drawImage(const QRectF&, const QImage&, const QRectF&,
                       Qt::ImageConversionFlags) override
        {
        }
        void drawTextItem(const QPointF& Point, const QTextItem& Item) override
        {
            const QRectF Box(Point.x(), Point.y() - Item.ascent(), Item.width(),
                             Item.ascent() + Item.descent());
            v_Owner.v_Texts.push_back(
                {Item.text(), v_Transform.map(Point), v_Transform.mapRect(Box)});
        }
        void drawRects(const QRectF* Rects, int Count) override
        {
            for (int Index = 0; Index < Count && v_Filling; ++Index)
                v_Owner.v_Rectangles.push_back(v_Transform.mapRect(Rects[Index]));
        }
        void drawRects(const QRect* Rects, int Count) override
        {
            for (int Index = 0; Index < Count && v_Filling; ++Index)
                v_Owner.v_Rectangles.push_back(v_Transform.mapRect(QRectF(Rects[Index])));
        }
        void drawPath(const QPainterPath& Path) override
        {
            if (v_Filling && (Path.elementCount() == 5 || Path.elementCount() == 4))
                v_Owner.v_Rectangles.push_back(v_Transform.mapRect(Path.boundingRect()));
        }
        void drawPolygon(const QPointF*, int, PolygonDrawMode) override {}
        void drawLines(const QLineF*, int) override {}

    private:
        TPaintRecorder& v_Owner;
        QTransform v_Transform;
        bool v_Filling = false;
    };

    mutable TEngine v_Engine;
    int v_Width;
    int v_Height;
    std::vector<TText> v_Texts;
    std::vector<QRectF> v_Rectangles;
};
