#pragma once

namespace driver {

class AutomationDriver;

// `calendar` reads the daily calendar: how far its clock was moved and, while a calendar is in the scene,
// the day that can be claimed (0: none), the day claimed last and the seconds until the next day opens.
// `calendar advance SECONDS` moves the calendar's clock on (back, when negative) as if that much time had
// passed, so a script can reach tomorrow's prize without waiting for it.
void RegisterCalendarCommands(AutomationDriver& automation);

}  // namespace driver
