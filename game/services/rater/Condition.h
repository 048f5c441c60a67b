/*
 * Setting the operator installs an evaluator that IsSatisfied runs; each run fetches the target
 * and the game's value afresh through the two getters, so nothing is cached. ICondition hides T,
 * which lets bool and int conditions share one container.
 */
#pragma once
// A named test of the rating prompt: a value of the game compared with a target from the configuration.
#include <functional>
#include <optional>
#include <string>
#include <variant>

namespace Zarn::Rater::Controller {

enum class ConditionOperator : int {
    Equal = 0,
    NotEqual = 1,
    LessThan = 2,
    LEqualThan = 3,
    GreaterThan = 4,
    GEqualThan = 5
};

const char* OperatorName(ConditionOperator op);

// A target as the configuration gives it: true/false, an int, or other text.
using TargetValue = std::variant<bool, int, std::string>;
TargetValue ReadTarget(const std::string& text);

class ICondition {
public:
    virtual ~ICondition() = default;
    virtual bool IsSatisfied() const = 0;
    virtual std::string GetDebugString() const = 0;
};

// T is bool or int. A target that is missing or of another type never satisfies the condition.
template <class T>
class Condition : public ICondition {
public:
    std::function<std::optional<TargetValue>()> targetValueGetter;
    std::function<T()> gameValueGetter;

    ConditionOperator comparisonOperator() const { return operator_; }
    // Must be called before the condition can be satisfied, because it builds the evaluator. The
    // lambda holds this object's address, so the condition has to stay where it was created; a
    // copy's evaluator would read the original's getters.
    void comparisonOperator(ConditionOperator op) {
        operator_ = op;
        conditionEvaluator = [this] {
            const auto target = Target();
            // Returning before the switch makes a missing target fail even NotEqual. The game's
            // getter isn't called then.
            if (!target || !gameValueGetter) return false;
            const T game = gameValueGetter();
            switch (operator_) {
                case ConditionOperator::Equal:
                    return game == *target;
                case ConditionOperator::NotEqual:
                    return game != *target;
                case ConditionOperator::LessThan:
                    return game < *target;
                case ConditionOperator::LEqualThan:
                    return game <= *target;
                case ConditionOperator::GreaterThan:
                    return game > *target;
                case ConditionOperator::GEqualThan:
                    return game >= *target;
            }
            return false;
        };
    }
    std::function<bool()> conditionEvaluator;

    bool IsSatisfied() const override { return conditionEvaluator && conditionEvaluator(); }
    // Gives text such as "3 [GEqualThan] 5 = False", with "null" for a missing getter or target.
    // The game's getter can run twice, once for the text and once in IsSatisfied.
    std::string GetDebugString() const override {
        const auto target = Target();
        const std::string game = gameValueGetter ? Text(gameValueGetter()) : "null";
        return game + " [" + OperatorName(operator_) + "] " + (target ? Text(*target) : "null") + " = " +
               (IsSatisfied() ? "True" : "False");
    }

private:
    std::optional<T> Target() const {
        if (!targetValueGetter) return std::nullopt;
        const auto value = targetValueGetter();
        // The type must match exactly: for Condition<bool> the target "1", read as an int, counts
        // as none.
        if (!value || !std::holds_alternative<T>(*value)) return std::nullopt;
        return std::get<T>(*value);
    }
    static std::string Text(bool v) { return v ? "True" : "False"; }
    static std::string Text(int v) { return std::to_string(v); }

    ConditionOperator operator_ = ConditionOperator::Equal;
};

}  // namespace Zarn::Rater::Controller
