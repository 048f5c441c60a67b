#pragma once
// A launched shop: the car catalogue and balance tables of the start scene, a fresh simulated store with the
// shipped prices, and the shop manager, stepped until the store is ready and the restore has run.
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/Engine.h"
#include "game/core/NetworkState.h"
#include "game/data/CarCatalogue.h"
#include "game/data/CarsData.h"
#include "game/data/TSVManager.h"
#include "game/menus/ShopManager.h"
#include "game/menus/StarterPack.h"
#include "platform/device/Device.h"
#include "platform/prefs/Prefs.h"
#include "platform/store/Store.h"

namespace shoptest {

class ShopRig : public ::testing::Test {
protected:
    void SetUp() override {
        platform::Prefs::Install(nullptr);
        platform::Device::SetOffline(false);
        Zarn::Networking::NetworkState::ResetForTests();
        CarsData::_Initialized = false;
        StarterPack::_Pack.reset();
    }
    void TearDown() override {
        engine.reset();
        platform::store::Store::Install(nullptr);
        platform::Device::SetOffline(false);
        Zarn::Networking::NetworkState::ResetForTests();
        CarsData::_Initialized = false;
    }

    // One launch of the app on the given store (kept between launches, as the player's account is).
    ShopManager& Launch(platform::store::Answer answer = platform::store::Answer::Approve) {
        engine.reset();
        engine = std::make_unique<engine::Engine>();
        CarsData::_Initialized = false;
        platform::store::Store::Current().SetAnswer(answer);
        engine::Object& data = engine::CreateObject("Data");
        CarCatalogue::Author(data.AddComponent<CarsData>());
        data.AddComponent<TSVManager>();
        ShopManager& shop = engine::CreateObject("ShopManager").AddComponent<ShopManager>();
        for (int i = 0; i < 30 && !shop.RestoreFinished(); ++i)
            engine->Step();
        EXPECT_TRUE(shop.RestoreFinished());
        return shop;
    }

    void Frames(int n) { engine->Run(n); }
    // Steps until the store has answered.
    void Answered() { Frames(platform::store::Store::AnswerFrames + 1); }

    static platform::Prefs& Prefs() { return platform::Prefs::Current(); }

    std::unique_ptr<engine::Engine> engine;
};

}  // namespace shoptest
