#pragma once

#include <QString>

// Outcome of a put or clear. Writes finish before the call returns, so this is the "completion".
struct StoreResult
{
    bool ok = true;
    QString error; // why it failed; empty when ok

    static StoreResult success() { return {}; }
    static StoreResult failure(const QString& why) { return {false, why}; }
    explicit operator bool() const { return ok; }
};
