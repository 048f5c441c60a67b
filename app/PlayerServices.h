#pragma once
// Installs the stand-ins of the player services for a run: the local game services and the reminder list
// (both SQLite files in the data folder), and the developer's notification screen behind
// --dev-notifications. Their remote addresses come from --url (remoteClockUrl, raterConfigUrl,
// privacyPolicyUrl, connectivityProbeUrl).
#include "app/Options.h"
#include "engine/core/Engine.h"

void InstallPlayerServices(const Options& options);
// After the engine exists; before the first scene loads.
void AddDeveloperScreens(engine::Engine& engine, const Options& options);
