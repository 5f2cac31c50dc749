#pragma once

#include <QByteArray>
#include <QString>
#include <optional>

// Encrypts the passwords that the protocol must hand back (admin sign-in
// details, the member's app password) with libsodium's secretbox. The key
// lives in a file of the data folder that only its owner may read.
class SecretBox
{
public:
    // Loads the key file, creating it (mode 0600) on first use. Throws std::runtime_error.
    explicit SecretBox(const QString& keyFile);

    QString seal(const QString& plain) const;
    // std::nullopt when the text was not sealed with this key.
    std::optional<QString> open(const QString& sealed) const;
    // True when the sealed text holds exactly this password (compared in constant time).
    // An empty sealed text (no such account) is false after the same work as a wrong password.
    bool matches(const QString& sealed, const QString& plain) const;

private:
    QByteArray m_key;
    // A sealed random password, opened in place of a missing account's.
    QString m_nothing;
};
