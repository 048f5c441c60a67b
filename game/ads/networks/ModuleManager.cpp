/*
 * Creates and owns the single network module and connects handlers to listener events by name.
 * InitModule turns a class name into a factory and keeps the result in classInstance, which
 * GetModuleIAdSetter lends out until Release. Hooking is independent of that: it goes to the
 * static event table, so it works before a module exists. Release leaves subscriptions in place;
 * UnhookDelegate with the same names and token removes them.
 */
#include "game/ads/networks/ModuleManager.h"

#include <map>
#include <utility>
#include <variant>

#include "game/ads/networks/Logger.h"
#include "game/ads/networks/ModuleTable.h"

namespace Zarn::Ads::Internal {

namespace {

using PlainEvent = engine::Event<>;
using IdEvent = engine::Event<const std::string&>;

std::map<std::string, ModuleManager::Factory>& TestModules() {
    static std::map<std::string, ModuleManager::Factory> modules;
    return modules;
}

const ListenerEventSlot* FindEvent(const std::string& className, const std::string& eventName) {
    const ListenerEventTable& table = NamedListenerEvents();
    auto it = table.find({className, eventName});
    if (it == table.end()) {
        Logger::LogError(ModuleManager::LogTag, "No event " + eventName + " on class " + className);
        return nullptr;
    }
    return &it->second;
}

}  // namespace

bool ModuleManager::InitModule(const std::string& moduleManagerClassName) {
    auto test = TestModules().find(moduleManagerClassName);
    // A module registered for tests wins over the built-in one of the same name.
    Factory factory = test != TestModules().end() ? test->second : FindModuleFactory(moduleManagerClassName);
    // A second call fails here before the factory runs, so the first module stays in place until
    // Release.
    if (!factory || classInstance) {
        Logger::LogError(LogTag, "Init of module: " + moduleManagerClassName + " failed.");
        return false;
    }
    classInstance = factory();
    Logger::Log(LogTag, "Init of module: " + moduleManagerClassName + " success.");
    return true;
}

// The pointer is borrowed: null before a successful InitModule and after Release, which destroys
// the module behind it.
IAdSetter* ModuleManager::GetModuleIAdSetter() {
    return classInstance.get();
}

bool ModuleManager::HookUpDelegate(const std::string& className, const std::string& eventName,
                                   Callback functionDelegate, const void* classInstanceKey) {
    const ListenerEventSlot* slot = FindEvent(className, eventName);
    if (!slot) return false;
    auto* const* event = std::get_if<PlainEvent*>(slot);
    if (!event) {
        Logger::LogError(LogTag, "Not a delegate of that form: " + className + "." + eventName);
        return false;
    }
    (*event)->Subscribe(classInstanceKey, std::move(functionDelegate));
    return true;
}

bool ModuleManager::HookUpDelegate(const std::string& className, const std::string& eventName,
                                   StringCallback functionDelegate, const void* classInstanceKey) {
    const ListenerEventSlot* slot = FindEvent(className, eventName);
    if (!slot) return false;
    // get_if gives null when the slot holds the other form. Hooking a StringCallback to
    // onBannerReceivedEvent, an event without arguments, logs the error and returns false.
    auto* const* event = std::get_if<IdEvent*>(slot);
    if (!event) {
        Logger::LogError(LogTag, "Not a delegate of that form: " + className + "." + eventName);
        return false;
    }
    (*event)->Subscribe(classInstanceKey, std::move(functionDelegate));
    return true;
}

void ModuleManager::UnhookDelegate(const std::string& className, const std::string& eventName,
                                   const void* classInstanceKey) {
    // Unknown names are passed over without the error that FindEvent would log.
    auto it = NamedListenerEvents().find({className, eventName});
    if (it == NamedListenerEvents().end()) return;
    // Either event form unsubscribes by token alone, so one visitor serves both.
    std::visit([&](auto* event) { event->Unsubscribe(classInstanceKey); }, it->second);
}

void ModuleManager::RunMethod(const std::string& moduleManagerClassName, const std::string& methodName,
                              const std::vector<std::any>&) {
    if (!FindModuleFactory(moduleManagerClassName)) {
        Logger::Log(LogTag, "Type for class name " + moduleManagerClassName +
                                " not found. Abortning invoke method " + methodName);
        return;
    }
    // The compiled-in modules offer no methods by name beyond their interface.
    Logger::Log(LogTag, "Method " + methodName + " for class name " + moduleManagerClassName +
                            " not found. Abortning invoke.");
}

void ModuleManager::RegisterForTests(const std::string& className, Factory factory) {
    if (factory)
        TestModules()[className] = std::move(factory);
    else
        TestModules().erase(className);
}

void ModuleManager::Release() {
    // Called while classInstance is still set, so the module can still be reached through
    // GetModuleIAdSetter during its own OnDestroy.
    if (classInstance) classInstance->OnDestroy();
    classInstance.reset();
}

}  // namespace Zarn::Ads::Internal
