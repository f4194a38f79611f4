/*
 * Keeps the coin balance as a single stored integer: both changes read it, compute in 64 bits,
 * clamp and write the result back.
 */
#include "game/core/Coins.h"

#include <algorithm>
#include <cstdint>
#include <limits>

#include "engine/prefs/Prefs.h"
#include "game/core/PrefsKeys.h"

namespace core {
namespace {

int Saturated(std::int64_t value) {
    return static_cast<int>(
        std::clamp<std::int64_t>(value, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

void Store(int balance) {
    engine::Prefs::SetInt(keys::GameEconomy, balance);
}

}  // namespace

int CoinBalance() {
    return engine::Prefs::GetInt(keys::GameEconomy);
}

int AddCoins(int amount) {
    // Widening one operand first makes the sum exact: 2147483647 + 1 becomes 2147483648, which is
    // then clamped to 2147483647.
    const int balance = Saturated(std::int64_t{CoinBalance()} + amount);
    Store(balance);
    return balance;
}

bool SpendCoins(int price) {
    const int balance = CoinBalance();
    if (balance < price)
        return false;
    Store(Saturated(std::int64_t{balance} - price));
    return true;
}

}  // namespace core
