#pragma once

#include "records/Student.h"

#include <QCoro/QCoroTask>
#include <QList>

#include <memory>

class AllStudentsController;

// The gym's members read for a screen that lists, searches or joins them. A read that fails has
// been told to the operator by the controller already; the screen gets no members and knows it
// failed, and shows what it has.
class MemberRoll
{
public:
    struct Read
    {
        QList<Student> members;
        bool failed = false;
    };

    // Never throws. The controller is held until the answer is in, whatever happens to the screen.
    static QCoro::Task<Read> read(std::shared_ptr<AllStudentsController> controller);
};
