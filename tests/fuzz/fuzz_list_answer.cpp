// libFuzzer target: any bytes, read as a UTF-8 list answer by the list reader and by the
// whole-object reading (QString::fromUtf8, QJsonDocument), must give the same reading, or the
// list reader must leave the bytes to the whole-object reading. Built and run by tests/fuzz/run.
#include "support/ListReading.h"

#include <QJsonDocument>
#include <QJsonParseError>

#include <cstdio>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray body(reinterpret_cast<const char*>(data), qsizetype(size));
    const std::optional<AnswerDataList::Parsed> parsed = AnswerDataList::parse(body);
    if (!parsed)
        return 0; // the whole-object reading decides, as before
    QJsonParseError error{};
    const QJsonDocument document = QJsonDocument::fromJson(QString::fromUtf8(body).toUtf8(), &error);
    if (error.error != QJsonParseError::NoError || !document.isObject()) {
        std::fprintf(stderr, "list reader took bytes QJsonDocument refuses: %s\n", qPrintable(error.errorString()));
        std::abort();
    }
    const ListReading fast = ListReading::of(ServiceAnswer{200, parsed->rest, parsed->data});
    const ListReading whole = ListReading::of(ServiceAnswer{200, document.object()});
    if (!(fast == whole)) {
        std::fprintf(stderr, "readings differ\n%s\n--- whole object:\n%s\n", qPrintable(fast.describe()),
                     qPrintable(whole.describe()));
        std::abort();
    }
    return 0;
}
