#pragma once

#include <QDirIterator>
#include <QFile>
#include <QList>
#include <QString>

// The client's sources as the layout checks read them: every .h and .cpp under app/src of the
// tree named by ZENTARA_SOURCE_DIR.
namespace ClientSources {

struct Source
{
    QString path; // relative to app/src
    QString text;
};

inline QString sourceDir()
{
    return qEnvironmentVariable("ZENTARA_SOURCE_DIR") + QStringLiteral("/app/src");
}

inline QList<Source> sources()
{
    QList<Source> found;
    const QString root = sourceDir();
    QDirIterator files(root, {QStringLiteral("*.h"), QStringLiteral("*.cpp")}, QDir::Files,
                       QDirIterator::Subdirectories);
    while (files.hasNext()) {
        const QString path = files.next();
        QFile file(path);
        if (file.open(QIODevice::ReadOnly))
            found.append({path.mid(root.size() + 1), QString::fromUtf8(file.readAll())});
    }
    return found;
}

} // namespace ClientSources
