#pragma once

#include "core/Observable.h"

#include <QFrame>

class QLabel;

// One of the dashboard's four totals: picture and title at the top left, the value in the
// centre, the caption at the bottom. The value follows its observable text.
class TotalsCard : public QFrame
{
    Q_OBJECT
public:
    TotalsCard(const QString& title, const QString& picture, const QString& caption, Observable<QString>& value,
               QWidget* parent = nullptr);

    QString titleText() const;
    QString valueText() const;
    QString captionText() const;

private:
    QLabel* m_title;
    QLabel* m_value;
    QLabel* m_caption;
};
