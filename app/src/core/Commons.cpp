/*
 * Keeps process-wide sign-in records in optionals that the setters fill, and shares the heading
 * and notification observables. Reads and writes date and time texts through one fixed English
 * locale. Reading admin or subscriber before its setter stops the process, while monthlyFee falls
 * back to an empty schedule.
 */
#include "core/Commons.h"

#include "core/Feedback.h"

#include <QAudioOutput>
#include <QCoreApplication>
#include <QCoro/QCoroSignal>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QLocale>
#include <QMediaPlayer>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTimer>

std::optional<Admin> Commons::s_admin;
std::optional<Subscriber> Commons::s_subscriber;
std::optional<MonthlyFee> Commons::s_monthlyFee;

namespace {

// Built once on first use; the fixed locale keeps month abbreviations and AM/PM in English on any
// machine.
const QLocale& english()
{
    static const QLocale locale(QLocale::English, QLocale::UnitedStates);
    return locale;
}

template <typename T>
const T& required(const std::optional<T>& value, const char* what)
{
    // qFatal ends the process, so a screen that reads sign-in state too early fails loudly instead
    // of using an empty record.
    if (!value)
        qFatal("%s read before sign-in", what);
    return *value;
}

} // namespace

const Admin& Commons::admin()
{
    return required(s_admin, "Commons::admin");
}
const Subscriber& Commons::subscriber()
{
    return required(s_subscriber, "Commons::subscriber");
}
const MonthlyFee& Commons::monthlyFee()
{
    // An empty schedule rather than a stop: screens that need fees check hasMonthlyFee().
    static const MonthlyFee empty{};
    return s_monthlyFee ? *s_monthlyFee : empty;
}
void Commons::setAdmin(const Admin& admin)
{
    s_admin = admin;
}
void Commons::setSubscriber(const Subscriber& subscriber)
{
    s_subscriber = subscriber;
}
void Commons::setMonthlyFee(const MonthlyFee& fee)
{
    s_monthlyFee = fee;
}
bool Commons::hasAdmin()
{
    return s_admin.has_value();
}
bool Commons::hasSubscriber()
{
    return s_subscriber.has_value();
}
bool Commons::hasMonthlyFee()
{
    return s_monthlyFee.has_value();
}
bool Commons::isSuperAdmin()
{
    return s_admin && s_admin->type == QLatin1String("1");
}

Observable<QString>& Commons::headingText()
{
    // A function-local static is created on the first call, so every caller shares the same
    // observable and its subscribers.
    static Observable<QString> text{QString()};
    return text;
}

Observable<bool>& Commons::showNotificationIcon()
{
    static Observable<bool> flag{false};
    return flag;
}

void Commons::showCommonDialog(const QString& title, const QString& message)
{
    Feedback::instance().showCommonDialog(title, message);
}

QString Commons::formatDate(const QDate& date)
{
    const QString text = english().toString(date, QStringLiteral("dd MMM, yyyy"));
    // When the locale gives empty text, the first ten characters of the ISO text (yyyy-MM-dd) are
    // used instead.
    if (!text.isEmpty())
        return text;
    // Fall back to the date part of the standard date-time text.
    return QDateTime(date, QTime(0, 0)).toString(Qt::ISODate).left(10);
}

QString Commons::formatTime(const QTime& time)
{
    return english().toString(time, QStringLiteral("HH:mm:ss"));
}

QString Commons::formatTimeHumanRead(const QTime& time)
{
    return english().toString(time, QStringLiteral("h:mm AP"));
}

QString Commons::getCurrentDate()
{
    return formatDate(QDate::currentDate());
}
QString Commons::getCurrentTime()
{
    return formatTime(QTime::currentTime());
}
QString Commons::getCurrentTimeHumanRead()
{
    return formatTimeHumanRead(QTime::currentTime());
}

QString Commons::convertDateFormat(const QString& text)
{
    // Both checks are needed: the pattern requires a two-digit day and month, and QDate rejects
    // impossible days. "05-03-2025" becomes "05 Mar, 2025", "5-3-2025" fails the pattern and
    // "31-02-2025" fails validity.
    static const QRegularExpression shape(QStringLiteral("^\\d{2}-\\d{2}-\\d{4}$"));
    const QDate date = QDate::fromString(text, QStringLiteral("dd-MM-yyyy"));
    if (!shape.match(text).hasMatch() || !date.isValid())
        throw FormatError(QStringLiteral("Invalid date format: %1").arg(text).toStdString());
    return formatDate(date);
}

std::optional<QDate> Commons::parseDate(const QString& text)
{
    // The shape is checked first: the locale's parser would also take "5 Mar, 2025".
    static const QRegularExpression shape(QStringLiteral("^\\d{2} [A-Z][a-z]{2}, \\d{4}$"));
    if (!shape.match(text).hasMatch())
        return std::nullopt;
    // For "05 Mar, 2025" this gives 5 March 2025; a text of the right shape with an unknown month
    // or an out-of-range day still returns none.
    const QDate date = english().toDate(text, QStringLiteral("dd MMM, yyyy"));
    if (!date.isValid())
        return std::nullopt;
    return date;
}

QCoro::Task<void> Commons::playBuzzer()
{
    // The sound ships inside the program; the media backend wants a real file, so it is copied
    // once into the cache folder.
    static const QString path = [] {
        const QString dir = QStandardPaths::writableLocation(QStandardPaths::CacheLocation);
        QDir().mkpath(dir);
        const QString target = dir + QStringLiteral("/17571.mp3");
        if (!QFile::exists(target))
            QFile::copy(QStringLiteral(":/lib/assets/sounds/17571.mp3"), target);
        return target;
    }();

    // Parented to the application rather than tied to this coroutine, so the player outlives the
    // call; it deletes itself when the media ends, fails to load or reports an error.
    auto* player = new QMediaPlayer(qApp);
    auto* output = new QAudioOutput(player);
    player->setAudioOutput(output);
    QObject::connect(player, &QMediaPlayer::mediaStatusChanged, player, [player](QMediaPlayer::MediaStatus status) {
        if (status == QMediaPlayer::EndOfMedia || status == QMediaPlayer::InvalidMedia)
            player->deleteLater();
    });
    QObject::connect(player, &QMediaPlayer::errorOccurred, player, [player] { player->deleteLater(); });
    player->stop();
    player->setSource(QUrl::fromLocalFile(path));
    player->play();
    co_return;
}
