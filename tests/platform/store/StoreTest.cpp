/*
 * Plays purchases through a simulated store one frame at a time: a purchase is started with
 * InitiatePurchase, and its answer reaches the listener after AnswerFrames calls to Update.
 * RecordingListener turns each callback into a line of text, so order and content are checked in
 * one comparison. Fresh builds a store on the fixture's receipts file, so calling it twice in a
 * test acts as a restart. Purchases are refused until Initialize has been called and
 * InitializeFrames updates have passed.
 */
#include "platform/store/Store.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/ui/ImmediateUi.h"

namespace {

using namespace platform::store;

class RecordingListener : public Listener {
public:
    void OnInitialized() override { events.push_back("initialized"); }
    void OnInitializeFailed(const std::string& reason) override { events.push_back("init failed " + reason); }
    bool ProcessPurchase(const Product& product) override {
        events.push_back("paid " + product.id());
        transactions.push_back(product.transactionID);
        // False tells the store that the game did not hand over the goods, and the same purchase
        // is then delivered again at the next start.
        return grant;
    }
    void OnPurchaseFailed(const Product& product, FailureReason reason) override {
        events.push_back("failed " + product.id() + " " + ToString(reason));
    }
    std::vector<std::string> events;
    std::vector<std::string> transactions;
    bool grant = true;
};

PriceList Prices() {
    // Tab-separated lines with the oddities a price file may have: a comment, a Windows line
    // ending, an empty price and a line without tabs. The \r must not end up in the title, which
    // is checked as "No Ads".
    return PriceList::Parse(
        "# id, price, title\n"
        "gold\t$0.99\t100 Gold\n"
        "noads\t$2.99\tNo Ads\r\n"
        "hidden\t\tNot for sale\n"
        "broken line without tabs\n");
}

// Crossed with the price list, this gives three outcomes: gold and noads can be bought, hidden is
// known but cannot be bought for want of a price, and unlisted has no product at all.
std::vector<ProductDefinition> Catalogue() {
    return {{"gold", ProductType::Consumable},
            {"noads", ProductType::NonConsumable},
            {"hidden", ProductType::Consumable},
            {"unlisted", ProductType::Consumable}};
}

// One Update stands for one frame.
void Pump(Store& store, int frames) {
    for (int i = 0; i < frames; ++i)
        store.Update();
}

class StoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (std::filesystem::temp_directory_path() / "kd-store-XXXXXX").string();
        folder = mkdtemp(pattern.data());
    }
    void TearDown() override { std::filesystem::remove_all(folder); }

    Store& Fresh(Answer answer = Answer::Approve) {
        // The new store is built before the old one is destroyed, so both have the receipts file
        // open for a moment. References from an earlier Fresh are dangling after this line.
        store = std::make_unique<Store>(Prices(), folder / "receipts.sqlite");
        store->SetAnswer(answer);
        store->Initialize(listener, Catalogue());
        Pump(*store, Store::InitializeFrames);
        return *store;
    }

    std::filesystem::path folder;
    RecordingListener listener;
    // Declared after listener, so it is destroyed first and does not outlive the listener it was
    // given.
    std::unique_ptr<Store> store;
};

TEST_F(StoreTest, CatalogueComesFromThePriceList) {
    Store& s = Fresh();
    ASSERT_EQ(listener.events, std::vector<std::string>{"initialized"});
    ASSERT_NE(s.WithID("gold"), nullptr);
    EXPECT_EQ(s.WithID("gold")->localizedPriceString, "$0.99");
    EXPECT_EQ(s.WithID("noads")->localizedTitle, "No Ads");
    EXPECT_FALSE(s.WithID("hidden")->availableToPurchase);
    EXPECT_EQ(s.WithID("unlisted"), nullptr);
}

TEST_F(StoreTest, EachAnswerArrivesOnALaterFrame) {
    struct Case {
        Answer answer;
        std::string event;
    };
    for (const Case& c :
         {Case{Answer::Approve, "paid gold"}, Case{Answer::Cancel, "failed gold UserCancelled"},
          Case{Answer::Fail, "failed gold PaymentDeclined"}, Case{Answer::Never, ""}}) {
        listener.events.clear();
        Store& s = Fresh(c.answer);
        // Fresh has just recorded "initialized"; clearing it leaves only what the purchase brings.
        listener.events.clear();
        s.InitiatePurchase("gold");
        // One update short of the answer, so the list must still be empty.
        Pump(s, Store::AnswerFrames - 1);
        EXPECT_TRUE(listener.events.empty());
        // Far more updates than needed, which shows that an answer comes once and that Never stays
        // silent.
        Pump(s, 1000);
        EXPECT_EQ(listener.events,
                  c.event.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.event});
    }
}

