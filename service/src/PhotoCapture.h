#pragma once

#include <QSet>
#include <QString>

// Holds on to the photos of the photos folder as they are at a moment: each one is hard-linked
// into a folder of the backup (copied where the file system has no hard links), so that a photo
// the service deletes afterwards is still there to be archived. Photos are never changed once
// stored, so a link is the photo as it was stored.
class PhotoCapture
{
public:
    // into: an existing folder on the same file system as the photos, where links can be made.
    PhotoCapture(QString photosDir, QString into);

    // Takes every photo not taken yet; one deleted meanwhile is skipped. Throws std::runtime_error
    // when a photo can be neither linked nor copied.
    void takeNew();
    const QSet<QString>& names() const { return m_names; }
    QString pathOf(const QString& name) const;

private:
    QString m_photosDir;
    QString m_into;
    QSet<QString> m_names;
};
