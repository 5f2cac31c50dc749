#pragma once

#include <QJsonObject>
#include <QString>

#include <optional>

// One expense of the gym as the service lists it. Every field is an optional text: an absent key
// or null reads as no value, any other kind than a string throws RecordError.
struct Expence
{
    std::optional<QString> id; // identifies the record for deletion
    std::optional<QString> name;
    std::optional<QString> amount; // as typed; whole rupees expected
    std::optional<QString> date;   // the day it was entered, "dd MMM, yyyy"
    std::optional<QString> month;  // as listed, "Febuary" included
    std::optional<QString> year;

    static Expence fromJson(const QJsonObject& json);

    friend bool operator==(const Expence&, const Expence&) = default;
};
