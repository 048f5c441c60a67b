#pragma once
// Whole numbers as the shop shows them: thousands separated by commas (100000 reads "100,000").
#include <string>

std::string ThousandsText(long long value);
