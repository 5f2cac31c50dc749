#pragma once

#include <QByteArray>
#include <QString>
#include <optional>

// Member photos, kept in the "photos" folder of the data folder under names
// the service makes itself. A photo's image_url is "photos/<name>", which the
// client loads from "/Test/" + image_url.
class PhotoStore
{
public:
    static constexpr qsizetype maxBytes = 5 * 1024 * 1024;

    explicit PhotoStore(const QString& dataDir);

    // Checks size and image type (413 / 400 as ApiError) and stores the photo; returns its image_url.
    QString save(const QByteArray& bytes) const;
    // Removes a photo this store made; any other text is ignored.
    void remove(const QString& imageUrl) const;
    // The file behind a served name, or nothing for a name this store never makes.
    std::optional<QString> fileFor(const QString& name) const;
    static QString contentTypeFor(const QString& name);
    // True for an image_url of the form this store makes.
    static bool isStoreUrl(const QString& imageUrl);

private:
    QString m_dir;
};
