/*
 * Checks how a singleton component is found, created and retired. Instance returns a component
 * that is already in the scene or else makes one, from a template if PrefabAttribute names a
 * usable one and on a plain object otherwise. Once that component is destroyed, it gives none.
 * Each type keeps its own static state, so the fixture resets all three to make the tests
 * independent of their order.
 */
#include "game/core/Singleton.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"

namespace {

class Manager : public Zarn::Singleton<Manager> {};

class FromTemplate : public Zarn::Singleton<FromTemplate> {};
class MissingTemplate : public Zarn::Singleton<MissingTemplate> {};

}  // namespace

// A specialisation must be visible before the first use that would instantiate the general
// template, and it cannot be declared inside the unnamed namespace because the template belongs to
// Zarn.
template <>
struct Zarn::PrefabAttribute<FromTemplate> {
    static constexpr const char* ResourcesPath = "Test/FromTemplate";
};

// No test registers a template under this path, which leads to the fallback in the last test.
template <>
struct Zarn::PrefabAttribute<MissingTemplate> {
    static constexpr const char* ResourcesPath = "Test/Nowhere";
};

namespace {

int CountNamed(const engine::Engine& engine, std::string_view name) {
    int count = 0;
    for (const auto& object : engine.Objects())
        if (object->Name() == name) ++count;
    return count;
}

class SingletonTest : public ::testing::Test {
protected:
    void SetUp() override {
        Manager::ResetForTests();
        FromTemplate::ResetForTests();
        MissingTemplate::ResetForTests();
    }
    void TearDown() override {
        // The sink set by the missing-template test refers to a local vector of that test, so it
        // must be removed once the body has ended.
        engine::Log::SetSink({});
        engine::Resources::ClearTemplates();
    }

    engine::Engine engine;
};

TEST_F(SingletonTest, SceneInstanceIsReturnedAndNothingIsCreated) {
    Manager& placed = engine::CreateObject("placed").AddComponent<Manager>();
    // Counted after the object is placed, so any growth would come from Instance.
    const std::size_t objects = engine.Objects().size();
    EXPECT_EQ(Manager::Instance(), &placed);
    EXPECT_EQ(engine.Objects().size(), objects);
}

TEST_F(SingletonTest, FirstUseCreatesOneObjectNamedAfterTheTypeThatOutlivesScenes) {
    engine.Scenes().Register("a", 0, [] {});
    Manager* first = Manager::Instance();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(Manager::Instance(), first);
    EXPECT_EQ(CountNamed(engine, "Manager"), 1);

    // Getting the same pointer after the scene load shows that the object was carried over and not
    // made anew.
    ASSERT_TRUE(engine.Scenes().LoadNow("a"));
    EXPECT_EQ(Manager::Instance(), first);
}

TEST_F(SingletonTest, NoneOnceTheInstanceIsDestroyed) {
    engine::Destroy(&Manager::Instance()->GetObject());
    engine.Step();
    EXPECT_EQ(Manager::Instance(), nullptr);
    // Asked a second time because the first call might return none and yet leave a new instance
    // behind.
    EXPECT_EQ(Manager::Instance(), nullptr);
    EXPECT_EQ(CountNamed(engine, "Manager"), 0);
}

TEST_F(SingletonTest, DuplicateIsDestroyedAtCreation) {
    Manager* first = Manager::Instance();
    auto& duplicate = engine::CreateObject("later scene copy");
    duplicate.AddComponent<Manager>();
    // The object is already marked when AddComponent returns, but it leaves the engine's list only
    // with a step.
    EXPECT_TRUE(duplicate.IsDestroying());
    engine.Step();
    EXPECT_EQ(Manager::Instance(), first);
    EXPECT_EQ(CountNamed(engine, "later scene copy"), 0);
}

TEST_F(SingletonTest, TemplateNamedByTheAttributeIsInstantiated) {
    engine::Resources::RegisterTemplate(
        "Test/FromTemplate",
        engine::MakePrefab("Templated", [](engine::Object& o) { o.AddComponent<FromTemplate>(); }));
    FromTemplate* made = FromTemplate::Instance();
    ASSERT_NE(made, nullptr);
    // The name comes from the prefab; a plain fallback object would be called "FromTemplate".
    EXPECT_EQ(made->GetObject().Name(), "Templated");
}

TEST_F(SingletonTest, MissingTemplateIsReportedAndAPlainObjectTakesItsPlace) {
    std::vector<std::string> errors;
    engine::Log::SetSink([&](engine::Log::Level level, std::string_view line) {
        // Only errors are kept, and the check below reads the last of them, so earlier ones would
        // not matter.
        if (level == engine::Log::Level::Error) errors.emplace_back(line);
    });
    MissingTemplate* made = MissingTemplate::Instance();
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->GetObject().Name(), "MissingTemplate");
    EXPECT_EQ(errors.back(), "Prefab at : Test/Nowhere has no MissingTemplate component.");
}

}  // namespace
