// Says whether a screenshot shows something: `png_content FILE` prints the share of its most common colour
// and the number of colours, and fails when the picture is one flat colour or nearly so.
#include <cstdio>
#include <map>

#include <stb_image.h>

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: png_content FILE.png\n");
        return 2;
    }
    int width = 0;
    int height = 0;
    int channels = 0;
    unsigned char* pixels = stbi_load(argv[1], &width, &height, &channels, 3);
    if (!pixels) {
        std::fprintf(stderr, "%s: not a readable PNG\n", argv[1]);
        return 2;
    }
    std::map<unsigned, long> counts;
    const long total = static_cast<long>(width) * height;
    for (long i = 0; i < total; ++i) {
        const unsigned char* p = pixels + i * 3;
        ++counts[(unsigned{p[0]} << 16) | (unsigned{p[1]} << 8) | p[2]];
    }
    stbi_image_free(pixels);
    long most = 0;
    for (const auto& [colour, count] : counts)
        if (count > most) most = count;
    const double share = static_cast<double>(most) / static_cast<double>(total);
    std::printf("%dx%d, %zu colours, the commonest covers %.0f%%\n", width, height, counts.size(),
                share * 100.0);
    // A screen with something on it: texts and panels bring many colours, and no colour covers all but a
    // sliver.
    return counts.size() >= 16 && share < 0.99 ? 0 : 1;
}
