/*
 * Builds the game services and the reminders on databases in the persistent data folder,
 * configures each one, and only then hands over its ownership. SetUpPlatform has to come first,
 * since it settles that folder.
 */
#include "app/PlayerServices.h"

#include "game/services/notifications/NotificationsExample.h"
#include "platform/device/Browser.h"
#include "platform/files/Files.h"
#include "platform/gameservices/Service.h"
#include "platform/notify/Reminders.h"

void InstallPlayerServices(const Options& options) {
    const auto folder = platform::Files::PersistentDataPath();
    auto services = std::make_unique<platform::gameservices::Service>(folder / "gameservices.sqlite");
    // The parsed mode is dereferenced at once, so options.services must hold a mode name that
    // ParseMode knows.
    services->SetMode(*platform::gameservices::ParseMode(options.services));
    platform::gameservices::Service::Install(std::move(services));

    auto reminders = std::make_unique<platform::notify::Reminders>(folder / "reminders.sqlite");
    // Headless runs log due reminders instead of showing them on the desktop.
    if (options.headless) reminders->SetSink(nullptr);
    platform::notify::Reminders::Install(std::move(reminders));

    // A scripted window run (a screenshot) opens no browser either.
    platform::Browser::SetHeadless(options.headless || !options.window.screenshot.empty());
}

void AddDeveloperScreens(engine::Engine& engine, const Options& options) {
    if (!options.devNotifications) return;
    engine::Object& screen = engine.CreateObject("NotificationsExample");
    // The screen is created before the first scene, so it has to be marked to outlive scene loads.
    engine.KeepAcrossScenes(screen);
    screen.AddComponent<NotificationsExample>();
}
