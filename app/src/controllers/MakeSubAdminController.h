#pragma once

#include "controllers/Notice.h"
#include "core/Observable.h"

#include <QCoro/QCoroTask>
#include <QString>

#include <optional>

// The texts of the add-admin form and the request that creates a plain admin. One registered
// instance serves the whole run, so what was typed and not sent is still there on the next visit.
class MakeSubAdminController
{
public:
    static inline const QString added = QStringLiteral("added");
    static inline const QString alreadyFound = QStringLiteral("Admin Already found");
    static inline const QString somethingWentWrong = QStringLiteral("Something went wrong");

    Observable<QString> name{QString()};
    Observable<QString> username{QString()};
    Observable<QString> password{QString()};

    // The form's checks on the texts as they stand: the first problem, or none.
    std::optional<Notice> check() const;

    // Sends the three texts (always as type 0). Holds the progress indicator
    // until the answer arrives. "added" (the new-admin dialog with the texts as sent,
    // then the form is cleared), "Admin Already found" (its dialog; the texts stay),
    // "Something went wrong" (status other than 200, or no readable answer: "Error" with the
    // cause) or "" for any other message (nothing shown, the texts stay).
    QCoro::Task<QString> pleaseMakeSubAdmin();

    static void showNewAdminDialog(const QString& gymName, const QString& name, const QString& username,
                                   const QString& password);
    static void showAlreadyDialog();
};
