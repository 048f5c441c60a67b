/*
 * Draws sample scenes for a person to look at or to time; nothing here is asserted. Each test
 * creates an engine, fills it with objects through calls that take no engine argument, attaches it
 * to the shared backend, steps it and detaches it before the engine goes out of scope. Environment
 * variables choose the variants, so one build can compare them. Picture writes a screenshot, and
 * the other two print frame times and draw calls.
 */
#include <gtest/gtest.h>
#include "engine/core/Engine.h"
#include "engine/gl/Weather.h"
#include "engine/gl/Lighting.h"
#include "engine/gl/WorldBend.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/TextMesh.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "WindowFixture.h"
TEST(Scratch, Picture) {
    auto& backend = testing_gl::SharedBackend();
    engine::Engine engine;
    auto& cam = engine::CreateObject("cam"); cam.SetTag("MainCamera");
    cam.GetTransform().SetPosition({0,3,-8}); cam.GetTransform().SetEulerAngles({15,0,0});
    auto& c = cam.AddComponent<engine::Camera>(); c.SetClear(engine::Camera::ClearFlags::SolidColor); c.SetBackgroundColor({0.3f,0.55f,0.85f,1});
    // Gives every shape a material of its own, so colours do not affect each other. The object
    // belongs to the engine, and the returned pointer is not used below.
    auto add=[&](const char* n, std::shared_ptr<engine::Mesh> m, glm::vec3 p, glm::vec3 e, glm::vec4 col, const char* shader){ auto& o=engine::CreateObject(n); o.GetTransform().SetPosition(p); o.GetTransform().SetEulerAngles(e); auto& r=o.AddComponent<engine::MeshRenderer>(); r.SetMesh(m); auto mat=std::make_shared<engine::Material>(shader); mat->SetColor("_Color",col); r.SetSharedMaterial(mat); return &o;};
    // A quarter turn about x lays the quad flat as ground. The shapes that follow are centred at
    // half their height, 0.75 for 1.5 and 1.5 for 3, so they stand on y = 0.
    add("g", engine::Mesh::Quad(60,200), {0,0,80}, {90,0,0}, {0.4f,0.4f,0.42f,1}, "Standard");
    add("b", engine::Mesh::Box({1.5f,1.5f,3}), {0,0.75f,0}, {0,20,0}, {0.9f,0.1f,0.1f,1}, "Standard");
    add("b2", engine::Mesh::Box({1.5f,1.5f,3}), {3,0.75f,30}, {0,0,0}, {0.1f,0.3f,0.9f,1}, "Standard");
    add("cyl", engine::Mesh::Cylinder(0.5f,3,16), {-3,1.5f,5}, {0,0,0}, {0.1f,0.8f,0.2f,1}, "Standard");
    auto& l = engine::CreateObject("label"); l.GetTransform().SetPosition({0,3,0});
    // Mixes a colour tag with Latin, Cyrillic, Chinese and Thai, so a single label shows both
    // tinting and the choice of font faces.
    auto& t = l.AddComponent<engine::TextMesh>(); t.text="Kolvo <color=#ffcc00>Drive</color> Привет 速度 สวัสดี"; t.fontSize=48; t.characterSize=0.02f; t.anchor=engine::TextAnchor::MiddleCenter; t.color={1,1,1,1};
    auto& canvas = engine::CreateObject("canvas"); canvas.AddComponent<engine::Canvas>().SetReferenceSize({1280,720});
    auto& img = engine::CreateObject("img"); img.GetTransform().SetParent(&canvas.GetTransform(), false);
    // Anchors and pivot all sit at the parent's top left corner, so the position (20, -20) puts
    // the panel 20 units in from the left and 20 down from the top.
    auto& ir = engine::RectTransform::Of(img); ir.SetAnchors({0,1},{0,1}); ir.SetPivot({0,1}); ir.SetSizeDelta({400,120}); ir.SetAnchoredPosition({20,-20});
    img.AddComponent<engine::Image>().color={0,0,0,0.5f};
    auto& tx = engine::CreateObject("tx"); tx.GetTransform().SetParent(&img.GetTransform(), false);
    // The anchors span the whole parent, so the size delta is added to the parent's size: 400 x
    // 120 becomes 380 x 100, a margin of 10 on each side.
    auto& tr = engine::RectTransform::Of(tx); tr.SetAnchors({0,0},{1,1}); tr.SetSizeDelta({-20,-20});
    auto& text = tx.AddComponent<engine::Text>(); text.text="Canvas text wraps inside its rectangle nicely, yes"; text.fontSize=32; text.alignment=engine::TextAnchor::MiddleCenter;
    // Rain and night are set on every run, with or without their variable, while the bend is
    // touched only when BEND is present.
    engine::gl::Weather::rain = std::getenv("RAIN") ? 1.0f : 0.0f;
    engine::gl::Lighting::night = std::getenv("NIGHT") != nullptr;
    if (std::getenv("BEND")) { engine::gl::WorldBend::enabled = true; engine::gl::WorldBend::bend = {std::stof(std::getenv("BX")), std::stof(std::getenv("BY"))}; }
    backend.GetWindow();
    // The screenshot is asked for before the steps, so that a frame they draw can serve it.
    backend.Attach(engine); backend.RequestScreenshot("/tmp/scratch.png"); engine.Step(); engine.Step(); backend.Detach();
}
#include <chrono>
#include <cstdio>
TEST(Scratch, ManyDraws) {
    auto& backend = testing_gl::SharedBackend();
    engine::Engine engine;
    auto& cam = engine::CreateObject("cam"); cam.SetTag("MainCamera");
    cam.GetTransform().SetPosition({0,3,-8}); cam.GetTransform().SetEulerAngles({15,0,0});
    auto& c = cam.AddComponent<engine::Camera>(); c.SetClear(engine::Camera::ClearFlags::SolidColor);
    auto mesh = engine::Mesh::Box({1,1,1});
    auto shared = std::make_shared<engine::Material>("Standard");
    shared->SetColor("_Color", {1,0,0,1});
    // N sets the number of boxes; without it there are 500.
    const int n = std::getenv("N") ? std::atoi(std::getenv("N")) : 500;
    for (int i = 0; i < n; ++i) {
        // Rows of 25 going away from the camera. Box 30 has column 5 and row 1, so x = 5 - 12 = -7
        // and z = 2; the division i/25 must stay in integers.
        auto& o = engine::CreateObject("b"); o.GetTransform().SetPosition({(i%25)-12.0f, 0.5f, (i/25)*2.0f});
        // DISTINCT builds a new mesh for each object instead of sharing one; CYL has an effect
        // only together with it.
        auto& r = o.AddComponent<engine::MeshRenderer>(); r.SetMesh(std::getenv("DISTINCT") ? (std::getenv("CYL") ? engine::Mesh::Cylinder(0.5f,1,24) : engine::Mesh::Box({1,1,1})) : mesh);
        // Without SHARED each box gets its own material and shade of red, so box 250 has red 0.5.
        if (std::getenv("SHARED")) r.SetSharedMaterial(shared); else { auto m = std::make_shared<engine::Material>("Standard"); m->SetColor("_Color", {i/500.0f,0,0,1}); r.SetSharedMaterial(m);}
    }
    backend.Attach(engine);
    // These frames run before the clock starts, so the work of the first frames stays out of the
    // average.
    for (int i = 0; i < 30; ++i) engine.Step();
    auto t0 = std::chrono::steady_clock::now();
    for (int i = 0; i < 100; ++i) engine.Step();
    auto t1 = std::chrono::steady_clock::now();
    backend.Detach();
    // The 100 timed frames took t seconds, so one took t * 1000 / 100 ms, which is the factor 10:
    // 1.6 s prints as 16.00 ms.
    std::printf("frame %.2f ms draw %.2f present %.2f calls %d\n", std::chrono::duration<double>(t1-t0).count()*10.0, backend.DrawSeconds()*1000, backend.PresentSeconds()*1000, backend.Renderer().LastCounts().drawCalls);
}
TEST(Scratch, ManyTexts) {
    auto& backend = testing_gl::SharedBackend();
    engine::Engine engine;
    auto& cam = engine::CreateObject("cam");
    cam.GetTransform().SetPosition({0,0,-10});
    auto& c = cam.AddComponent<engine::Camera>(); c.SetClear(engine::Camera::ClearFlags::SolidColor); c.SetOrthographic(true); c.SetOrthographicSize(360);
    std::vector<engine::TextMesh*> texts;
    const int n = std::getenv("N") ? std::atoi(std::getenv("N")) : 20;
    for (int i = 0; i < n; ++i) {
        // Five labels to a row: label 7 is in column 2 of row 1, at (-100, -240).
        auto& o = engine::CreateObject("t"); o.GetTransform().SetPosition({-500.0f + (i%5)*200, -300.0f + (i/5)*60, 0});
        // The pointers are kept so that the timed loop can change the texts; they hold as long as
        // the objects live.
        auto& t = o.AddComponent<engine::TextMesh>(); t.text = "12345"; t.fontSize = 40; t.characterSize = 1; texts.push_back(&t);
    }
    backend.Attach(engine);
    for (int i = 0; i < 30; ++i) engine.Step();
    auto t0 = std::chrono::steady_clock::now();
    // With CHANGE every label gets a string that differs from the previous frame's, so a layout
    // kept from that frame no longer fits. Without it the texts stay as they were, and the two
    // runs show the cost of changing text.
    for (int i = 0; i < 100; ++i) { if (std::getenv("CHANGE")) for (auto* t : texts) t->text = std::to_string(i * 7); engine.Step(); }
    auto t1 = std::chrono::steady_clock::now();
    backend.Detach();
    std::printf("frame %.2f ms draw %.2f present %.2f calls %d\n", std::chrono::duration<double>(t1-t0).count()*10.0, backend.DrawSeconds()*1000, backend.PresentSeconds()*1000, backend.Renderer().LastCounts().drawCalls);
}
