/*
 * Catches https URLs passed to QDesktopServices by registering itself as their handler, and
 * collects them in order until it is destroyed.
 */
#include "OpenedLinks.h"

#include <QDesktopServices>

OpenedLinks::OpenedLinks(QObject* parent)
    : QObject(parent)
{
    QDesktopServices::setUrlHandler(QStringLiteral("https"), this, "open");
}

OpenedLinks::~OpenedLinks()
{
    QDesktopServices::unsetUrlHandler(QStringLiteral("https"));
}

void OpenedLinks::open(const QUrl& url)
{
    urls.append(url);
}
