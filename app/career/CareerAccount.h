#pragma once

#include <string>
#include <string_view>

#include "app/career/CareerRun.h"

namespace career {

// The level clock's "01:23:45" (minutes, seconds, hundredths) as "1:23.45 (minutes:seconds)"; a text of
// another form is returned as it is.
std::string ReadableTime(std::string_view clockText);

// The printed account of a run that started: how it ended, what it earned and what it opened.
std::string AccountOf(const CareerRunReport& report);

}  // namespace career
