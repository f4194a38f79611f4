/*
 * Turns the report of a finished career run into the text printed for the player. AccountOf lays
 * out the lines and leaves the parts that vary in form to Chest, Unlocked and ReadableTime;
 * nothing is worked out anew, the figures are the report's own.
 */
#include "app/career/CareerAccount.h"

#include <sstream>

#include "scenes/ghosts/BestRunTimes.h"

namespace career {
namespace {

std::string Chest(const CareerRunReport& report) {
    if (!report.chestOpened)
        return "none opened";
    // The plural depends on exactly one: 1 gives "1 piece", 0 gives "0 pieces".
    return "opened, " + std::to_string(report.piecesAdded) + " piece" + (report.piecesAdded == 1 ? "" : "s") +
           " added to the blueprint of vehicle " + std::to_string(report.chestVehicle);
}

std::string Unlocked(const CareerRunReport& report) {
    if (report.vehiclesUnlocked.empty())
        return "none";
    std::string list;
    // The separator goes in front of each number but the first, so 2 and 5 give "2, 5".
    for (int vehicle : report.vehiclesUnlocked)
        list += (list.empty() ? "" : ", ") + std::to_string(vehicle);
    return list;
}

}  // namespace

std::string ReadableTime(std::string_view clockText) {
    // No value means the text is not in the clock's form, and it is then passed on unchanged.
    const std::optional<int> hundredths = scenes::ghosts::HundredthsOfClock(clockText);
    return hundredths ? scenes::ghosts::BestTimeText(*hundredths) + " (minutes:seconds)"
                      : std::string(clockText);
}

std::string AccountOf(const CareerRunReport& report) {
    // An empty time still prints its line, with "-", while an empty best run drops the whole line.
    std::ostringstream out;
    out << "Level " << report.level << " (ramp " << report.ramp << "), vehicle " << report.vehicle << ": "
        << (report.completed ? "completed" : "not completed") << " - " << report.outcome << "\n"
        << "  checkpoints passed: " << report.checkpointsPassed << "\n"
        << "  falls: " << report.falls << ", respawns: " << report.respawns << ", revives: " << report.revives
        << "\n"
        << "  time taken: " << (report.timeTaken.empty() ? "-" : ReadableTime(report.timeTaken)) << "\n"
        << (report.bestRun.empty() ? "" : "  best run (release to parking): " + report.bestRun + "\n")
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
