#pragma once

#include "controllers/Notice.h"
#include "controllers/ReadFailed.h"
#include "service/ServiceAnswer.h"

#include <QJsonObject>
#include <QList>
#include <QString>
#include <QStringList>

// The answer rules every section controller shares, so that a controller states only its own
// texts. Record readers and malformed "data" throw; callers treat that like a transport failure.
class AnswerRules
{
public:
    static inline const QString fetchedText = QStringLiteral("DATA FETCHED SUCCESSFULLY");

    enum class StatusField {
        Ignored,
        // The body's "status" must be 200 as well (the inventory and monthly sales reads).
        Required,
    };

    // List read: 200 with "DATA FETCHED SUCCESSFULLY" gives the records of "data" in order; 200
    // with another message and 404 give an empty list silently; any other status shows
    // `onError` and gives an empty list.
    template <typename Record>
    static QList<Record> listRead(const ServiceAnswer& answer, const Notice& onError,
                                  StatusField statusField = StatusField::Ignored)
    {
        return holdsRecords(answer, onError, statusField) ? answer.records<Record>() : QList<Record>{};
    }

    // The same for a read whose figures are totalled or marked: after `onError` it throws
    // ReadFailed, so that no screen shows figures from a list it did not get.
    template <typename Record>
    static QList<Record> reportedListRead(const ServiceAnswer& answer, const Notice& onError,
                                          StatusField statusField = StatusField::Ignored)
    {
        return holdsReportedRecords(answer, onError, statusField) ? answer.records<Record>() : QList<Record>{};
    }

    // The verdict under both, for a list read whose records are made otherwise: true when "data"
    // holds the records, false for an empty list; any other status shows `onError` and gives false
    // (holdsRecords) or throws ReadFailed (holdsReportedRecords).
    static bool holdsRecords(const ServiceAnswer& answer, const Notice& onError,
                             StatusField statusField = StatusField::Ignored);
    static bool holdsReportedRecords(const ServiceAnswer& answer, const Notice& onError,
                                     StatusField statusField = StatusField::Ignored);

    enum class ListOutcome { Records, Empty, Error };
    static ListOutcome judgeList(const ServiceAnswer& answer, StatusField statusField = StatusField::Ignored);

    // Write (add, update, delete): which of the three ways the answer went. The caller shows what
    // its screen says for each.
    enum class WriteOutcome {
        Success,      // 200 and one of the endpoint's success texts
        OtherMessage, // 200 with any other message (answer.message() tells which)
        Failure,      // any status but 200
    };
    static WriteOutcome write(const ServiceAnswer& answer, const QStringList& successTexts);

    // Sign-in read: any status but 200 is a refusal; 200 without "data" is its own case; else the
    // account is the first object of "data" (an empty or malformed list throws ServiceError).
    enum class SignInOutcome { Refused, NoData, Account };
    struct SignIn
    {
        SignInOutcome outcome;
        QJsonObject account;
    };
    static SignIn signInRead(const ServiceAnswer& answer);

    // Status-only operations decide on the HTTP status alone.
    static bool statusOnly(const ServiceAnswer& answer) { return answer.isOk(); }
};
