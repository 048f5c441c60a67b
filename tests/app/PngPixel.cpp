// png_pixel FILE X Y [X Y ...]: prints the red, green and blue of each pixel (X from the left, Y from the
// top) of a PNG file, one "R G B" line per point, so that window tests can check what a screenshot shows.
#include <stb_image.h>

#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv) {
    if (argc < 4 || argc % 2 != 0) {
        std::fprintf(stderr, "usage: png_pixel FILE X Y [X Y ...]\n");
        return 2;
    }
    int width = 0;
    int height = 0;
    int channels = 0;
    unsigned char* pixels = stbi_load(argv[1], &width, &height, &channels, 3);
    if (!pixels) {
        std::fprintf(stderr, "png_pixel: cannot read %s\n", argv[1]);
        return 1;
    }
    int status = 0;
    for (int i = 2; i + 1 < argc; i += 2) {
        const int x = std::atoi(argv[i]);
        const int y = std::atoi(argv[i + 1]);
        if (x < 0 || y < 0 || x >= width || y >= height) {
            std::fprintf(stderr, "png_pixel: %d,%d is outside %dx%d\n", x, y, width, height);
            status = 1;
            continue;
        }
        const unsigned char* p = pixels + (static_cast<long>(y) * width + x) * 3;
        std::printf("%d %d %d\n", p[0], p[1], p[2]);
    }
    stbi_image_free(pixels);
    return status;
}
