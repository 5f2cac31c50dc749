/*
 * Takes a snapshot of a photos folder into a backup folder. takeNew lists the regular files,
 * hidden ones included and symlinks excluded, in name order. It skips names already in m_names,
 * then hard-links or copies each new file, so repeated calls take only the photos that appeared
 * since.
 */
#include "PhotoCapture.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <stdexcept>
#ifdef Q_OS_UNIX
#include <unistd.h>
#endif

PhotoCapture::PhotoCapture(QString photosDir, QString into)
    : m_photosDir(std::move(photosDir))
    , m_into(std::move(into))
{}

QString PhotoCapture::pathOf(const QString& name) const
{
    return QDir(m_into).filePath(name);
}

void PhotoCapture::takeNew()
{
    const QStringList present = QDir(m_photosDir).entryList(QDir::Files | QDir::Hidden | QDir::NoSymLinks, QDir::Name);
    for (const QString& name : present) {
        if (m_names.contains(name))
            continue;
        const QString from = QDir(m_photosDir).filePath(name);
        const QString to = pathOf(name);
        bool taken = false;
#ifdef Q_OS_UNIX
        // link fails when the target exists or lies on another file system; the copy below is then
        // tried.
        taken = ::link(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) == 0;
#endif
        if (!taken && !QFile::copy(from, to)) {
            if (!QFileInfo::exists(from))
                continue; // deleted meanwhile
            throw std::runtime_error("cannot copy the photo " + from.toStdString());
        }
        m_names.insert(name);
    }
}
