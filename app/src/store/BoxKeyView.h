#pragma once

#include "store/BoxKey.h"

#include <QByteArrayView>
#include <QHashFunctions>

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
        return {utf8.data(), quint32(utf8.size()), 0, qHash(utf8, 0), true};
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
