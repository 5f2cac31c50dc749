#pragma once

#include <QWidget>

class QTimer;

// A spinning purple circle while something loads.
class LoadingSpinner : public QWidget
{
    Q_OBJECT
public:
    explicit LoadingSpinner(QWidget* parent = nullptr);

    // A page holding only a spinner in its middle, with the given names (the spinner's own ones
    // where empty).
    static QWidget* page(QWidget* parent, const QString& objectName = {}, const QString& accessibleName = {});

    QSize sizeHint() const override { return {40, 40}; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    QTimer* m_timer;
    int m_angle = 0;
};
