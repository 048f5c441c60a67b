/*
 * Shows a share as text and as a bar scaled from its reference: 0.5 gives "50" and half the
 * reference's x scale.
 */
#include "game/race/StatisticBar.h"

#include <cmath>
#include <string>

void StatisticBar::SetValue(float currentValue) {
    if (value) value->text = std::to_string(static_cast<long>(std::trunc(currentValue * 100.0f)));
    if (!progressBar || !test) return;
    engine::Transform& bar = progressBar->GetTransform();
    glm::vec3 scale = bar.LocalScale();
    scale.x = test->GetTransform().LocalScale().x * currentValue;
    bar.SetLocalScale(scale);
}
