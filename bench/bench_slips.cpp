// Builds 1,000 fee slips (layout + PDF bytes) and prints the time per slip, for Latin
// names and for Urdu names (shaped, with an embedded font).
// Target on the front-desk machine: under 2 ms per Latin slip; an Urdu slip well under the
// time a person waits for the print dialog (say 50 ms).

#include "print/SlipBuilder.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTextStream>

#include <algorithm>
#include <utility>

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    constexpr int slips = 1000;
    constexpr int rounds = 3;

    FeeSlipData data{{QStringLiteral("Iron Temple Strength and Conditioning Academy"), QStringLiteral("03001234567")},
                     {.name = QStringLiteral("Muhammad Ali Khan"),
                      .fatherName = QStringLiteral("Ahmed Raza Khan"),
                      .amount = QStringLiteral("2500"),
                      .pending = QStringLiteral("500"),
                      .month = QStringLiteral("January"),
                      .year = QStringLiteral("2025"),
                      .date = QStringLiteral("05 Mar, 2025"),
                      .receivedBy = QStringLiteral("Sara")}};

    FeeSlipData urdu = data;
    urdu.payment.name = QStringLiteral("\u0639\u0644\u06CC \u0631\u0636\u0627 \u062E\u0627\u0646");
    urdu.payment.fatherName = QStringLiteral("\u0645\u062D\u0645\u062F \u0639\u0628\u062F \u0627\u0644\u0644\u0647");

    QTextStream out(stdout);
    qint64 bytes = 0;
    for (auto [kind, slip] : {std::pair{"Latin", data}, std::pair{"Urdu", urdu}}) {
        qint64 kindBytes = 0;
        double best = 1e9;
        for (int round = 0; round < rounds; ++round) {
            QElapsedTimer timer;
            timer.start();
            for (int i = 0; i < slips; ++i) {
                slip.payment.memberId = QString::number(1000 + i);
                kindBytes += SlipBuilder::feeSlip(slip).size();
            }
            const double perSlip = timer.nsecsElapsed() / 1e6 / slips;
            best = std::min(best, perSlip);
            out << kind << " round " << round + 1 << ": " << slips << " fee slips, " << perSlip << " ms per slip\n";
        }
        out << kind << " best: " << best << " ms per slip (" << kindBytes / (rounds * slips) << " bytes each)\n";
        bytes += kindBytes;
    }
    return bytes > 0 ? 0 : 1;
}
