#pragma once
// The traffic templates by car id of the traffic table (kTrafficKinds), also registered as "Traffic/<kind>":
// a body in the kind's colour with its collider on the cars' layer, wheels, shadows for either direction,
// stop light, indicators and the night headlight.
#include <string>
#include <vector>

#include "engine/core/Prefab.h"

namespace content {

inline constexpr const char* kTrafficKinds[] = {"sedan", "hatchback", "suv", "van", "sports", "bus", "lorry"};
// The tag every traffic car carries: cars with equal tags are traffic to each other.
inline constexpr const char* kTrafficTag = "TrafficCar";

std::string TrafficCarPath(const std::string& kind);
// Indexed by car id.
const std::vector<engine::PrefabRef>& TrafficCarTemplates();
void RegisterTrafficCars();

}  // namespace content
