#pragma once

#include "store/BoxKey.h"

#include <QByteArrayView>
#include <QHashFunctions>

#include <cstring>

// A key as it lies in frame bytes: no copy, valid while those bytes live.
// It carries its hash, so that probing the index compares hashes before it touches the
// key bytes, which lie scattered through the file's bytes.
struct BoxKeyView
{
    const char* text = nullptr; // UTF-8 bytes of a text key
    quint32 size = 0;
    quint32 number = 0; // value of an integer key
    size_t hash = 0;
    bool isText = false;

    static BoxKeyView ofInt(quint32 n) { return {nullptr, 0, n, qHash(n, 0x9E3779B9u), false}; }
    static BoxKeyView ofText(QByteArrayView utf8)
    {
        return {utf8.data(), quint32(utf8.size()), 0, hashText(utf8), true};
    }

    // Keys of up to 16 bytes (ids, in practice) are hashed from two overlapping reads and a
    // multiply-xorshift mix, inline: opening a box hashes one key per frame, and a library call
    // per key costs more than the rest of indexing the frame. Longer keys go to qHash.
    static size_t hashText(QByteArrayView utf8)
    {
        const char* p = utf8.data();
        const size_t n = size_t(utf8.size());
        if (n > 16)
            return qHash(utf8, 0);
        quint64 a = 0;
        quint64 b = 0;
        if (n >= 8) {
            std::memcpy(&a, p, 8);
            std::memcpy(&b, p + n - 8, 8);
        } else if (n >= 4) {
            quint32 x, y;
            std::memcpy(&x, p, 4);
            std::memcpy(&y, p + n - 4, 4);
            a = x;
            b = y;
        } else if (n > 0) {
            a = quint64(quint8(p[0])) | quint64(quint8(p[n / 2])) << 8 | quint64(quint8(p[n - 1])) << 16;
        }
        quint64 h = (a ^ 0x9E3779B97F4A7C15ull) * 0xBF58476D1CE4E5B9ull;
        h ^= (b + n) * 0x94D049BB133111EBull;
        h ^= h >> 31;
        h *= 0xD6E8FEB86659FD93ull;
        h ^= h >> 32;
        return size_t(h);
    }

    BoxKey toKey() const { return isText ? BoxKey(QString::fromUtf8(text, qsizetype(size))) : BoxKey(number); }

    friend bool operator==(const BoxKeyView& a, const BoxKeyView& b)
    {
        if (a.hash != b.hash || a.isText != b.isText)
            return false;
        if (!a.isText)
            return a.number == b.number;
        if (a.size != b.size)
            return false;
        // Keys are short and usually equal when their hashes are: a plain loop costs a fraction
        // of a library call here, which opening a box pays once per rewritten frame.
        for (quint32 i = 0; i < a.size; ++i)
            if (a.text[i] != b.text[i])
                return false;
        return true;
    }

    friend size_t qHash(const BoxKeyView& k, size_t seed = 0) { return k.hash ^ seed; }
};
