/*
 * Records every text item Qt paints onto this device, with its box mapped through the painter's
 * current transform. The device hands out its own Engine. The engine accepts begin and end,
 * ignores pixmaps and polygons, keeps the latest transform from state updates and appends each
 * drawn text. textsOf renders a widget onto a fresh device of the widget's size and DPI and
 * returns what the engine collected.
 */
#include "DrawnTextRecorder.h"

#include <QPaintEngine>
#include <QWidget>

class DrawnTextRecorder::Engine : public QPaintEngine
{
public:
    Engine()
        : QPaintEngine(QPaintEngine::AllFeatures)
    {}

    bool begin(QPaintDevice*) override { return true; }
    bool end() override { return true; }
    void updateState(const QPaintEngineState& state) override
    {
        // Only transform changes are kept, because each later text box is mapped through the last
        // transform seen; that is how a child widget's offset reaches window coordinates.
        if (state.state() & QPaintEngine::DirtyTransform)
            m_transform = state.transform();
    }
    void drawPixmap(const QRectF&, const QPixmap&, const QRectF&) override {}
    void drawPolygon(const QPointF*, int, PolygonDrawMode) override {}
    void drawTextItem(const QPointF& p, const QTextItem& item) override
    {
        // The baseline point is lifted by the ascent to get the top: p=(10,40), ascent 12, descent
        // 4 and width 50 give the local box (10,28,50,16).
        const QRectF local(p.x(), p.y() - item.ascent(), item.width(), item.ascent() + item.descent());
        texts.append({item.text(), m_transform.mapRect(local)});
    }
    Type type() const override { return QPaintEngine::User; }

    QList<DrawnTextRecorder::Text> texts;

private:
    QTransform m_transform;
};

DrawnTextRecorder::DrawnTextRecorder(const QSize& size, int dpi)
    : m_engine(std::make_unique<Engine>())
    , m_size(size)
    , m_dpi(dpi)
{}

DrawnTextRecorder::~DrawnTextRecorder() = default;

QList<DrawnTextRecorder::Text> DrawnTextRecorder::textsOf(QWidget* widget)
{
    DrawnTextRecorder device(widget->size(), widget->logicalDpiY());
    widget->render(&device);
    return device.texts();
}

QPaintEngine* DrawnTextRecorder::paintEngine() const
{
    return m_engine.get();
}

QList<DrawnTextRecorder::Text> DrawnTextRecorder::texts() const
{
    return m_engine->texts;
}

int DrawnTextRecorder::metric(PaintDeviceMetric metric) const
{
    switch (metric) {
    case PdmWidth: return m_size.width();
    case PdmHeight: return m_size.height();
    // Pixels become millimetres at m_dpi, using 25.4 mm per inch kept in integers as 254/10; 960
    // px at 96 dpi gives 254 mm.
    case PdmWidthMM: return m_size.width() * 254 / (10 * m_dpi);
    case PdmHeightMM: return m_size.height() * 254 / (10 * m_dpi);
    case PdmNumColors: return INT_MAX;
    case PdmDepth: return 32;
    case PdmDpiX:
    case PdmDpiY:
    case PdmPhysicalDpiX:
    case PdmPhysicalDpiY: return m_dpi;
    case PdmDevicePixelRatio: return 1;
    case PdmDevicePixelRatioScaled: return int(QPaintDevice::devicePixelRatioFScale());
    default: return 0;
    }
}
