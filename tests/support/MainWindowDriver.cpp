#include "MainWindowDriver.h"

#include "ui/shell/Navigator.h"

#include <QDir>

MainScreen* MainWindowDriver::open(const QSize& size)
{
    auto* main = new MainScreen;
    Navigator::instance().push(main);
    QWidget* window = Navigator::instance().window();
    window->resize(size);
    window->show();
    return QTest::qWaitForWindowExposed(window) ? main : nullptr;
}

void MainWindowDriver::shoot(QWidget* window, const QString& picture, const QList<QWidget*>& unclipped, int settleMs)
{
    // Let the new screen be laid out before it is measured.
    QTest::qWait(settleMs);
    for (QWidget* w : unclipped) {
        const QRect area(w->mapTo(window, QPoint(0, 0)), w->size());
        QVERIFY2(window->rect().contains(area), qPrintable(w->objectName()));
    }
    savePicture(window, picture);
}

void MainWindowDriver::savePicture(QWidget* window, const QString& picture)
{
    const QByteArray target = qgetenv("ZENTARA_SCREENSHOT_DIR");
    if (target.isEmpty() || picture.isEmpty())
        return;
    QDir().mkpath(QString::fromLocal8Bit(target));
    QVERIFY(window->grab().save(QString::fromLocal8Bit(target) + QLatin1Char('/') + picture));
}
