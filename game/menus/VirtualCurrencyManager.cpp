/*
 * Keeps each currency balance as one int in the preferences, while amounts arrive as doubles.
 * Debit and credit both pass Usable first, then read the balance, work out the new one and store
 * it under BalanceKey.
 */
#include "game/menus/VirtualCurrencyManager.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/Log.h"
#include "platform/prefs/Prefs.h"

namespace {

constexpr double kIntMax = static_cast<double>(std::numeric_limits<int>::max());

// The finite test also catches infinities. Zero passes, so debiting or crediting 0 succeeds.
bool Usable(const std::string& currency, double amount, const char* what) {
    if (std::isfinite(amount) && amount >= 0.0) return true;
    engine::Log::Error(std::string("VirtualCurrencyManager: refused to ") + what + " " +
                       std::to_string(amount) + " " + currency);
    return false;
}

}  // namespace

// Changing this text would orphan existing balances, which would then read as 0.
std::string VirtualCurrencyManager::BalanceKey(const std::string& currency) {
    return "com.outlinegames.unibill.currencies." + currency + ".balance";
}

int VirtualCurrencyManager::GetCurrencyBalance(const std::string& currency) {
    return platform::Prefs::Current().GetInt(BalanceKey(currency), 0);
}

bool VirtualCurrencyManager::DebitBalance(const std::string& currency, double amount) {
    if (!Usable(currency, amount, "debit")) return false;
    const int balance = GetCurrencyBalance(currency);
    // Compares the amount before truncation: a balance of 10 refuses 10.5, while 9.9 takes 9 and
    // leaves 1.
    if (static_cast<double>(balance) < amount) return false;
    // amount <= balance <= INT_MAX here, so the truncation fits an int.
    platform::Prefs::Current().SetInt(BalanceKey(currency), balance - static_cast<int>(amount));
    return true;
}

bool VirtualCurrencyManager::CreditBalance(const std::string& currency, double amount) {
    if (!Usable(currency, amount, "credit")) return false;
    const double sum = static_cast<double>(GetCurrencyBalance(currency)) + std::trunc(amount);
    // The sum is a double, so it cannot overflow, and it is capped before the cast because
    // converting a larger value to int is undefined: 2147483600 + 100 stores 2147483647.
    platform::Prefs::Current().SetInt(BalanceKey(currency), static_cast<int>(std::min(sum, kIntMax)));
    return true;
}
