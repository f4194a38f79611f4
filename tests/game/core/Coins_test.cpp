/*
 * Checks the coin arithmetic against an in-memory store: adding stops at the limits of int, and
 * spending succeeds only when the balance covers the price. Balances are set and read directly
 * under the GameEconomy key, so the tests cover what is saved as well as what is returned.
 */
#include "game/core/Coins.h"

#include <gtest/gtest.h>

#include <climits>

#include "InstalledStore.h"
#include "game/core/PrefsKeys.h"

namespace {

using core::keys::GameEconomy;

class CoinsTest : public core_test::InstalledStore {};

TEST_F(CoinsTest, AddingSaturatesAtBothLimits) {
    struct Case {
        int balance;
        int amount;
        int result;
    };
    const Case cases[] = {
        {0, 300, 300},
        {500, -200, 300},
        {INT_MAX - 10, 499, INT_MAX},
        {INT_MAX, INT_MAX, INT_MAX},
        {INT_MIN + 10, -499, INT_MIN},
        {INT_MIN, INT_MIN, INT_MIN},
        {INT_MAX, INT_MIN, -1},
    };
    // INT_MAX - 10 plus 499 stops at INT_MAX, while INT_MAX plus INT_MIN is -1, which fits and
    // must not be clamped.
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.balance) + " + " + std::to_string(c.amount));
        store_.SetInt(GameEconomy, c.balance);
        EXPECT_EQ(core::AddCoins(c.amount), c.result);
        EXPECT_EQ(store_.GetInt(GameEconomy), c.result);
    }
}

TEST_F(CoinsTest, AnAbsentBalanceIsZero) {
    EXPECT_EQ(core::CoinBalance(), 0);
    EXPECT_EQ(core::AddCoins(1000), 1000);
}

TEST_F(CoinsTest, SpendingTakesThePriceOnlyWhenTheBalanceCoversIt) {
    store_.SetInt(GameEconomy, 500);
    EXPECT_FALSE(core::SpendCoins(501));
    EXPECT_EQ(store_.GetInt(GameEconomy), 500);
    EXPECT_TRUE(core::SpendCoins(500));
    EXPECT_EQ(store_.GetInt(GameEconomy), 0);
    EXPECT_FALSE(core::SpendCoins(1));
    EXPECT_EQ(store_.GetInt(GameEconomy), 0);
}

TEST_F(CoinsTest, SpendingANegativePriceCannotOverflow) {
    store_.SetInt(GameEconomy, INT_MAX);
    // Subtracting INT_MIN would add 2^31 to a full balance, so the result stays at INT_MAX.
    EXPECT_TRUE(core::SpendCoins(INT_MIN));
    EXPECT_EQ(store_.GetInt(GameEconomy), INT_MAX);
}

}  // namespace