TEST_F(StoreTest, RefusedPurchasesSayWhy) {
    store = std::make_unique<Store>(Prices());
    store->Initialize(listener, Catalogue());
    // Still before the first update, so the store is not ready and refuses with
    // PurchasingUnavailable.
    store->InitiatePurchase("gold");
    Pump(*store, Store::InitializeFrames);
    store->InitiatePurchase("unlisted");
    store->InitiatePurchase("hidden");
    store->InitiatePurchase("gold");
    // Gold is still waiting for its answer, and only one purchase may be open at a time. The
    // refusal is therefore recorded before "paid gold".
    store->InitiatePurchase("noads");
    Pump(*store, Store::AnswerFrames);
    EXPECT_EQ(listener.events,
              (std::vector<std::string>{
                  "failed gold PurchasingUnavailable", "initialized", "failed unlisted ProductUnavailable",
                  "failed hidden ProductUnavailable", "failed noads ExistingPurchasePending", "paid gold"}));
}

TEST_F(StoreTest, OwnedNonConsumablesKeepTheirReceiptAcrossRuns) {
    Store& s = Fresh();
    s.InitiatePurchase("noads");
    // The first purchase must be answered before the next starts, or gold would be refused as a
    // second pending one.
    Pump(s, Store::AnswerFrames);
    s.InitiatePurchase("gold");
    Pump(s, Store::AnswerFrames);
    EXPECT_TRUE(s.WithID("noads")->hasReceipt);
    // A consumable can be bought again, so it keeps no receipt once it has been granted.
    EXPECT_FALSE(s.WithID("gold")->hasReceipt);

    listener.events.clear();
    Store& again = Fresh();
    EXPECT_TRUE(again.WithID("noads")->hasReceipt);
    EXPECT_FALSE(again.WithID("gold")->hasReceipt);
    again.InitiatePurchase("noads");
    Pump(again, 1);
    EXPECT_EQ(listener.events.back(), "failed noads DuplicateTransaction");
}

TEST_F(StoreTest, APurchaseTheGameDidNotGrantComesAgainAtTheNextStart) {
    listener.grant = false;
    Store& s = Fresh();
    s.InitiatePurchase("gold");
    Pump(s, Store::AnswerFrames);
    listener.events.clear();
    listener.grant = true;
    Fresh();
    // The undelivered purchase comes after initialization, by one further update at the latest.
    Pump(*store, 1);
    EXPECT_EQ(listener.events, (std::vector<std::string>{"initialized", "paid gold"}));
    listener.events.clear();
    // The purchase was granted in the previous run, so this third start must not bring it back.
    Fresh();
    Pump(*store, 5);
    EXPECT_EQ(listener.events, std::vector<std::string>{"initialized"});
    // The game tells a purchase it granted before it stopped by the transaction, which comes again unchanged;
    // a later payment is another transaction, in this run or the next.
    store->InitiatePurchase("gold");
    Pump(*store, Store::AnswerFrames);
    // The three entries are the payment that was not granted, its second delivery under the same
    // transaction, and the new payment under another.
    ASSERT_EQ(listener.transactions.size(), 3u);
    EXPECT_FALSE(listener.transactions[0].empty());
    EXPECT_EQ(listener.transactions[1], listener.transactions[0]);
    EXPECT_NE(listener.transactions[2], listener.transactions[0]);
}

TEST_F(StoreTest, TheSheetAsksThePlayer) {
    engine::Engine engine;
    Store& s = Fresh(Answer::Ask);
    // The store now moves with the engine's frames, in the input phase, instead of through Pump.
    // The hook refers to s, so the test must not call Fresh again while the engine runs.
    engine.AddHook(engine::FramePhase::Input, [&s] { s.Update(); });
    s.InitiatePurchase("gold");
    engine.Run(3);
    auto& ui = engine::ImmediateUi::Current();
    ASSERT_NE(ui.FindWindow(Store::SheetTitle), nullptr);
    EXPECT_TRUE(ui.HasLabel("100 Gold"));
    EXPECT_TRUE(ui.HasButton(Store::CancelButton));
    // While the sheet is open, the product waiting for an answer is the very object WithID
    // returns.
    EXPECT_EQ(s.AwaitingAnswer(), s.WithID("gold"));
    ASSERT_TRUE(ui.Press(Store::SheetTitle, Store::BuyButton));
    // The answer is not instant after the button either; the two extra frames leave room for the
    // press to be noticed.
    engine.Run(Store::AnswerFrames + 2);
    EXPECT_EQ(ui.FindWindow(Store::SheetTitle), nullptr);
    EXPECT_EQ(listener.events.back(), "paid gold");
}

TEST_F(StoreTest, AnUnreadableReceiptsFileIsLeftAlone) {
    // A folder in place of the receipts file makes it impossible to open. The store must still be
    // built, with receipts held in memory, and leave the folder where it is.
    std::filesystem::create_directories(folder / "bad.sqlite");
    Store s(Prices(), folder / "bad.sqlite");
    EXPECT_FALSE(s.GetReceipts().IsPersistent());
    EXPECT_TRUE(std::filesystem::is_directory(folder / "bad.sqlite"));
}

}  // namespace
