/*
 * Turns operators into names for the debug text and configuration texts into typed targets, whose
 * type later decides which Condition can use them.
 */
#include "game/services/rater/Condition.h"

#include <charconv>

namespace Zarn::Rater::Controller {

const char* OperatorName(ConditionOperator op) {
    switch (op) {
        case ConditionOperator::Equal:
            return "Equal";
        case ConditionOperator::NotEqual:
            return "NotEqual";
        case ConditionOperator::LessThan:
            return "LessThan";
        case ConditionOperator::LEqualThan:
            return "LEqualThan";
        case ConditionOperator::GreaterThan:
            return "GreaterThan";
        case ConditionOperator::GEqualThan:
            return "GEqualThan";
    }
    return "?";
}

// Only exact spellings get a type: "5" is an int, "1" is an int too and not a bool, while "True",
// "5 " and a number too large for an int stay text.
TargetValue ReadTarget(const std::string& text) {
    if (text == "true") return true;
    if (text == "false") return false;
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (!text.empty() && error == std::errc{} && end == text.data() + text.size()) return value;
    return text;
}

}  // namespace Zarn::Rater::Controller
