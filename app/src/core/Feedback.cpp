/*
 * Keeps a pointer to the installed Feedback, with a silent fallback that is used whenever none is
 * installed.
 */
#include "core/Feedback.h"

namespace {

class SilentFeedback final : public Feedback
{
public:
    void showCommonDialog(const QString&, const QString&) override {}
    void showSnackbar(const QString&, const QString&, SnackbarStyle) override {}
    void showProgressDialog() override {}
    void hideProgressDialog() override {}
    bool isProgressDialogOpen() const override { return false; }
    // The silent version declines every confirmation, so no confirmed change goes ahead without a
    // real implementation.
    QCoro::Task<bool> confirm(Confirmation) override { co_return false; }
    QCoro::Task<void> showRecordDialog(RecordDialog) override { co_return; }
};

SilentFeedback silent;
Feedback* installed = nullptr;
quint64 installations = 0;

} // namespace

Feedback& Feedback::instance()
{
    return installed ? *installed : silent;
}

void Feedback::install(Feedback* feedback)
{
    installed = feedback;
    // Counted even when nullptr is installed.
    ++installations;
}

quint64 Feedback::installation()
{
    return installations;
}
