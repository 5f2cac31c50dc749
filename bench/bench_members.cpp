// Member list at gym scale: 20,000 members from the answer's bytes to a drawn first page, and one
// search keystroke over them, beside QJsonDocument::fromJson alone and simdjson's parse alone on
// the same bytes, and beside the whole-object reading (charset decode, QJsonDocument, readers).
//
//   bench_members [--members N] [--runs R] [--screenshots DIR]
//
// The service is not involved: the answer is built here and read by the same code the member
// request uses (ServiceClient::readListAnswer, answer rules, Student reader), then shown.

#include "controllers/AnswerRules.h"
#include "core/Commons.h"
#include "records/Student.h"
#include "service/JsonParserCache.h"
#include "service/ServiceClient.h"
#include "store/Dbfunctions.h"
#include "store/LocalStore.h"
#include "ui/members/AddNewMember.h"
#include "ui/members/ShowMembers.h"
#include "ui/shell/OverlayDialog.h"
#include "ui/shell/Theme.h"
#include "ui/widgets/MemberListModel.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QLineEdit>
#include <QListView>
#include <QTemporaryDir>

#include <simdjson.h>

#include <algorithm>
#include <cstdio>

namespace {

const char* const kFirst[] = {"Ali", "Saliha", "Usman", "Ayesha", "Bilal", "Fatima", "Hamza", "Zainab", "Omar", "Hira"};
const char* const kLast[]
    = {"Khan", "Ahmed", "Butt", "Malik", "Qureshi", "Sheikh", "Raza", "Iqbal", "Chaudhry", "Javed"};

// The answer as the service writes it: rows rendered one by one as text, keys in the order of
// its member columns, "data" first (a QJsonObject would sort the keys and leave the heap of a
// 20,000-object tree behind, neither of which the desk ever sees).
QByteArray answerBytes(int count)
{
    QByteArray out;
    out.reserve(qsizetype(count) * 560 + 128);
    out.append("{\"data\":[");
    const auto field = [&out](const char* key, const QString& value, bool last = false) {
        out.append('"').append(key).append("\":\"").append(value.toUtf8()).append(last ? "\"" : "\",");
    };
    for (int i = 1; i <= count; ++i) {
        if (i > 1)
            out.append(',');
        out.append('{');
        field("id", QString::number(100000 + i));
        field("local_id", QString::number(i));
        field("subscriber_id", "7");
        field("name", QString("%1 %2").arg(kFirst[i % 10], kLast[(i / 10) % 10]));
        field("father_name", QString("%1 %2").arg(kFirst[(i / 7) % 10], kLast[i % 10]));
        field("image_url", i % 3 == 0 ? QString() : QString("uploads/member_%1.jpg").arg(i));
        field("phone", QString("0300%1").arg(i, 7, 10, QChar('0')));
        field("cnic", QString("35202-%1-1").arg(i, 7, 10, QChar('0')));
        field("age", "27");
        field("weight", "72");
        field("chest_size", "40");
        field("belly_size", "32");
        field("waist_size", "31");
        field("arm_size", "14");
        field("package", i % 4 ? "Standard Package" : "Special Training Package");
        field("purpose", "Body Building");
        field("fee", "2000");
        field("last_fee_date", "05 Mar, 2025");
        field("admission_fee", "1000");
        field("total", "3000");
        field("due_fee", "0");
        field("joining_date", "05 Jan, 2025");
        field("join_time", "17:05:09");
        field("coming_fee_date", "05 Apr, 2025");
        field("password", QString("%1").arg(i * 7919 % 1000000, 6, 10, QChar('0')));
        field("isActive", i % 5 ? "1" : "0", true);
        out.append('}');
    }
    out.append("],\"message\":\"DATA FETCHED SUCCESSFULLY\",\"status\":200}");
    return out;
}

long vmRssKb()
{
    QFile status("/proc/self/status");
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').value(0).toLong();
    return -1;
}

double median(QList<double> values)
{
    std::sort(values.begin(), values.end());
    return values.isEmpty() ? 0 : values.at(values.size() / 2);
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    Theme::install(app);
    int members = 20000;
    int runs = 7;
    QString shots;
    const QStringList args = app.arguments();
    for (int i = 1; i + 1 < args.size(); ++i) {
        if (args[i] == "--members")
            members = args[i + 1].toInt();
        else if (args[i] == "--runs")
            runs = args[i + 1].toInt();
        else if (args[i] == "--screenshots")
            shots = args[i + 1];
    }

    Subscriber gym;
    gym.id = "7";
    Commons::setSubscriber(gym);
    Admin admin;
    admin.name = QString("Sara");
    Commons::setAdmin(admin);
    // Nothing listens here: the screen's own first request fails at once and leaves it to us.
    ServiceClient::setBaseUrl("http://127.0.0.1:9");

    QTemporaryDir boxes;
    if (!shots.isEmpty() && LocalStore::open(boxes.path()).isEmpty()) {
        MonthlyFee fee;
        fee.id = "1";
        fee.standard_monthly_fee = "2000";
        fee.premium_monthly_fee = "3500";
        fee.admission_fee = "1000";
        Dbfunctions::addOrUpdateMonthlyFee(fee);
    }
    const long rssStart = vmRssKb();
    QByteArray bytes = answerBytes(members);
    // As the service client reads an answer: spare room past the end for the list reader.
    bytes.reserve(bytes.size() + JsonParserCache::readAhead);
    std::printf("members: %d, answer: %.1f MB\n", members, bytes.size() / 1048576.0);
    std::printf("VmRSS before the list (Qt, fonts, answer bytes): %.1f MB (at start %.1f MB)\n", vmRssKb() / 1024.0,
                rssStart / 1024.0);

    QList<double> parseMs, simdMs, keptSimdMs, wholeMs, showMs, keyMs, clearMs, decodeMs, readMs, setMs, paintMs;
    long rssShown = 0;
    QList<long> rssProbe;
    for (int run = 0; run < runs; ++run) {
        QElapsedTimer t;
        if (run == 0)
            rssProbe << vmRssKb();
        auto* screen = new ShowMembers;
        screen->resize(1280, 800);
        screen->show();
        QCoreApplication::processEvents();
        for (int i = 0; i < 50 && screen->isLoading(); ++i)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);

        t.restart();
        // What the member request does with the answer, then the screen's redraw.
        QList<Student> list;
        double decoded = 0, read = 0, set = 0;
        {
            const ServiceAnswer answer = ServiceClient::readListAnswer(200, bytes, "application/json");
            decoded = t.nsecsElapsed() / 1e6;
            if (run == 0)
                rssProbe << vmRssKb();
            if (AnswerRules::judgeList(answer) == AnswerRules::ListOutcome::Records)
                list = answer.records<Student>();
            read = t.nsecsElapsed() / 1e6;
            if (run == 0)
                rssProbe << vmRssKb();
        } // the answer goes as soon as it is read, as in the member request
        screen->setAllMembers(std::move(list));
        set = t.nsecsElapsed() / 1e6;
        screen->view()->viewport()->repaint();
        showMs << t.nsecsElapsed() / 1e6;
        decodeMs << decoded;
        readMs << read - decoded;
        setMs << set - read;
        paintMs << showMs.last() - set;

        auto* search = screen->findChild<QLineEdit*>("memberSearch");
        t.restart();
        search->setText("al"); // one keystroke: "a" already typed
        screen->view()->viewport()->repaint();
        keyMs << t.nsecsElapsed() / 1e6;
        t.restart();
        search->clear();
        screen->view()->viewport()->repaint();
        clearMs << t.nsecsElapsed() / 1e6;

        if (run == 0)
            rssShown = vmRssKb(); // the first showing, as at the desk

        // The bare parses, after the memory figure: the heap they leave behind is not the list's.
        {
            t.start();
            const QJsonDocument alone = QJsonDocument::fromJson(bytes);
            parseMs << t.nsecsElapsed() / 1e6;
        }
        {
            // A new parser: making its buffers is part of the cost.
            t.restart();
            simdjson::dom::parser simd;
            simdjson::dom::element root;
            if (simd.parse(bytes.constData(), size_t(bytes.size())).get(root) != simdjson::SUCCESS)
                std::printf("simdjson refused the answer\n");
            simdMs << t.nsecsElapsed() / 1e6;
            // The same parser again, its buffers already made: what the list reader's kept parser costs.
            t.restart();
            if (simd.parse(bytes.constData(), size_t(bytes.size()), false).get(root) != simdjson::SUCCESS)
                std::printf("simdjson refused the answer\n");
            keptSimdMs << t.nsecsElapsed() / 1e6;
        }

        // Today's whole-object reading of the same bytes, to records (after the memory figure).
        t.restart();
        {
            const ServiceAnswer whole{200,
                                      ServiceClient::parseObject(ServiceClient::decodeBody(bytes, "application/json"))};
            const QList<Student> records = whole.records<Student>();
            Q_UNUSED(records);
        }
        wholeMs << t.nsecsElapsed() / 1e6;
        if (run == runs - 1) {
            if (!shots.isEmpty()) {
                QDir().mkpath(shots);
                search->setText("ali");
                screen->grab().save(shots + "/member_list_search.png");
                search->clear();
                screen->grab().save(shots + "/member_list.png");
                OverlayDialog* details = screen->showMemberDetailsDialog(screen->model()->memberAt(0));
                QCoreApplication::processEvents();
                screen->grab().save(shots + "/member_details.png");
                details->done(0);
                screen->showUpdateStudentDialog(screen->model()->memberAt(1));
                QCoreApplication::processEvents();
                screen->grab().save(shots + "/member_edit.png");
            }
        }
        delete screen;
        QCoreApplication::processEvents();
    }

