#pragma once

#include <QJsonObject>
#include <QString>

#include <optional>

// A staff account. The signed-in one is kept in the "admins" box; type "1" is the super-admin.
struct Admin
{
    std::optional<QString> id;
    std::optional<QString> subscriber_id;
    std::optional<QString> name;
    std::optional<QString> type;
    std::optional<QString> username;
    // Only in memory (admin lists straight from the service); never stored in a box.
    std::optional<QString> password;

    // id and subscriber_id: absent when absent or null; name, type, username, password: "" then.
    // A present value that is not a string throws RecordError.
    static Admin fromJson(const QJsonObject& json);
    // Absent fields become null. The password is left out so that printing a record never shows it.
    QJsonObject toJson() const;

    friend bool operator==(const Admin&, const Admin&) = default;
};
