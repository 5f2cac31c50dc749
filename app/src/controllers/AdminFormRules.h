#pragma once

#include "controllers/Notice.h"

#include <QString>

#include <optional>

// The checks the add-admin and the super-admin credential forms run before anything is sent. Each
// gives the first problem as the message dialog to show, or none when the texts may be sent.
// Lengths count characters as typed (spaces too); nothing is trimmed.
class AdminFormRules
{
public:
    static constexpr int kMinimumLength = 4;

    // Name, then user name, then password: each must be there and at least four characters long.
    static std::optional<Notice> newAdminProblem(const QString& name, const QString& username, const QString& password);
    // All four texts must be there; then the new user name and the new password must be at least
    // four characters long. The previous texts only have to be there.
    static std::optional<Notice> credentialsProblem(const QString& previousUsername, const QString& previousPassword,
                                                    const QString& newUsername, const QString& newPassword);

    // Characters as the operator sees them (code points), so a letter outside the basic plane counts once.
    static qsizetype characters(const QString& text);
    static bool isShort(const QString& text) { return characters(text) < kMinimumLength; }
};
