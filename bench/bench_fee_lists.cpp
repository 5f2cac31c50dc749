// Fee lists at a busy month: 5,000 members and 5,000 fee records of one month, from the answer's
// bytes to a drawn first page, then a filter change and scrolling page by page, for the monthly
// paid/pending list, the monthly collection (admin filter and total) and the pending dues.
//
//   bench_fee_lists [--records N] [--runs R]
//
// The service is not involved: the answers are built here and read by the same code the requests
// use (ServiceClient::readListAnswer, record readers), then shown in the screens' model and list.
// Each list's bytes are also read the whole-object way (charset decode, QJsonDocument, readers)
// for comparison.

#include "controllers/FeeListRead.h"
#include "controllers/ShowPendingFeeController.h"
#include "core/Commons.h"
#include "records/Pending.h"
#include "records/StudentByFeeRecord.h"
#include "service/ServiceClient.h"
#include "ui/fees/CollectedFeeModel.h"
#include "ui/fees/FeeListPanel.h"
#include "ui/fees/PaidPendingModel.h"
#include "ui/fees/PendingDuesModel.h"
#include "ui/shell/Theme.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QScrollBar>
#include <QTableView>

#include <algorithm>
#include <cstdio>
#include <functional>

namespace {

const char* const kFirst[] = {"Ali", "Saliha", "Usman", "Ayesha", "Bilal", "Fatima", "Hamza", "Zainab", "Omar", "Hira"};
const char* const kLast[]
    = {"Khan", "Ahmed", "Butt", "Malik", "Qureshi", "Sheikh", "Raza", "Iqbal", "Chaudhry", "Javed"};
const char* const kAdmins[] = {"Sara", "Ahmed Raza", "Sara Khan", "Bilal"};

QString name(int i)
{
    return QString("%1 %2").arg(kFirst[i % 10], kLast[(i / 10) % 10]);
}
QString father(int i)
{
    return QString("%1 %2").arg(kFirst[(i / 7) % 10], kLast[i % 10]);
}
// No photos: the list draws the placeholder (no network in a benchmark).
QByteArray bytesOf(const QJsonArray& data)
{
    return QJsonDocument(QJsonObject{{"message", "DATA FETCHED SUCCESSFULLY"}, {"data", data}})
        .toJson(QJsonDocument::Compact);
}

QByteArray membersAnswer(int count)
{
    QJsonArray data;
    for (int i = 1; i <= count; ++i)
        data.append(QJsonObject{{"id", QString::number(100000 + i)},
                                {"local_id", QString::number(i)},
                                {"name", name(i)},
                                {"father_name", father(i)},
                                {"fee", "2000"},
                                {"coming_fee_date", QString("%1 Mar, 2025").arg(1 + i % 28, 2, 10, QChar('0'))},
                                {"last_fee_date", "05 Feb, 2025"},
                                {"package", "Standard Package"}});
    return bytesOf(data);
}

// Four records in five belong to a member; of the fifth, one in ten is a second payment of the
// member before and the others belong to deleted members (skipped by the counts).
QByteArray feesAnswer(int count)
{
    QJsonArray data;
    for (int i = 1; i <= count; ++i) {
        const int memberId = i % 5 ? i : (i % 50 == 0 ? i - 1 : count + i);
        data.append(QJsonObject{{"id", QString::number(i)},
                                {"student_id", QString::number(memberId)},
                                {"name", name(memberId)},
                                {"father_name", father(memberId)},
                                {"amount", QString::number(1500 + (i % 5) * 250)},
                                {"recieve_date", "05 Mar, 2025"},
                                {"month", "March"},
                                {"year", "2025"},
                                {"takenBy", kAdmins[i % 4]},
                                {"remaining_amount", "0"}});
    }
    return bytesOf(data);
}

QByteArray duesAnswer(int count)
{
    QJsonArray data;
    for (int i = 1; i <= count; ++i)
        data.append(QJsonObject{{"id", QString::number(i)},
                                {"student_id", QString::number(i)},
                                {"name", name(i)},
                                {"father_name", father(i)},
                                {"total_amount", "2000"},
                                {"pending_amount", "500"},
                                {"date", "05 Mar, 2025"},
                                {"regarding", "Fee of March"},
                                {"status", "0"}});
    return bytesOf(data);
}

ServiceAnswer read(const QByteArray& bytes)
{
    return ServiceClient::readListAnswer(200, bytes, "application/json");
}

ServiceAnswer readWhole(const QByteArray& bytes)
{
    return ServiceAnswer{200, ServiceClient::parseObject(ServiceClient::decodeBody(bytes, "application/json"))};
}

double median(QList<double> values)
{
    std::sort(values.begin(), values.end());
    return values.isEmpty() ? 0 : values.at(values.size() / 2);
}

double ms(QElapsedTimer& t)
{
    const double v = t.nsecsElapsed() / 1e6;
    t.restart();
    return v;
}

// What the event loop does after a model change: lay out the page shown, then draw the rows.
void paint(FeeListPanel* panel)
{
    QCoreApplication::processEvents();
    panel->table()->viewport()->repaint();
}

// Scrolls the list from top to bottom a page at a time, repainting each page; median and worst
// page in ms.
std::pair<double, double> scrollPages(FeeListPanel* panel)
{
    QScrollBar* bar = panel->table()->verticalScrollBar();
    QList<double> pages;
    QElapsedTimer t;
    for (int value = 0; value <= bar->maximum(); value += bar->pageStep()) {
        t.start();
        bar->setValue(value);
        paint(panel);
        pages << t.nsecsElapsed() / 1e6;
    }
    bar->setValue(0);
    return {median(pages), pages.isEmpty() ? 0 : *std::max_element(pages.begin(), pages.end())};
}

struct Figures
{
    QList<double> whole, read, model, firstPage, filter, scrollMedian, scrollWorst;
    int pages = 0;
    void print(const char* title, const char* filterWhat) const
    {
        std::printf("%s\n", title);
        if (whole.isEmpty())
            std::printf("  answer bytes -> records     : %8.1f ms\n", median(read));
        else
            std::printf("  answer bytes -> records     : %8.1f ms (whole-object reading %.1f ms: %.1fx faster)\n",
                        median(read), median(whole), median(whole) / median(read));
        std::printf("  records -> model            : %8.1f ms\n", median(model));
        std::printf("  first page drawn            : %8.1f ms\n", median(firstPage));
        std::printf("  %-27s : %8.1f ms (filter and redraw)\n", filterWhat, median(filter));
        std::printf("  scroll, one page            : %8.2f ms median, %.2f ms worst of %d pages\n",
                    median(scrollMedian), median(scrollWorst), pages);
    }
};

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    Theme::install(app);
    int records = 5000;
    int runs = 7;
    const QStringList args = app.arguments();
    for (int i = 1; i + 1 < args.size(); ++i) {
        if (args[i] == "--records")
            records = args[i + 1].toInt();
        else if (args[i] == "--runs")
            runs = args[i + 1].toInt();
    }
    Subscriber gym;
    gym.id = "7";
    Commons::setSubscriber(gym);
    ServiceClient::setBaseUrl("http://127.0.0.1:9");

