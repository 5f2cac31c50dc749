#pragma once

#include <QAbstractButton>
#include <QString>

// A member's photo in a circle that opens the photo over the whole window when clicked (or
// activated by keyboard). Shows the default avatar until the picture is there or when it fails.
class MemberPhoto : public QAbstractButton
{
    Q_OBJECT
public:
    explicit MemberPhoto(int side, QWidget* parent = nullptr);

    // The full photo URL; "" shows the default avatar.
    void setUrl(const QString& url);
    QString url() const { return m_url; }

    QSize sizeHint() const override { return {m_side, m_side}; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    int m_side;
    QString m_url;
};
