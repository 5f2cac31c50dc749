#pragma once

#include "records/Student.h"

#include <QCoro/QCoroTask>
#include <QList>
#include <QString>

// The member requests several sections share: the whole member list and deleting one member.
// It holds no state of its own; one registered instance serves the whole run.
class AllStudentsController
{
public:
    // All members of the gym in the service's order. 200 without the success message and 404 give
    // an empty list silently; another status the red "Error" snackbar and an empty list. A failure
    // below HTTP, a body that is not a JSON object or a member value of the wrong kind shows the
    // "Error" dialog with the cause and then throws ServiceError: no partial list is ever returned.
    QCoro::Task<QList<Student>> getAllStudentsList();

    // Deletes the member (`local_id`) with its fee and attendance records and its photo. Holds
    // the progress indicator until the answer arrives. True on status 200. A request that
    // gets no answer is logged, not shown, and gives false.
    QCoro::Task<bool> deleteStudentPlease(QString memberId, QString imageUrl);
};
