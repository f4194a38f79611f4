#pragma once

// Every change of the coin balance ("GameEconomy") goes through here: a read-modify-write on the store
// that saturates at the 32-bit limits, since an overflow would be undefined and could wrap a balance
// negative. The caller refreshes whatever label shows the balance.
namespace core {

int CoinBalance();

// Adds `amount` (a negative amount takes coins away) and returns the new balance.
int AddCoins(int amount);

// Takes `price` only when the balance covers it; returns whether it did.
bool SpendCoins(int price);

}  // namespace core