    const QByteArray members = membersAnswer(records);
    const QByteArray fees = feesAnswer(records);
    const QByteArray dues = duesAnswer(records);
    std::printf("members: %d (%.1f MB), fee records of the month: %d (%.1f MB), pending dues: %d\n", records,
                members.size() / 1048576.0, records, fees.size() / 1048576.0, records);

    Figures paid, monthly, open;
    for (int run = 0; run < runs; ++run) {
        QElapsedTimer t;
        // Monthly paid/pending: members, the month's records, "Show Record", then the filter.
        {
            PaidPendingModel model;
            FeeListPanel panel("bench", &model, QString());
            panel.resize(1200, 700);
            panel.show();
            QCoreApplication::processEvents();
            t.start();
            {
                const QList<StudentByFeeRecord> before = readWhole(members).records<StudentByFeeRecord>();
                const QList<StudentFee> beforeMonth = FeeListRead::feeRecords(readWhole(fees));
                Q_UNUSED(before);
                Q_UNUSED(beforeMonth);
            }
            paid.whole << ms(t);
            QList<StudentByFeeRecord> list = read(members).records<StudentByFeeRecord>();
            const QList<StudentFee> month = FeeListRead::feeRecords(read(fees));
            paid.read << ms(t);
            model.setMembers(std::move(list));
            const auto counts = model.applyPaidRecords(month);
            paid.model << ms(t);
            paint(&panel);
            paid.firstPage << ms(t);
            model.setFilter("Pending");
            paint(&panel);
            paid.filter << ms(t);
            model.setFilter("All");
            const auto [mid, worst] = scrollPages(&panel);
            paid.scrollMedian << mid;
            paid.scrollWorst << worst;
            paid.pages
                = panel.table()->verticalScrollBar()->maximum() / panel.table()->verticalScrollBar()->pageStep() + 1;
            if (run == 0)
                std::printf("(Paid: %d, Pending: %d)\n", counts.paid, counts.pending);
        }
        // Monthly collection: the month's records, the admin filter and the total.
        {
            CollectedFeeModel model;
            FeeListPanel panel("bench", &model, QString());
            panel.resize(1200, 700);
            panel.show();
            QCoreApplication::processEvents();
            t.start();
            FeeListRead::feeRecords(readWhole(fees));
            monthly.whole << ms(t);
            QList<StudentFee> month = FeeListRead::feeRecords(read(fees));
            monthly.read << ms(t);
            model.setRecords(std::move(month));
            const QString total = model.totalText();
            monthly.model << ms(t);
            paint(&panel);
            monthly.firstPage << ms(t);
            model.filterStudents("sara");
            const QString filtered = model.totalText();
            paint(&panel);
            monthly.filter << ms(t);
            model.filterStudents("All");
            const auto [mid, worst] = scrollPages(&panel);
            monthly.scrollMedian << mid;
            monthly.scrollWorst << worst;
            monthly.pages = paid.pages;
            if (run == 0)
                std::printf("(%s; admin \"sara\": %s)\n", qPrintable(total), qPrintable(filtered));
        }
        // Open pending dues (reversed on load).
        {
            PendingDuesModel model(PendingDuesModel::Dues::Open);
            FeeListPanel panel("bench", &model, QString());
            panel.resize(1200, 700);
            panel.show();
            QCoreApplication::processEvents();
            t.start();
            {
                const QList<Pending> before = readWhole(dues).records<Pending>();
                Q_UNUSED(before);
            }
            open.whole << ms(t);
            // As CheckFeeRecordsController reads them: the list answer's reader.
            QList<Pending> list = read(dues).records<Pending>();
            open.read << ms(t);
            model.setRecords(std::move(list));
            open.model << ms(t);
            paint(&panel);
            open.firstPage << ms(t);
            model.setRecords(read(dues).records<Pending>()); // the reload after an action
            paint(&panel);
            open.filter << ms(t);
            const auto [mid, worst] = scrollPages(&panel);
            open.scrollMedian << mid;
            open.scrollWorst << worst;
            open.pages = paid.pages;
        }
        QCoreApplication::processEvents();
    }
    std::printf("medians of %d runs\n", runs);
    paid.print("Track Monthly Fee (5,000 members, 5,000 records):", "filter \"Pending\"");
    monthly.print("Monthly collected fee (5,000 records):", "admin \"sara\" + total");
    open.print("Pending dues (5,000 dues):", "reload after an action");
    return 0;
}
