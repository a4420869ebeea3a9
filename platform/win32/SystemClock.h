#pragma once
// The user's clock on Windows: the local time, and the short time and date
// formats the user chose in the regional settings.

#include "flow/Binding.h"

namespace korvello::win32 {

class SystemClock final : public Clock {
public:
    LocalTime now() override;
    // Without seconds, as the taskbar's clock writes it ("10:48 PM").
    std::string shortTime(int hour, int minute) override;
    std::string shortDate(int year, int month, int day) override;
};

} // namespace korvello::win32