    const double parse = median(parseMs);
    const double show = median(showMs);
    std::printf("QJsonDocument::fromJson alone : %8.1f ms (median of %d)\n", parse, runs);
    std::printf("simdjson parse alone          : %8.1f ms (a new parser)\n", median(simdMs));
    std::printf("simdjson parse, kept parser   : %8.1f ms (its buffers made already, as the list reader's)\n",
                median(keptSimdMs));
    std::printf("whole-object reading, records : %8.1f ms (charset decode, QJsonDocument, readers)\n", median(wholeMs));
    std::printf("answer bytes -> first page    : %8.1f ms  = %.2f x the QJsonDocument parse alone (target <= 0.5)\n",
                show, show / parse);
    std::printf("  of which: parse %.1f ms, member records %.1f ms, model %.1f ms, first page %.1f ms\n",
                median(decodeMs), median(readMs), median(setMs), median(paintMs));
    std::printf("search keystroke \"a\"->\"al\"   : %8.2f ms (target < 2)\n", median(keyMs));
    std::printf("search cleared (all rows back): %8.2f ms\n", median(clearMs));
    std::printf("VmRSS with the list shown     : %8.1f MB (target <= 120)\n", rssShown / 1024.0);
    if (rssProbe.size() == 3)
        std::printf("  on the way: screen empty %.1f MB, answer parsed %.1f MB, records read %.1f MB\n",
                    rssProbe[0] / 1024.0, rssProbe[1] / 1024.0, rssProbe[2] / 1024.0);

    if (!shots.isEmpty() && LocalStore::isOpen()) {
        {
            auto* form = new AddNewMember;
            form->resize(1280, 900);
            form->show();
            QCoreApplication::processEvents();
            form->grab().save(shots + "/registration_form.png");
            delete form;
            LocalStore::close();
        }
    }
    return 0;
}
