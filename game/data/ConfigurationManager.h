#pragma once
// The kill switch's two flags for the rest of the run: whether the fuel system is on and whether the race
// camera starts in first person. Holds the defaults until the downloader has loaded a configuration.
#include "platform/json/Fields.h"

struct DownloadedConfiguration {
    bool fuelAvailable = true;
    bool defaultCameraFpp = false;

    static constexpr auto jsonFields =
        platform::json::Fields("fuelAvailable", &DownloadedConfiguration::fuelAvailable, "defaultCameraFpp",
                               &DownloadedConfiguration::defaultCameraFpp);
};

class ConfigurationManager {
public:
    // Created on first use.
    static ConfigurationManager& Instancce();

    DownloadedConfiguration configuration;
};
