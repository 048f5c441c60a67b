/*
 * Builds the main menu as one tree under the MenuController object, seen by a flat camera of its
 * own. The camera comes first because the hub is given a pointer to it; the builders of the panes,
 * popups, shop and tutorial then receive both the root and the hub to attach to.
 */
#include "content/menus/MainMenu.h"
#include "content/menus/MenuLook.h"
#include "content/menus/ShopMenus.h"
#include "content/menus/TutorialHints.h"
#include "content/scenes/Scenes.h"
#include "content/services/LeaderboardPanel.h"
#include "engine/core/Engine.h"
#include "engine/core/Transform.h"
#include "engine/physics/Layers.h"
#include "engine/render/Camera.h"
#include "game/menus/MenuController.h"

namespace content {

namespace {

engine::Camera& BuildMenuCamera() {
    engine::Object& object = engine::CreateObject("MenuCamera");
    object.SetLayer(engine::Layers::UI);
    object.GetTransform().SetPosition(kMenuCameraPosition);
    auto& camera = object.AddComponent<engine::Camera>();
    camera.SetOrthographic(true);
    camera.SetOrthographicSize(kMenuHalfHeight);
    camera.SetNearClipPlane(0.3f);
    camera.SetFarClipPlane(2000.0f);
    camera.SetDepth(0.0f);
    camera.SetClear(engine::Camera::ClearFlags::SolidColor);
    camera.SetBackgroundColor(menu_colors::kBackground);
    // Draws the UI layer alone, so an object left on another layer doesn't show in the menu; the
    // root is put on that layer for this reason.
    camera.SetCullingMask(engine::LayerMask::Of(engine::Layers::UI));
    return camera;
}

// Two slanted stripes behind the panes: a road going by.
void BuildBackdrop(engine::Object& root) {
    engine::Object& backdrop = MenuNode(root, "Backdrop", {0.0f, 0.0f, 40.0f});
    engine::Object& road =
        Plate(backdrop, "Road", {4000.0f, 260.0f}, {0.0f, -250.0f, 0.0f}, {0.12f, 0.13f, 0.18f, 1.0f});
    road.GetTransform().SetLocalEulerAngles({0.0f, 0.0f, 8.0f});
    // Shares the road's centre and its tilt of 8 degrees, so it runs along the road's middle; z -1
    // puts it in front of the road, which would otherwise lie in the same plane.
    engine::Object& line =
        Plate(backdrop, "Line", {4000.0f, 10.0f}, {0.0f, -250.0f, -1.0f}, menu_colors::kAccent);
    line.GetTransform().SetLocalEulerAngles({0.0f, 0.0f, 8.0f});
}

}  // namespace

void BuildMainMenu() {
    engine::Camera& camera = BuildMenuCamera();
    engine::Object& root = engine::CreateObject("MenuController");
    root.SetLayer(engine::Layers::UI);
    root.GetTransform().SetPosition(kMenuCenter);
    // The hub starts after every pane below is wired into it.
    MenuController& hub = root.AddComponent<MenuController>();
    hub.interfaceCamera = &camera;
    BuildBackdrop(root);
    BuildTopBar(root, hub);
    BuildMainPane(root, hub);
    BuildLeaderboardPanel(root, hub);
    BuildPanes(root, hub);
    BuildPopups(root, hub);
    BuildShop(root, hub);
    BuildMenuTutorial(root, hub);
}

}  // namespace content
