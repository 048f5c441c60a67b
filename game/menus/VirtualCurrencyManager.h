#pragma once
// The only code that reads and writes the two currency balances, stored as ints under
// "com.outlinegames.unibill.currencies.{Money|Premium}.balance". Everyone else goes through ShopManager.
#include <string>

class VirtualCurrencyManager {
public:
    // The stored balance key of a currency name ("Money" or "Premium").
    static std::string BalanceKey(const std::string& currency);

    // 0 when nothing is stored.
    static int GetCurrencyBalance(const std::string& currency);
    // Takes the amount (truncated to whole units) when the balance covers it; otherwise, and for an amount
    // below 0 or not a number, returns false and changes nothing. Debiting exactly the balance leaves 0.
    static bool DebitBalance(const std::string& currency, double amount);
    // Adds the amount truncated to whole units; a sum past the largest int stays at the largest int. An
    // amount below 0 or not a number changes nothing and returns false.
    static bool CreditBalance(const std::string& currency, double amount);
};
