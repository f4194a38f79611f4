/*
 * Turns the report of a career run into the text that is printed. AccountOf writes the lines in a
 * fixed order and leaves the wording of the clock, the chest and the unlocked vehicles to helpers.
 * The amounts are printed as they stand in the report, so they have to be final before the call.
 */
#include "app/career/CareerAccount.h"

#include <charconv>
#include <cstdio>
#include <sstream>

namespace career {
namespace {

// The sign check is needed because from_chars accepts a minus: "-5" would otherwise pass as a
// number. Leading zeros are fine, "05" reads as 5.
bool ReadPart(std::string_view text, int& value) {
    const char* end = text.data() + text.size();
    auto [stop, error] = std::from_chars(text.data(), end, value);
    return error == std::errc() && stop == end && value >= 0;
}

std::string Chest(const CareerRunReport& report) {
    if (!report.chestOpened)
        return "none opened";
    return "opened, " + std::to_string(report.piecesAdded) + " piece" + (report.piecesAdded == 1 ? "" : "s") +
           " added to the blueprint of vehicle " + std::to_string(report.chestVehicle);
}

std::string Unlocked(const CareerRunReport& report) {
    if (report.vehiclesUnlocked.empty())
        return "none";
    std::string list;
    for (int vehicle : report.vehiclesUnlocked)
        list += (list.empty() ? "" : ", ") + std::to_string(vehicle);
    return list;
}

}  // namespace

std::string ReadableTime(std::string_view clockText) {
    // For "01:23:45" first is 2 and second is 5, which gives the parts "01", "23" and "45". With
    // no first colon, second becomes npos too, so the one test below covers both cases.
    const size_t first = clockText.find(':');
    const size_t second = first == std::string_view::npos ? first : clockText.find(':', first + 1);
    int minutes = 0, seconds = 0, hundredths = 0;
    // The npos test guards the substr calls after it. Minutes have no upper bound here, so
    // "75:00:00" becomes "75:00.00"; a third colon stays in the last part and makes it fail.
    if (second == std::string_view::npos || !ReadPart(clockText.substr(0, first), minutes) ||
        !ReadPart(clockText.substr(first + 1, second - first - 1), seconds) ||
        !ReadPart(clockText.substr(second + 1), hundredths) || seconds > 59 || hundredths > 99)
        return std::string(clockText);
    char text[64];
    std::snprintf(text, sizeof text, "%d:%02d.%02d (minutes:seconds)", minutes, seconds, hundredths);
    return text;
}

std::string AccountOf(const CareerRunReport& report) {
    std::ostringstream out;
    out << "Level " << report.level << " (ramp " << report.ramp << "), vehicle " << report.vehicle << ": "
        << (report.completed ? "completed" : "not completed") << " - " << report.outcome << "\n"
        << "  checkpoints passed: " << report.checkpointsPassed << "\n"
        << "  falls: " << report.falls << ", respawns: " << report.respawns << ", revives: " << report.revives
        << "\n"
        << "  time taken: " << (report.timeTaken.empty() ? "-" : ReadableTime(report.timeTaken)) << "\n"
        << "  coins earned: " << report.coinsEarned << " (checkpoints " << report.coinsOnCheckpoints
        << ", coins " << report.coinsOnPickUps << " for " << report.coinsPicked << " picked up, parking "
        << report.coinsOnParking << ", prize " << report.prize << ")\n"
        << "  chest: " << Chest(report) << "\n"
        << "  vehicles unlocked: " << Unlocked(report) << "\n"
        << "  furthest open level: " << report.levelOpened << "\n"
        << "  balance: " << report.balance << "\n";
    return out.str();
}

}  // namespace career
