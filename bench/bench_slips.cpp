// Builds 1,000 fee slips (layout + PDF bytes) and prints the time per slip.
// Target on the front-desk machine: under 2 ms per slip.

#include "print/SlipBuilder.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTextStream>

#include <algorithm>

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    constexpr int slips = 1000;
    constexpr int rounds = 3;

    FeeSlipData data{{QStringLiteral("Iron Temple Strength and Conditioning Academy"), QStringLiteral("03001234567")},
                     {},
                     QStringLiteral("Muhammad Ali Khan"),
                     QStringLiteral("Ahmed Raza Khan"),
                     QStringLiteral("2500"),
                     QStringLiteral("January"),
                     QStringLiteral("2025"),
                     QStringLiteral("05 Mar, 2025"),
                     QStringLiteral("500"),
                     QStringLiteral("Sara")};

    QTextStream out(stdout);
    qint64 bytes = 0;
    double best = 1e9;
    for (int round = 0; round < rounds; ++round) {
        QElapsedTimer timer;
        timer.start();
        for (int i = 0; i < slips; ++i) {
            data.memberId = QString::number(1000 + i);
            bytes += SlipBuilder::feeSlip(data).size();
        }
        const double perSlip = timer.nsecsElapsed() / 1e6 / slips;
        best = std::min(best, perSlip);
        out << "round " << round + 1 << ": " << slips << " fee slips, " << perSlip << " ms per slip\n";
    }
    out << "best: " << best << " ms per slip (" << bytes / (rounds * slips) << " bytes each)\n";
    return bytes > 0 ? 0 : 1;
}
