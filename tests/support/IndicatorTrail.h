#pragma once

#include "FeedbackRecorder.h"

#include <QStringList>

// What a run did wrong with the progress indicator, read from a recorder's calls in order: an
// indicator closed when none was up (closed by someone who did not open it), opened again while up
// (a second owner instead of one shared wait), a message shown under it, or left up at the end.
// Empty when the run was clean.
inline QStringList indicatorSlips(const FeedbackRecorder& feedback)
{
    using Kind = FeedbackRecorder::Kind;
    QStringList slips;
    bool up = false;
    for (const FeedbackRecorder::Call& call : feedback.calls()) {
        switch (call.kind) {
        case Kind::ProgressShown:
            if (up)
                slips << QStringLiteral("opened while up");
            up = true;
            break;
        case Kind::ProgressHidden:
            if (!up)
                slips << QStringLiteral("closed while down");
            up = false;
            break;
        default:
            if (up)
                slips << QStringLiteral("\"%1\" shown under the indicator").arg(call.title);
            break;
        }
    }
    if (up)
        slips << QStringLiteral("left up");
    return slips;
}
