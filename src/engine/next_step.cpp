#include "engine/next_step.h"

namespace vexa {

NextStep PeekNextStep(Engine& engine, const CellValues& values) {
    const PressState before = engine.state();
    const PressResult& press = engine.Press(values);
    NextStep next{press.end, -1, {}};
    if (press.end == PressResult::End::Refused) next.cell = press.refusedCell;
    if (press.end == PressResult::End::Deduced && !engine.lastPressPlacements().entries().empty()) {
        // The first write, by the rule that made it: a later sweep of the
        // same press may write the cell again for another reason.
        const Placement& first = engine.lastPressPlacements().entries().front();
        next.cell = first.cell;
        next.reason = {static_cast<std::int8_t>(press.level), first.digit, first.rule, first.unit};
    }
    engine.RestoreState(before);
    return next;
}

}  // namespace vexa
