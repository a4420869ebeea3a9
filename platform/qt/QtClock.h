#pragma once
// The user's clock as Qt gives it: the local time, and the short time and
// date formats of the program's locale (the desktop's, unless a test names
// another with QLocale::setDefault).

#include "flow/Binding.h"

#include <QLocale>
#include <QString>

namespace korvello::platform {

class QtClock : public Clock {
public:
    LocalTime now() override;
    // Without seconds and without day-period letters Qt cannot write.
    std::string shortTime(int hour, int minute) override;
    std::string shortDate(int year, int month, int day) override;

private:
    // The locale's short time format as the panel writes it, made once for
    // each locale: the widest time of a day is measured over many times.
    const QString& timeFormat();

    QLocale locale_{QLocale::c()};
    QString timeFormat_;
};

} // namespace korvello::platform
