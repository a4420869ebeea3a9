#include "platform/qt/QtClock.h"

#include <QDateTime>
#include <QRegularExpression>

namespace korvello::platform {

namespace {

// Some locales' short time carries seconds (the C locale's "HH:mm:ss"); the
// panel has room for hours and minutes, and keeping seconds current would
// wake the program every second for nothing. Qt 6.4 cannot expand the day
// period letters "B" and "b" (zh_TW's "Bh:mm") and would write the letter
// itself; without them and without an AM/PM marker it writes the hour from 0
// to 23, so the time stays whole. Quoted literal text is kept as it is.
QString shortTimeFormat(const QLocale& locale)
{
    return locale.timeFormat(QLocale::ShortFormat)
        .remove(QRegularExpression(QStringLiteral("[:.]ss?")))
        .replace(QRegularExpression(QStringLiteral("('[^']*')|[Bb]+\\s*")), QStringLiteral("\\1"));
}

} // namespace

LocalTime QtClock::now()
{
    const QDateTime now = QDateTime::currentDateTime();
    const QDate date = now.date();
    const QTime time = now.time();
    return {date.year(), date.month(), date.day(), time.hour(), time.minute(), time.second(), time.msec()};
}

const QString& QtClock::timeFormat()
{
    if (const QLocale locale; timeFormat_.isEmpty() || locale != locale_) {
        locale_ = locale;
        timeFormat_ = shortTimeFormat(locale);
    }
    return timeFormat_;
}

std::string QtClock::shortTime(int hour, int minute)
{
    const QString& format = timeFormat();
    return locale_.toString(QTime(hour, minute), format).toStdString();
}

std::string QtClock::shortDate(int year, int month, int day)
{
    return QLocale().toString(QDate(year, month, day), QLocale::ShortFormat).toStdString();
}

} // namespace korvello::platform
