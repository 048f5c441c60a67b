// Checks regions of a screenshot for contrast: each region's brightest and darkest parts (the 98th and 2nd
// percentile of luminance) must lie at least a given distance apart, so that a text or icon there stands
// out from what is behind it. Usage: shot_contrast FILE MIN_CONTRAST NAME X Y W H [NAME X Y W H ...]
// (pixels from the top left). Prints one line per region; exits 1 when a region falls short.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include <stb_image.h>

int main(int argc, char** argv) {
    if (argc < 8 || (argc - 3) % 5 != 0) {
        std::fprintf(stderr, "usage: %s FILE MIN_CONTRAST NAME X Y W H [NAME X Y W H ...]\n", argv[0]);
        return 2;
    }
    int width = 0;
    int height = 0;
    int channels = 0;
    unsigned char* pixels = stbi_load(argv[1], &width, &height, &channels, 3);
    if (!pixels) {
        std::fprintf(stderr, "%s: %s\n", argv[1], stbi_failure_reason());
        return 2;
    }
    const double least = std::atof(argv[2]);
    int status = 0;
    for (int arg = 3; arg + 4 < argc; arg += 5) {
        const std::string name = argv[arg];
        const int x0 = std::clamp(std::atoi(argv[arg + 1]), 0, width);
        const int y0 = std::clamp(std::atoi(argv[arg + 2]), 0, height);
        const int x1 = std::clamp(x0 + std::atoi(argv[arg + 3]), 0, width);
        const int y1 = std::clamp(y0 + std::atoi(argv[arg + 4]), 0, height);
        std::vector<double> light;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) {
                const unsigned char* p = pixels + (static_cast<std::size_t>(y) * width + x) * 3;
                light.push_back((0.2126 * p[0] + 0.7152 * p[1] + 0.0722 * p[2]) / 255.0);
            }
        if (light.empty()) {
            std::printf("%s: empty region\n", name.c_str());
            status = 1;
            continue;
        }
        std::sort(light.begin(), light.end());
        const double dark = light[light.size() * 2 / 100];
        const double bright = light[light.size() * 98 / 100];
        const bool ok = bright - dark >= least;
        std::printf("%s: contrast %.2f (%.2f..%.2f)%s\n", name.c_str(), bright - dark, dark, bright,
                    ok ? "" : " too low");
        if (!ok) status = 1;
    }
    stbi_image_free(pixels);
    return status;
}
