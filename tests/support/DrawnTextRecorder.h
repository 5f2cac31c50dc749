#pragma once

#include <QList>
#include <QPaintDevice>
#include <QRectF>
#include <QString>

#include <memory>

class QPaintEngine;
class QWidget;

// A paint device that keeps the texts drawn on it, with where they were drawn. Rendering a window
// onto it shows what a delegate or a style really wrote, as cut as it was ("Rs 12,5…").
class DrawnTextRecorder : public QPaintDevice
{
public:
    struct Text
    {
        QString text;
        QRectF area; // in the rendered widget's coordinates
    };

    DrawnTextRecorder(const QSize& size, int dpi);
    ~DrawnTextRecorder() override;

    // Renders `widget` with its children and returns the texts drawn.
    static QList<Text> textsOf(QWidget* widget);

    QPaintEngine* paintEngine() const override;
    QList<Text> texts() const;

protected:
    int metric(PaintDeviceMetric metric) const override;

private:
    class Engine;
    std::unique_ptr<Engine> m_engine;
    QSize m_size;
    int m_dpi;
};
