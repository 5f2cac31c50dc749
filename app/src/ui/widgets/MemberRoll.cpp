/*
 * Awaits the controller's full member list and turns any std::exception into an empty result with
 * `failed` set.
 */
#include "ui/widgets/MemberRoll.h"

#include "controllers/AllStudentsController.h"

#include <exception>

QCoro::Task<MemberRoll::Read> MemberRoll::read(std::shared_ptr<AllStudentsController> controller)
{
    Read result;
    try {
        result.members = co_await controller->getAllStudentsList();
    } catch (const std::exception&) {
        result.failed = true;
    }
    co_return result;
}
