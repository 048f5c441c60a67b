#pragma once
// The network modules compiled into the game, by full class name, and their listeners' static events by class
// and event name. Names from anywhere else find nothing.
#include <map>
#include <string>
#include <utility>
#include <variant>

#include "engine/core/Event.h"
#include "game/ads/networks/ModuleManager.h"

namespace Zarn::Ads::Internal {

using ListenerEventSlot = std::variant<engine::Event<>*, engine::Event<const std::string&>*>;
using ListenerEventTable = std::map<std::pair<std::string, std::string>, ListenerEventSlot>;

// No factory for a name that names no compiled-in module ("Zarn.Ads.Internal.HeyzapManager").
ModuleManager::Factory FindModuleFactory(const std::string& className);
const ListenerEventTable& NamedListenerEvents();

}  // namespace Zarn::Ads::Internal
