#pragma once
// The colour-grading pass: while ColorGrading has a look-up strip and a blend above 0, the cameras draw into
// an offscreen picture that this pass then writes to the window through the look-up. Otherwise the cameras
// draw straight to the window and the pass costs nothing.
#include <cstdint>
#include <memory>

#include <epoxy/gl.h>

#include "engine/gl/Program.h"
#include "engine/render/Texture.h"

namespace engine::gl {

class GradingPass {
public:
    GradingPass();
    ~GradingPass();
    GradingPass(const GradingPass&) = delete;
    GradingPass& operator=(const GradingPass&) = delete;

    bool Ok() const { return program_.Ok(); }
    const std::string& Error() const { return program_.Error(); }

    // Whether this frame is graded; if so binds the offscreen target (made or resized as needed).
    bool Begin(int width, int height);
    // Writes the graded picture into the window's framebuffer.
    void End();

    // The slice count of a look-up strip (width = n x n, height = n); 0 when it is not one.
    static int Slices(const Texture& lookup);

private:
    void UploadLookup(const Texture& lookup);

    Program program_;
    GLuint vao_ = 0;
    GLuint framebuffer_ = 0;
    GLuint color_ = 0;
    GLuint depth_ = 0;
    GLuint lookup_ = 0;
    const Texture* uploaded_ = nullptr;
    std::weak_ptr<const Texture> uploadedOwner_;
    int width_ = 0;
    int height_ = 0;
    int slices_ = 0;
    float blend_ = 0.0f;
};

}  // namespace engine::gl
