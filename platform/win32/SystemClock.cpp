#include "platform/win32/SystemClock.h"

#include "platform/win32/Text.h"

#include <windows.h>

namespace korvello::win32 {

LocalTime SystemClock::now()
{
    SYSTEMTIME time;
    GetLocalTime(&time);
    return {time.wYear, time.wMonth, time.wDay, time.wHour, time.wMinute, time.wSecond, time.wMilliseconds};
}

std::string SystemClock::shortTime(int hour, int minute)
{
    // Any valid day: the format writes none of it.
    SYSTEMTIME time{};
    time.wYear = 2000;
    time.wMonth = 1;
    time.wDay = 1;
    time.wHour = WORD(hour);
    time.wMinute = WORD(minute);
    wchar_t text[64] = {};
    GetTimeFormatEx(LOCALE_NAME_USER_DEFAULT, TIME_NOSECONDS, &time, nullptr, text, 64);
    return utf8(text);
}

std::string SystemClock::shortDate(int year, int month, int day)
{
    SYSTEMTIME date{};
    date.wYear = WORD(year);
    date.wMonth = WORD(month);
    date.wDay = WORD(day);
    // A format may name the weekday ("dddd"): the round trip through a file
    // time fills it in.
    FILETIME file;
    if (SystemTimeToFileTime(&date, &file))
        FileTimeToSystemTime(&file, &date);
    wchar_t text[64] = {};
    GetDateFormatEx(LOCALE_NAME_USER_DEFAULT, DATE_SHORTDATE, &date, nullptr, text, 64, nullptr);
    return utf8(text);
}

} // namespace korvello::win32
