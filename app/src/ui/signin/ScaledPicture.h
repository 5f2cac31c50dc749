#pragma once

#include <QPixmap>
#include <QWidget>

// A picture drawn centred and scaled to fit the widget, keeping its proportions.
class ScaledPicture : public QWidget
{
    Q_OBJECT
public:
    explicit ScaledPicture(const QString& path, QWidget* parent = nullptr);

    bool isNull() const { return m_picture.isNull(); }
    QSize sizeHint() const override { return {200, 200}; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QPixmap m_picture;
};
