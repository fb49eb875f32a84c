#include "models/repeat_rule.h"
#include "models/task_model.h"

namespace brevola {

// The kept rule and the pattern it was read from: a copy whose pattern differs reads afresh.
struct TaskModel::RuleCache {
    std::optional<QString> pattern;
    std::optional<RepeatRule> rule;
};

bool TaskModel::isRepeatingPattern(const std::optional<QString>& pattern) {
    return pattern.has_value() && RepeatRule::isRepeating(*pattern);
}

std::optional<RepeatRule> TaskModel::repeatRule() const {
    if (!_rule || _rule->pattern != repeatPattern) {
        auto cache = std::make_shared<RuleCache>();
        cache->pattern = repeatPattern;
        if (isRepeating())
            cache->rule = RepeatRule::parse(*repeatPattern);
        _rule = std::move(cache);
    }
    return _rule->rule;
}

bool TaskModel::occursOn(const DateTime& day) const {
    const std::optional<RepeatRule> rule = repeatRule();
    if (!rule)
        return false;
    return rule->occursOn(day, repeatFrom.value_or(date), repeatUntil);
}

}  // namespace brevola
