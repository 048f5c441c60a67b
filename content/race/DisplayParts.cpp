/*
 * Keeps parts of the race display in step with the game by polling in LateUpdate. The heart row
 * reads the number in the lives text, the speed dial reads the player's car through the race
 * controller, and the brake plates compare the rectangles of two controls. Each component
 * remembers what it last showed and returns early while that still holds, so text, marks and
 * active flags are touched only on a change. The remembered values start outside the normal range,
 * which makes the first usable frame write everything.
 */
#include "content/race/DisplayParts.h"

#include <charconv>
#include <optional>
#include <cmath>
#include <string>

#include "content/race/RaceLook.h"
#include "engine/core/Engine.h"
#include "engine/render/MeshRenderer.h"
#include "game/race/GameController.h"
#include "game/race/PlayerCarControl.h"

namespace content {

namespace {

// Null while there is no race controller or it has no player car yet; callers must check on every
// frame.
const PlayerCarControl* PlayerCar() {
    const GameController* race = GameController::instance;
    return race ? race->playerObj.Get() : nullptr;
}

// A speed step that puts four to seven marks on the dial.
float ScaleStep(float topSpeed) {
    // The first step that fits wins: a top speed of 140 gives 7 steps of 20, too many, then 3.5
    // steps of 40, so 40 is used. At 300, 40 gives 7.5 and 50 gives 6, so 50 is used. Above 325
    // the step is 100.
    for (const float step : {20.0f, 40.0f, 50.0f})
        if (topSpeed / step <= 6.5f) return step;
    return 100.0f;
}

}  // namespace

// The lives are parsed back out of the displayed text. With empty text from_chars leaves `lives`
// at 0, so every heart goes dark for that part of the blink. With 2 lives and three hearts,
// indices 0 and 1 stay active and index 2 is switched off. The number is hidden through its alpha,
// which leaves its text object active.
void HeartRow::LateUpdate() {
    const engine::TextMesh* text = livesText.Get();
    if (!text || text->text == shown_) return;
    shown_ = text->text;
    int lives = 0;
    std::from_chars(shown_.data(), shown_.data() + shown_.size(), lives);
    for (std::size_t i = 0; i < hearts.size(); ++i)
        if (engine::SpriteRenderer* heart = hearts[i].Get())
            heart->GetObject().SetActive(static_cast<int>(i) < lives);
    // The number shows only when the hearts cannot count the lives.
    if (engine::TextMesh* mesh = livesText.Get())
        mesh->color.a = lives > static_cast<int>(hearts.size()) ? 1.0f : 0.0f;
}

// Replaces the whole scale rather than moving its marks. `topSpeed` must be above zero because the
// angles are divided by it; LateUpdate checks this.
void SpeedDial::BuildScale(float topSpeed) {
    if (engine::Object* old = scale_.Get()) engine::Destroy(old);
    scaleFor_ = topSpeed;
    engine::Object& scale = Child(GetObject(), "Scale");
    scale_ = &scale;
    const float step = ScaleStep(topSpeed);
    const engine::Color mark{0.92f, 0.94f, 0.98f, 1.0f};
    std::vector<BoxPiece> ticks;
    // Marks fall every half step; the extra 0.5 keeps a last mark that lands on the top speed
    // itself. For 140 with a step of 40 they stand at 0, 20, 40 and so on to 140, and those at 0,
    // 40, 80 and 120 are major and get a label.
    for (float speed = 0.0f; speed <= topSpeed + 0.5f; speed += step * 0.5f) {
        const bool major = std::fmod(speed, step) < 0.5f;
        // Linear between the two end angles: with 120 and -120, half the top speed gives 120 - 240
        // * 0.5 = 0, straight up.
        const float angle = glm::radians(minAngle + (maxAngle - minAngle) * speed / topSpeed);
        // The needle points along +y turned by its angle about z; the marks lie the same way.
        const glm::vec2 along(-std::sin(angle), std::cos(angle));
        // The mark's centre is pulled in by half its length, so its outer end lies at `radius`. A
        // major mark of 12 gets four squares, at -4.5, -1.5, 1.5 and 4.5 along its direction; a
        // minor one of 6 gets two.
        const float length = major ? 12.0f : 6.0f;
        const glm::vec2 at = along * (radius - length * 0.5f);
        // Marks are small squares strung along their direction, so that no rotation is needed.
        for (float d = -length * 0.5f + 1.5f; d <= length * 0.5f - 1.5f + 0.01f; d += 3.0f)
            ticks.push_back({{major ? 3.5f : 2.5f, major ? 3.5f : 2.5f, 1.0f}, {at + along * d, 0.0f}});
        if (major) {
            const glm::vec2 label = along * (radius - 28.0f);
            AddText(scale, "Mark", std::to_string(static_cast<int>(speed)), {label, 0.0f}, 0.28f,
                    engine::TextAnchor::MiddleCenter, mark);
        }
    }
    AddBoxes(scale, "Ticks", ticks, {}, FlatMaterial(mark));
}

void SpeedDial::LateUpdate() {
    const PlayerCarControl* car = PlayerCar();
    if (!car) return;
    const float topSpeed = car->MaxSpeed();
    // This comes before the early return on an unchanged speed, so a standing car still gets its
    // scale. scaleFor_ starts at -1, so the first positive top speed always builds one.
    if (topSpeed > 0.0f && std::abs(topSpeed - scaleFor_) > 0.5f) BuildScale(topSpeed);
    const int speed = static_cast<int>(std::lround(std::max(car->currentSpeed, 0.0f)));
    if (speed == speed_) return;
    speed_ = speed;
    if (engine::TextMesh* text = speedText.Get()) text->text = std::to_string(speed);
}

// A plate that is not found leaves `kept` empty, so the search is repeated on the next call.
engine::MeshRenderer* BrakePlates::PlateOf(const engine::Object& control, engine::Ref<engine::MeshRenderer>& kept) {
    if (!kept) {
        const engine::Transform* found = control.GetTransform().Find("Plate");
        kept = found ? found->GetObject().GetComponent<engine::MeshRenderer>() : nullptr;
    }
    return kept.Get();
}

void BrakePlates::LateUpdate() {
    const engine::Object* big = bigBrake.Get();
    engine::Object* small = brake.Get();
    if (!small) return;
    bool covered = false;
    if (big && big->ActiveInHierarchy() && small->ActiveInHierarchy()) {
        const auto bounds = [](engine::MeshRenderer* renderer) -> std::optional<engine::Bounds> {
            if (!renderer || !renderer->GetMesh()) return std::nullopt;
            const engine::Bounds local = renderer->GetMesh()->LocalBounds();
            const engine::Transform& plate = renderer->GetTransform();
            // Only position and scaled extents are used, so this fits plates that are not rotated
            // and whose mesh is centred on its origin. Neither depends on the plate being active,
            // so a hidden plate can still be measured.
            return engine::Bounds{plate.Position(), local.extents * glm::abs(plate.LossyScale())};
        };
        const auto p = bounds(PlateOf(*big, bigPlate_));
        const auto q = bounds(PlateOf(*small, plate_));
        if (p && q)
            covered = p->Min().x < q->Max().x && q->Min().x < p->Max().x && p->Min().y < q->Max().y &&
                      q->Min().y < p->Max().y;
    }
    const int shown = covered ? 0 : 1;
    // Only the plate and label are switched, not the control itself. An inactive control would
    // count as uncovered on the next frame and be shown again, flickering from frame to frame.
    if (shown == shown_) return;
    shown_ = shown;
    for (const char* name : {"Plate", "Label"})
        if (engine::Transform* part = small->GetTransform().Find(name)) part->GetObject().SetActive(!covered);
}

}  // namespace content
