/*
 * Turns the reason kept for a digit into a Japanese sentence for the user, or an empty string when
 * no reason is known.
 */
#include "engine/placements.h"

namespace vexa {

std::string DescribeReason(const CellReason& reason) {
    if (!reason.known()) return {};
    const std::string digit = std::to_string(reason.digit);
    // Units count from 0 but are shown from 1: unit 4 under Box reads as block 5.
    const std::string unit = std::to_string(reason.unit + 1);
    std::string text;
    switch (reason.rule) {
        case SingleRule::Naked:
            text = "このマスに残った候補は " + digit + " だけです。";
            break;
        case SingleRule::Row:
            text = unit + " 行目で " + digit + " が入るマスはここだけです。";
            break;
        case SingleRule::Column:
            text = unit + " 列目で " + digit + " が入るマスはここだけです。";
            break;
        case SingleRule::Box:
            text = unit + " 番目のブロックで " + digit + " が入るマスはここだけです。";
            break;
    }
    return text + "（解法レベル " + std::to_string(reason.level) + " で確定）";
}

}  // namespace vexa
