/*
 * Seals and opens short strings with libsodium's secretbox under one key, kept in a file that only
 * its owner may read or write. The constructor loads the key, writing a random one when the file
 * is missing. It also seals a random string that matches opens in place of an empty value. A
 * sealed string is the base64 of the nonce followed by the MAC and ciphertext.
 */
#include "SecretBox.h"

#include <QFile>
#include <QFileInfo>
#include <sodium.h>
#include <stdexcept>

SecretBox::SecretBox(const QString& keyFile)
{
    if (sodium_init() < 0)
        throw std::runtime_error("libsodium cannot start");
    QFile file(keyFile);
    const auto ownerOnly = QFileDevice::ReadOwner | QFileDevice::WriteOwner;
    if (!file.exists()) {
        QByteArray key(crypto_secretbox_KEYBYTES, Qt::Uninitialized);
        randombytes_buf(key.data(), key.size());
        // NewOnly with owner-only permissions: the key is never readable by others, not even briefly.
        if (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly, ownerOnly) || file.write(key) != key.size()
            || !file.flush()) {
            // A failed write removes the file, so the next start makes a new key instead of
            // reading a short one.
            file.remove();
            throw std::runtime_error("cannot write the key file " + keyFile.toStdString());
        }
        file.close();
    }
    // A key file that group or others may read or write is narrowed to the owner, or refused when
    // that fails.
    if (file.permissions()
        & (QFileDevice::ReadGroup | QFileDevice::ReadOther | QFileDevice::WriteGroup | QFileDevice::WriteOther)) {
        if (!file.setPermissions(ownerOnly))
            throw std::runtime_error("the key file " + keyFile.toStdString() + " is readable by others");
    }
    if (!file.open(QIODevice::ReadOnly))
        throw std::runtime_error("cannot read the key file " + keyFile.toStdString());
    m_key = file.readAll();
    if (m_key.size() != crypto_secretbox_KEYBYTES)
        throw std::runtime_error("the key file " + keyFile.toStdString() + " is damaged");
    unsigned char random[16];
    randombytes_buf(random, sizeof random);
    m_nothing = seal(QString::fromLatin1(QByteArray(reinterpret_cast<const char*>(random), sizeof random).toHex()));
}

QString SecretBox::seal(const QString& plain) const
{
    const QByteArray message = plain.toUtf8();
    // A 5-byte message gives 24 nonce + 16 MAC + 5 = 45 bytes, which is 60 base64 characters.
    QByteArray out(crypto_secretbox_NONCEBYTES + crypto_secretbox_MACBYTES + message.size(), Qt::Uninitialized);
    auto* nonce = reinterpret_cast<unsigned char*>(out.data());
    randombytes_buf(nonce, crypto_secretbox_NONCEBYTES);
    crypto_secretbox_easy(nonce + crypto_secretbox_NONCEBYTES,
                          reinterpret_cast<const unsigned char*>(message.constData()), message.size(), nonce,
                          reinterpret_cast<const unsigned char*>(m_key.constData()));
    return QString::fromLatin1(out.toBase64());
}

std::optional<QString> SecretBox::open(const QString& sealed) const
{
    const QByteArray raw = QByteArray::fromBase64(sealed.toLatin1());
    // Anything shorter than a nonce and a MAC cannot hold a message.
    if (raw.size() < int(crypto_secretbox_NONCEBYTES + crypto_secretbox_MACBYTES))
        return std::nullopt;
    const auto* nonce = reinterpret_cast<const unsigned char*>(raw.constData());
    const qsizetype cipherSize = raw.size() - crypto_secretbox_NONCEBYTES;
    QByteArray plain(cipherSize - crypto_secretbox_MACBYTES, Qt::Uninitialized);
    if (crypto_secretbox_open_easy(reinterpret_cast<unsigned char*>(plain.data()), nonce + crypto_secretbox_NONCEBYTES,
                                   cipherSize, nonce, reinterpret_cast<const unsigned char*>(m_key.constData()))
        != 0)
        return std::nullopt;
    return QString::fromUtf8(plain);
}

bool SecretBox::matches(const QString& sealed, const QString& plain) const
{
    // An empty stored value is opened as m_nothing, so it takes the same open and compare as a
    // real one. The final test still makes it fail.
    const auto stored = open(sealed.isEmpty() ? m_nothing : sealed);
    if (!stored)
        return false;
    const QByteArray a = stored->toUtf8();
    const QByteArray b = plain.toUtf8();
    // sodium_memcmp takes the same time wherever the bytes differ. It needs equal lengths, so
    // differing lengths fail first.
    const bool same = a.size() == b.size() && sodium_memcmp(a.constData(), b.constData(), a.size()) == 0;
    return same && !sealed.isEmpty();
}
