#pragma once
// Makes the network module from its full class name ("Zarn.Ads.Internal.AdMobManager") and hooks handlers to
// a network listener's static events by class and event name. Only the modules and listeners compiled into
// the game are found: the names look up a fixed table, never anything from outside. At most one module is
// made per run.
#include <any>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "game/ads/networks/IAdSetter.h"

namespace Zarn::Ads::Internal {

class ModuleManager {
public:
    using Factory = std::function<std::unique_ptr<IAdSetter>()>;
    using Callback = std::function<void()>;
    using StringCallback = std::function<void(const std::string&)>;

    static inline const std::string LogTag = "[ZarnAdsModuleManager] ";

    // False when the class is unknown or a module was already made in this run.
    static bool InitModule(const std::string& moduleManagerClassName);
    static IAdSetter* GetModuleIAdSetter();

    // Subscribes `functionDelegate` under the token `classInstance` to the named static event. A class or
    // event that does not exist, or an event of the other argument form, is an error that subscribes nothing.
    static bool HookUpDelegate(const std::string& className, const std::string& eventName,
                               Callback functionDelegate, const void* classInstance);
    static bool HookUpDelegate(const std::string& className, const std::string& eventName,
                               StringCallback functionDelegate, const void* classInstance);
    static void UnhookDelegate(const std::string& className, const std::string& eventName,
                               const void* classInstance);

    // Runs a public method of the module by name; a missing class, method or module only logs.
    static void RunMethod(const std::string& moduleManagerClassName, const std::string& methodName,
                          const std::vector<std::any>& parameters);

    // Tests put a module class of their own in place of a name (an empty factory takes it away); the game's
    // table is fixed at build time.
    static void RegisterForTests(const std::string& className, Factory factory);
    // Drops the module of this run (the facade's end, or a test's).
    static void Release();

private:
    static inline std::unique_ptr<IAdSetter> classInstance;
};

}  // namespace Zarn::Ads::Internal
