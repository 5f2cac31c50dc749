#pragma once

#include <QList>
#include <QObject>
#include <QUrl>

// While it lives, the https links the desk hands to the operating system (QDesktopServices::openUrl)
// come here instead of to a browser or messaging app, in order.
class OpenedLinks : public QObject
{
    Q_OBJECT
public:
    explicit OpenedLinks(QObject* parent = nullptr);
    ~OpenedLinks() override;

    QList<QUrl> urls;

public slots:
    void open(const QUrl& url);
};
