#pragma once

#include "records/RecordError.h"
#include "records/StudentByFeeRecord.h"
#include "service/ServiceAnswer.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QStringList>

#include <functional>

// What a controller can get out of a list answer, as text: the answer's members beside "data",
// whether it has data, and the members, objects and first object read from "data" (or the error
// each read raised, with its text). Two readers of the same bytes must give equal readings.
struct ListReading
{
    QJsonObject rest;
    bool hasData = false;
    QString students;
    QString feeRecords; // read key by key (the fee lists' way)
    QString objects;
    QString first;

    friend bool operator==(const ListReading&, const ListReading&) = default;

    static ListReading of(const ServiceAnswer& answer)
    {
        ListReading reading;
        reading.rest = answer.json;
        if (reading.rest.value(QLatin1String("data")).isArray())
            reading.rest.remove(QLatin1String("data"));
        reading.hasData = answer.hasData();
        reading.students = outcome([&] {
            QStringList lines;
            for (const Student& s : answer.records<Student>()) {
                QStringList values;
                for (int i = 0; i < Student::fieldCount; ++i)
                    values << s.*Student::fieldAt(i);
                lines << values.join(QChar(0x1f));
            }
            return lines.join(QChar('\n'));
        });
        reading.feeRecords = outcome([&] {
            QStringList lines;
            for (const StudentByFeeRecord& r : answer.records<StudentByFeeRecord>()) {
                QStringList values;
                for (const std::optional<QString>& value : {r.local_id, r.name, r.father_name, r.image_url,
                                                            r.coming_fee_date, r.last_fee_date, r.phone, r.fee})
                    values << value.value_or(QStringLiteral("(none)"));
                lines << values.join(QChar(0x1f));
            }
            return lines.join(QChar('\n'));
        });
        reading.objects = outcome([&] {
            QJsonArray array;
            for (const QJsonObject& object : answer.dataObjects())
                array.append(object);
            return QString::fromUtf8(QJsonDocument(array).toJson(QJsonDocument::Compact));
        });
        reading.first = outcome(
            [&] { return QString::fromUtf8(QJsonDocument(answer.firstDataObject()).toJson(QJsonDocument::Compact)); });
        return reading;
    }

    QString describe() const
    {
        return QStringLiteral("rest=%1 hasData=%2\nstudents=%3\nfee records=%4\nobjects=%5\nfirst=%6")
            .arg(QString::fromUtf8(QJsonDocument(rest).toJson(QJsonDocument::Compact)))
            .arg(hasData)
            .arg(students, feeRecords, objects, first);
    }

private:
    static QString outcome(const std::function<QString()>& read)
    {
        try {
            return read();
        } catch (const RecordError& error) {
            return QStringLiteral("RecordError: ") + error.message();
        } catch (const ServiceError& error) {
            return QStringLiteral("ServiceError: ") + error.message();
        }
    }
};
