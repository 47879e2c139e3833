/*
 * Gives every kind of analytics value a single text form, shared by adapters that send values as
 * text.
 */
#include "analytics/IAdapter.h"

#include "base/Format.h"

namespace Ornavel::AnalyticsSided {

std::string ToText(const Value& value) {
    struct Visitor {
        std::string operator()(int v) const { return Base::ToString(v); }
        // std::int64_t is long on some platforms and long long on others; the cast picks the same
        // ToString overload on both.
        std::string operator()(std::int64_t v) const { return Base::ToString(static_cast<long long>(v)); }
        std::string operator()(float v) const { return Base::ToString(v); }
        std::string operator()(double v) const { return Base::ToString(v); }
        std::string operator()(bool v) const { return Base::ToString(v); }
        std::string operator()(const std::string& v) const { return v; }
        std::string operator()(E_DailyQuestType v) const { return ToString(v); }
        std::string operator()(E_AchievementTypeId v) const { return ToString(v); }
    };
    // The visitor has an overload for each alternative of Value; extend it when Value gains a
    // type.
    return std::visit(Visitor{}, value);
}

}  // namespace Ornavel::AnalyticsSided
