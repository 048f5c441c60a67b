/*
 * Checks material properties and how mesh renderers share materials. A material stores values by
 * property name and answers with defaults for what was not set. Renderers given the same material
 * share it until one asks for its own through GetMaterial, which copies it for that renderer
 * alone.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/Engine.h"
#include "engine/render/MeshRenderer.h"

namespace {

using engine::Color;
using engine::Material;
using engine::MeshRenderer;

TEST(MaterialTest, PropertiesReadBackOrDefault) {
    Material m("Car");
    m.SetColor("_Color", {1, 0, 0, 1});
    m.SetFloat("_ReflectMult", 0.4f);
    m.SetTextureOffset("_MainTex", {0.5f, 0});
    EXPECT_EQ(m.GetColor("_Color"), Color(1, 0, 0, 1));
    EXPECT_EQ(m.GetFloat("_ReflectMult"), 0.4f);
    EXPECT_EQ(m.GetTexture("_MainTex"), nullptr);
    EXPECT_EQ(m.GetTextureOffset("_MainTex"), glm::vec2(0.5f, 0));
    // Setting the offset alone leaves the scale at one and the texture empty.
    EXPECT_EQ(m.GetTextureScale("_MainTex"), glm::vec2(1, 1));
    EXPECT_FALSE(m.HasProperty("_TintColor"));
    EXPECT_EQ(m.GetColor("_TintColor"), Color(0));
    EXPECT_EQ(m.GetFloat("_Color"), 0.0f) << "a colour is not a float";
    m.SetFloat("_Color", 2);
    EXPECT_EQ(m.GetFloat("_Color"), 2.0f);
    // The float took the place of the colour under _Color, and reading _TintColor added nothing,
    // so _Color, _ReflectMult and _MainTex remain.
    EXPECT_EQ(m.Properties().size(), 3u);
}

TEST(MaterialTest, ARendererChangesOnlyItsOwnCopy) {
    engine::Engine engine;
    auto paint = std::make_shared<Material>();
    paint->SetName("Paint");
    paint->SetColor("_Color", {1, 1, 1, 1});
    auto& a = engine::CreateObject("a").AddComponent<MeshRenderer>();
    auto& b = engine::CreateObject("b").AddComponent<MeshRenderer>();
    a.SetSharedMaterial(paint);
    b.SetSharedMaterial(paint);

    Material* own = a.GetMaterial();
    ASSERT_NE(own, nullptr);
    own->SetColor("_Color", {0, 0, 1, 1});
    EXPECT_EQ(a.GetMaterial(), own) << "copied once";
    // From the first GetMaterial call on, the copy is also what the renderer reports as shared; b
    // still points at paint.
    EXPECT_EQ(a.SharedMaterial(), own);
    EXPECT_EQ(own->Name(), "Paint (Instance)");
    EXPECT_EQ(b.SharedMaterial(), paint.get());
    EXPECT_EQ(paint->GetColor("_Color"), Color(1, 1, 1, 1));

    // The old copy is freed here and the new one may well get its address, so the colour tells them apart.
    a.SetSharedMaterial(paint);
    EXPECT_EQ(a.GetMaterial()->GetColor("_Color"), Color(1, 1, 1, 1))
        << "a new shared material is copied afresh";
    // With no material set there is nothing to copy.
    EXPECT_EQ(engine::CreateObject("c").AddComponent<MeshRenderer>().GetMaterial(), nullptr);
}

TEST(MaterialTest, RenderersAreListedInCreationOrder) {
    engine::Engine engine;
    auto& a = engine::CreateObject("a").AddComponent<MeshRenderer>();
    auto& b = engine::CreateObject("b").AddComponent<MeshRenderer>();
    auto& c = engine::CreateObject("c").AddComponent<MeshRenderer>();
    // One is switched off by its component and the other by its object; either is enough to leave
    // the list, and both later return to their creation places.
    a.SetEnabled(false);
    b.GetObject().SetActive(false);
    EXPECT_EQ(MeshRenderer::All(), std::vector<MeshRenderer*>{&c});
    b.GetObject().SetActive(true);
    a.SetEnabled(true);
    EXPECT_EQ(MeshRenderer::All(), (std::vector<MeshRenderer*>{&a, &b, &c}));
}

}  // namespace
