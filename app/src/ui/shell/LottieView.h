#pragma once

#include <QImage>
#include <QTimer>
#include <QWidget>

#include <memory>

namespace rlottie {
class Animation;
}

// Plays a Lottie animation in a loop, scaled to fit the widget.
class LottieView : public QWidget
{
    Q_OBJECT
public:
    // `resource` is a file or Qt resource path of the animation's JSON.
    explicit LottieView(const QString& resource, QWidget* parent = nullptr);
    ~LottieView() override;

    bool isLoaded() const { return m_animation != nullptr; }
    int frameCount() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void advance();

    std::unique_ptr<rlottie::Animation> m_animation;
    QTimer m_timer;
    QImage m_frame;
    size_t m_frameNumber = 0;
};
