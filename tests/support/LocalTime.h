#pragma once

#include <ctime>

// Seconds of a local date, as the host's own calendar gives them.
inline std::time_t LocalSeconds(int a_Year, int a_Month, int a_Day, int a_Hour = 12, int a_Minute = 0, int a_Second = 0)
{
    std::tm local{};
    local.tm_year = a_Year - 1900;
    local.tm_mon = a_Month - 1;
    local.tm_mday = a_Day;
    local.tm_hour = a_Hour;
    local.tm_min = a_Minute;
    local.tm_sec = a_Second;
    local.tm_isdst = -1;
    return std::mktime(&local);
}
