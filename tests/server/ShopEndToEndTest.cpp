// The real client, headless, against the game server in-process: its boot fills the player's data
// from the shop's catalogues and inventory, it upgrades its ship and opens its chest, and a store
// purchase is granted exactly once however the client goes down between the store and the
// server's answer.
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "HeadlessClient.h"
#include "app/RegisterScenes.h"
#include "base/Decimal.h"
#include "base/Format.h"
#include "core/boot/AppConfig.h"
#include "core/boot/DeploymentConfig.h"
#include "core/boot/Preferences.h"
#include "core/boot/ServerConfig.h"
#include "core/bundles/BundleBuilder.h"
#include "core/scenes/E_SceneBuildIndex.h"
#include "data/DataManager.h"
#include "data/store/Product.h"
#include "engine/loop/Application.h"
#include "engine/loop/HeadlessRunner.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/widgets/Button.h"
#include "network/NetworkController.h"
#include "network/RequestParameters.h"
#include "network/response/CreateShipBody.h"
#include "network/response/PiggyBank.h"
#include "network/response/StuffsBody.h"
#include "platform/sdks/DesktopStore.h"
#include "server/core/Accounts.h"
#include "server/core/Clock.h"
#include "server/core/Crypto.h"
#include "server/core/GameServer.h"
#include "server/core/Keys.h"
#include "server/core/Router.h"
#include "server/core/Store.h"
#include "server/inventory/Grant.h"
#include "server/inventory/Inventory.h"
#include "server/shop/ShopWorld.h"
#include "services/purchases/PurchaseHandler.h"
#include "start/StartController.h"
#include "support/FakeBundleServer.h"
#include "support/RunUntilTransferred.h"
#include "support/TempFolder.h"
#include "support/TestCertificates.h"
#include "ui/scenes/SceneController.h"
#include "windows/account/AccountWindows.h"

namespace {

using Ornavel::DataManager;
using Ornavel::Core::E_SceneBuildIndex;
using Platform::DesktopStore;
using ServerTest::StartHeadlessClient;
using ServerTest::StopHeadlessClient;

// The server is started with this salt, the client reads it from its configuration, and
// SendAsTheClient signs with it. All three have to agree or the signatures do not match.
constexpr const char* kFirstSalt = "development-first-salt-not-for-deployment";
constexpr int kHardPack = 11;  // real money, 80 hard currency
constexpr int kHard = 71;

// One server and one client data folder per test, with a client that can be stopped and started
// over them several times. The server keeps running while the client is down, so a test can change
// its data in between and see what the next start makes of it.
class ShopEndToEnd : public ::testing::Test {
protected:
    void SetUp() override {
        clock_.Set(std::chrono::system_clock::now());
        Ornavel::Server::GameServerOptions options;
        // No bundle folder is set, since the client takes its bundles from `bundles_` and not from
        // this server.
        options.dataFolder = serverData_.Path();
        options.firstSalt = kFirstSalt;
        options.log = getenv("ORNAVEL_E2E_LOG") != nullptr;
        server_ = std::make_unique<Ornavel::Server::GameServer>(options, clock_);
        server_->Start();
        // The boot walks the account and progress modules' routes too; until every one of them
        // has landed in this build the client cannot get past them.
        for (const char* path : {"settings/info", "user/generate_key", "user/create", "user/generate_salt",
                                 "user/set_info", "user/info", "achievements/type_list", "daily_wons/type_list",
                                 "match/finish", "season/current", "user/daily_quests", "user/gifts"})
            if (server_->GetRouter().Find(path) == nullptr)
                GTEST_SKIP() << "the server has no route " << path << " yet";

        // Two small localization bundles stand for the game's content, one with voice data and one
        // with texts. The manifest is served under the platform's name and each bundle under its
        // own.
        Ornavel::Core::BundleBuilder builder;
        const auto text = [](std::string value) { return std::vector<std::uint8_t>(value.begin(), value.end()); };
        using Ornavel::Core::AssetKind;
        ASSERT_EQ(builder.AddBundle("localization/en", {{"Voice", AssetKind::Data, text(R"({"length":1})")}}),
                  std::nullopt);
        ASSERT_EQ(builder.AddBundle("localization/texts", {{"EN", AssetKind::Text, text("greeting ~ Ahoy\n")}}),
                  std::nullopt);
        auto built = builder.Build();
        ASSERT_TRUE(built.output) << built.error;
        bundles_.Serve(built.output->platform, built.output->manifest);
        for (const auto& bundle : built.output->bundles)
            bundles_.Serve(bundle.name, bundle.bytes);
        // Written once both servers can tell their URLs; the client finds them, the shared salt
        // and the certificate file only through this file.
        const nlohmann::json config = {{"apiUrl", server_->ApiUrl()},
                                       {"apiFirstSalt", kFirstSalt},
                                       {"bundleUrl", bundles_.BundleUrl()},
                                       {"caFile", TestSupport::TestCertificates::Shared().CaFile()}};
        std::ofstream(configFolder_.Path() / "deploy.json") << config.dump();
    }
    void TearDown() override {
        // The client stops before the server it sends requests to.
        StopClient();
        server_.reset();
    }

    // As the executable starts, with the scenes after the boot left empty.
    void StartClient() {
        // Game and Menu get builders that do nothing, so the boot can reach them without loading
        // any game content. The subscription is made in the same callback and belongs to this one
        // run of the client.
        ASSERT_TRUE(StartHeadlessClient(runner_, clientData_.Path(), configFolder_.Path() / "deploy.json", "1.4.2", [this] {
            for (const auto& [index, name] :
                 {std::pair{E_SceneBuildIndex::Game, "Game"}, {E_SceneBuildIndex::Menu, "Menu"}})
                Engine::SceneManager::RegisterScene(static_cast<int>(index), name, [](Engine::Scene&) {});
            // Keeps the boot steps in order, with a mark on those that failed. FirstStart prints
            // the list when the game is not reached, which shows how far the boot came.
            steps_ = Ornavel::Start::StartController::onTechnicalStepCompleted.Subscribe(
                [this](std::string step, bool ok, std::string) { events_.push_back(step + (ok ? "" : " failed")); });
        }));
    }
    // The process goes: nothing of it is left but its data folder.
    void StopClient() {
        // TearDown comes here also when no client was started, for example after the skip in
        // SetUp.
        if (!runner_)
            return;
        // The event is a static of StartController and its handler captures this fixture, so the
        // subscription is given back at each stop. The next StartClient makes a new one and stores
        // its token in `steps_`.
        Ornavel::Start::StartController::onTechnicalStepCompleted.Unsubscribe(steps_);
        StopHeadlessClient(runner_);
    }
    // Runs the client's frames until the condition holds, with a limit of 30 seconds. Requests
    // make progress only while frames run, so tests wait through this and do not sleep. Assert the
    // result before using what was waited for.
    bool RunUntil(const std::function<bool()>& condition) {
        return TestSupport::RunUntilTransferred(*runner_, condition, std::chrono::seconds(30));
    }
    // A fresh install up to the tutorial match (the scene Game, empty here).
    void FirstStart() {
        // Only a fresh data folder shows the privacy policy; a later start over the same folder
        // goes straight on, and tests then call StartClient and RunUntilInGame themselves.
        StartClient();
        Ornavel::UI::Window::PrivacyPolicyWindow* policy = nullptr;
        ASSERT_TRUE(RunUntil([&] {
            // Looked up again at every check, because the window appears some frames into the
            // boot, and its button may be there before it can be pressed.
            policy = Engine::GameObject::FindObjectOfType<Ornavel::UI::Window::PrivacyPolicyWindow>();
            return policy != nullptr && policy->OkButton() != nullptr && policy->OkButton()->IsInteractable();
        }));
        TestSupport::SettleTransfers(*runner_);
        policy->OkButton()->Click();
        ASSERT_TRUE(RunUntilInGame()) << ::testing::PrintToString(events_);
    }
    bool RunUntilInGame() {
        // Both halves are needed: the current scene may already read Game while the scene Start is
        // still loaded. The controller itself does not exist in the first frames, hence the null
        // check.
        return RunUntil([] {
            const auto* scenes = Ornavel::Core::SceneController::Existing();
            return scenes != nullptr && scenes->CurrSceneBuildIndex() == E_SceneBuildIndex::Game &&
                   Engine::SceneManager::GetSceneByBuildIndex(static_cast<int>(E_SceneBuildIndex::Start)) == nullptr;
        });
    }

    // Asks the running client, so a test that needs the key later has to read it before
    // StopClient.
    std::string ClientKey() { return Ornavel::Network::NetworkController::Instance()->UserKey().Reveal(); }
    // An unknown key gives 0, which tests compare against to see that the account exists.
    std::int64_t UserOf(const std::string& key) {
        return Ornavel::Server::Keys::UserOf(server_->GetStore(), key).value_or(0);
    }
    std::int64_t ServerBalance(std::int64_t user, int currency) {
        return Ornavel::Server::Accounts::Balance(server_->GetStore(), user, currency);
    }
    // Counts the transactions of every player since the server's data folder was made. Tests
    // compare it with a number taken earlier, not with a fixed one.
    std::int64_t Booked() {
        return server_->GetStore().QueryInt("SELECT COUNT(*) FROM shop_transactions").value_or(0);
    }

    // Runs `work` on the server with a call of that player, committed.
    template <class Work>
    auto OnServer(std::int64_t user, Work work) {
        // The call carries no parameters and bypasses the router, so no salt is used up and the
        // client is not told of the change. The transaction opens before `work` and is committed
        // after it; if `work` throws, the commit is not reached.
        Ornavel::Server::Params none;
        Ornavel::Server::Call call{none, server_->GetStore(), server_->GetWorld(), clock_, user};
        Ornavel::Server::Store::Transaction transaction(server_->GetStore());
        auto result = work(call);
        transaction.Commit();
        return result;
    }
    // Takes the first one in the inventory, so the player must own at least one cosmetic of this
    // kind.
    int OwnedCosmetic(std::int64_t user, Ornavel::Server::ItemKind kind) {
        return OnServer(user, [&](Ornavel::Server::Call& call) {
            return Ornavel::Server::Inventory::Cosmetics(call, kind).front().id;
        });
    }

    // A purchase completed in the store while no game listened, as when the client went down
    // right after the store's answer: it is left unconfirmed in the client's data folder.
    std::string PurchaseLeftWithTheStore(int productId, const std::string& storeProductId) {
        // Uses a runner and a store of its own over the client's data folder; the client has to be
        // stopped first, and the next one started there finds the purchase.
        Engine::HeadlessRunner runner;
        DesktopStore store(clientData_.Path());
        std::optional<std::string> receipt;
        DesktopStore::Listener listener;
        // Only notes the receipt and confirms nothing, which is what leaves the purchase open for
        // the next start.
        listener.processPurchase = [&](const DesktopStore::Product& product) { receipt = product.receipt.Reveal(); };
        store.Initialize({{std::to_string(productId), DesktopStore::ProductType::Consumable, storeProductId, "",
                           Base::Decimal(1)}},
                         std::move(listener));
        runner.RunFrames(2);
        store.InitiatePurchase(std::to_string(productId));
        // EXPECT and not ASSERT, as a function that returns a value cannot use the fatal form.
        // Without a receipt the result is an empty string.
        EXPECT_TRUE(runner.RunUntil([&] { return receipt.has_value(); }, 30));
        EXPECT_EQ(store.Unconfirmed().size(), 1u);
        return receipt.value_or("");
    }

    // The purchase sent with the client's key, as its send before the crash did, by the same
    // protocol: a fresh salt for the key, then the signed form.
    int SendAsTheClient(const std::string& key, int productId, const std::string& receipt) {
        // Goes straight to the router, so it works while no client is running. The salt request is
        // not signed: it carries the key alone, and its answer supplies the salt for the purchase.
        auto& router = server_->GetRouter();
        Ornavel::Server::HttpRequest saltRequest{"GET", "/api/user/generate_salt", "ukey=" + key, ""};
        const auto saltReply = nlohmann::json::parse(router.Dispatch(saltRequest).body);
        const std::string salt = saltReply.at("salt2");
        const std::vector<std::pair<std::string, std::string>> fields = {
            {"store_type", "2"}, {"product_id", std::to_string(productId)}, {"count", "1"}, {"recipe", receipt}};
        // Signed text and form are built from the same list, so names, values and order agree. For
        // product 11 the text begins store_type2product_id11count1recipe and ends with the
        // receipt. The signature covers the plain values; only the form is percent-encoded.
        std::string third;
        for (const auto& [name, value] : fields)
            third += name + value;
        std::string body = "ukey=" + key + "&code=" + Ornavel::Server::Crypto::SignatureCode(kFirstSalt, salt, third);
        for (const auto& [name, value] : fields) {
            body += "&" + name + "=";
            // Unsigned, because std::isalnum is undefined for negative values other than EOF and
            // the shift below has to give an index from 0 to 15. A brace, 0x7B, is sent as %7B.
            for (unsigned char c : value) {
                static const char* kHex = "0123456789ABCDEF";
                if (std::isalnum(c) || c == '-' || c == '_' || c == '.' || c == '~')
                    body += static_cast<char>(c);
                else
                    body += std::string("%") + kHex[c >> 4] + kHex[c & 15];
            }
        }
        Ornavel::Server::HttpRequest buy{"POST", "/api/product/buy", "", body,
                                         {{"content-type", "application/x-www-form-urlencoded"}}};
        // A reply that is no JSON or has no code throws here, so the test fails instead of
        // comparing a made-up value.
        return nlohmann::json::parse(router.Dispatch(buy).body).at("code").get<int>();
    }

    // Members are destroyed in reverse order: the runner and the server are gone before the
    // folders they work in and the clock handed to the server.
    Ornavel::Server::Clock clock_;
    TestSupport::TempFolder serverData_{"ornavel-e2e-server"};
    TestSupport::TempFolder clientData_{"ornavel-e2e-client"};
    TestSupport::TempFolder configFolder_{"ornavel-e2e-config"};
    std::unique_ptr<Ornavel::Server::GameServer> server_;
    TestSupport::FakeBundleServer bundles_;
    std::unique_ptr<Engine::HeadlessRunner> runner_;
    Engine::EventToken steps_;
    std::vector<std::string> events_;
};

// Nothing is granted beforehand, so the upgrade is paid from what a new account starts with, and
// the chest opened is one it already has.
TEST_F(ShopEndToEnd, TheBootFillsThePlayersItemsAndTheClientUpgradesItsShipAndOpensItsChest) {
    FirstStart();
    auto* data = DataManager::Instance();
    EXPECT_EQ(data->ShipTypes().Count(), 6u);
    ASSERT_NE(data->CurrShip(), nullptr);
    const int shipId = data->CurrShip()->Id();
    EXPECT_EQ(data->CurrShip()->Level(), 1);
    const std::int64_t user = UserOf(ClientKey());
    ASSERT_NE(user, 0);

    auto* network = Ornavel::Network::NetworkController::Instance();
    // Stuff 9 is the chosen extra. It has to be one the player's first ship accepts at level 1, or
    // the server would answer 646.
    const auto upgrade = network->UpgradeShip(shipId, static_cast<Ornavel::E_StuffTypeId>(9));
    ASSERT_TRUE(RunUntil([&] { return upgrade->IsDone(); }));
    ASSERT_FALSE(upgrade->IsError()) << upgrade->ResponseCode() << " " << upgrade->ResponseMessage();
    const auto upgraded = upgrade->GetResponse<Ornavel::Network::Response::UpgradeShipBody>();
    ASSERT_NE(upgraded, nullptr);
    EXPECT_EQ(upgraded->data.before_ship_level, 1);
    EXPECT_EQ(upgraded->data.after_ship_level, 2);

    const auto open = network->OpenUserChest(1);
    ASSERT_TRUE(RunUntil([&] { return open->IsDone(); }));
    ASSERT_FALSE(open->IsError()) << open->ResponseCode() << " " << open->ResponseMessage();
    const auto contents = open->GetResponse<Ornavel::Network::Response::ReceivedItemsBody>();
    ASSERT_NE(contents, nullptr);
    EXPECT_FALSE(contents->data.received_items.empty());
    // The second open finds no chest left.
    const auto again = network->OpenUserChest(1);
    ASSERT_TRUE(RunUntil([&] { return again->IsDone(); }));
    EXPECT_EQ(again->ResponseCode(), 309);
}

// The desktop store has no price list of its own: every real-money product is offered at the
// world's dollar price, the starter packs as much as the hard currency packs.
TEST_F(ShopEndToEnd, EveryRealMoneyProductShowsItsOwnWorldPrice) {
    FirstStart();
    struct Case {
        int id;
        std::string price;
    };
    // The expected prices are read from the server's world, not written here, so a changed price
    // does not break the test. Products sold for game currency are passed over.
    std::vector<Case> cases;
    for (const auto& kind : server_->GetWorld().Get<Ornavel::Server::ShopWorld>().products) {
        if (kind.product.is_donate) {
            // Two decimals are forced, as the client shows them: a price of 5 has to read 5.00
            // USD.
            cases.push_back({kind.product.id,
                             Base::Format("{0:0.00} USD", Base::Decimal::FromFloat(kind.product.donate_price))});
        }
    }
    // With an empty or tiny list the loop below would prove nothing, and the count of distinct
    // prices at the end could not exceed two.
    ASSERT_GT(cases.size(), 2u);
    const auto& products = DataManager::Instance()->Products();
    std::set<std::string> prices;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        const auto* product = products.Get(c.id);
        // The lookup gives a pointer to a pointer, and either may be null; both are checked before
        // the product is used.
        ASSERT_TRUE(product != nullptr && *product != nullptr) << "the client was not offered it";
        EXPECT_EQ((*product)->DisplayPrice(), c.price);
        prices.insert((*product)->DisplayPrice());
    }
    // Guards against one default price shown for everything: the set keeps each distinct text
    // once, so three different prices are the least that passes.
    EXPECT_GT(prices.size(), 2u) << "the products do not all cost the same";
}

// Sends the client's shop requests through its real network code to the real routes, then checks
// the server's inventory and the list the client reads back.
TEST_F(ShopEndToEnd, EveryShopRequestOfTheClientIsSignedAndAnsweredAsItsRecordReads) {
    using Ornavel::E_StuffTypeId;
    using Ornavel::Server::ItemKind;
    using Ornavel::Network::Response::ReceivedItem;
    FirstStart();
    const std::int64_t user = UserOf(ClientKey());
    const int shipId = DataManager::Instance()->CurrShip()->Id();
    const int defaultSkin = DataManager::Instance()->CurrShip()->CurrSkin()->Id();
    // Supplies what the rows below use up: two of stuff 62 for the choice, one of 57 to use, and
    // the rare skin. The results come back in the order asked, so the skin is at index 2.
    const nlohmann::json granted = OnServer(user, [](Ornavel::Server::Call& call) {
        return Ornavel::Server::Grant(call, {ReceivedItem{.type = 1, .type_id = 62, .count = 2},
                                             ReceivedItem{.type = 1, .type_id = 57, .count = 1},
                                             ReceivedItem{.type = 3, .type_id = 12, .count = 1}});
    });
    const int rareSkin = granted[2]["id"];
    auto* network = Ornavel::Network::NetworkController::Instance();
    const auto stuff = [](int id) { return static_cast<E_StuffTypeId>(id); };
    // Each request is a function, sent only when its row is reached. Rows build on earlier ones:
    // two boosts are bought before one is sold, and the rare skin is worn before its sale is
    // refused with 609.
    struct Case {
        const char* what;
        std::function<Ornavel::Network::RequestPtr()> send;
        int code;
    } cases[] = {
        {"buying boosts", [&] { return network->BuyStuff(stuff(5), 2); }, 200},
        {"selling a boost", [&] { return network->SellStuff(stuff(5), 1); }, 200},
        {"using a potion", [&] { return network->UseStuff(stuff(57)); }, 200},
        {"choosing a draft", [&] { return network->ChoiceStuff(stuff(62), {.id = 2, .count = 2}); }, 200},
        {"choosing the ship", [&] { return network->SetShipCurrent(shipId); }, 200},
        {"wearing a skin", [&] { return network->SetShipSkin(shipId, rareSkin); }, 200},
        {"selling the default skin", [&] { return network->SellSkin(defaultSkin); }, 608},
        {"selling the worn skin", [&] { return network->SellSkin(rareSkin); }, 609},
        {"a ship above the level", [&] { return network->CreateShip(2); }, 643},
        {"an emotion", [&] { return network->SetEmotionCurrent(OwnedCosmetic(user, ItemKind::Emotion)); }, 200},
        {"a frame not owned", [&] { return network->SetFrameCurrent(9999); }, 654},
        {"a shell", [&] { return network->SetShellCurrent(OwnedCosmetic(user, ItemKind::Shell)); }, 200},
        {"a location", [&] { return network->SetLocationCurrent(OwnedCosmetic(user, ItemKind::Location)); }, 200},
        {"a product for gold", [&] { return network->BuyProduct(Ornavel::Network::E_StoreType::Inside, 201, 1, ""); }, 200},
        {"the piggy bank", [&] { return network->GetPiggyBankCurrent(); }, 200},
    };
    for (const Case& c : cases) {
        const auto request = c.send();
        ASSERT_TRUE(RunUntil([&] { return request->IsDone(); })) << c.what;
        // A request without an error counts as 200; the response code is read only when there is
        // one.
        EXPECT_EQ(request->IsError() ? request->ResponseCode() : 200, c.code)
            << c.what << ": " << request->ResponseMessage();
    }
    // Choice 2 taken twice yields one of stuff 10 each time. The exact 2 also relies on a new
    // account starting with none.
    EXPECT_EQ(OnServer(user, [](Ornavel::Server::Call& call) {
                  return Ornavel::Server::Inventory::StuffCount(call, 10);
              }),
              2) << "the second draft of the choice, twice";

    const auto stuffs = network->GetStuffs();
    ASSERT_TRUE(RunUntil([&] { return stuffs->IsDone(); }));
    const auto body = stuffs->GetResponse<Ornavel::Network::Response::StuffsBody>();
    ASSERT_NE(body, nullptr);
    EXPECT_EQ(body->data.stuffs.size(), 71u);
    EXPECT_EQ(body->data.used_stuffs.size(), 2u) << "the newbie potion and the one used";
}

// Each pass plays one moment of the crash: before the purchase reached the server, or after it was
// booked but before the client heard. Both must end with the same balance and a single booking.
TEST_F(ShopEndToEnd, AStorePurchaseIsGrantedOnceWhenTheClientWentDownBeforeTheServersAnswer) {
    const std::string storeId = "ornavel.hard.1";
    for (const bool serverHadIt : {false, true}) {
        SCOPED_TRACE(serverHadIt ? "the server had booked it" : "the server never saw it");
        FirstStart();
        const std::string key = ClientKey();
        const std::int64_t user = UserOf(key);
        // Taken while the account is untouched by the purchase. The second pass needs its own
        // numbers, since the booking of the first is still in the server's store.
        const std::int64_t hard = ServerBalance(user, kHard);
        const std::int64_t booked = Booked();
        StopClient();

        const std::string receipt = PurchaseLeftWithTheStore(kHardPack, storeId);
        if (serverHadIt) {
            // Books the purchase before the restart, so the client's own send below is the second
            // one with this receipt. It has to be answered in a way that lets the client confirm,
            // without granting again.
            EXPECT_EQ(SendAsTheClient(key, kHardPack, receipt), 200);
        }

        // The next start: the store offers the unconfirmed purchase again and the client sends it.
        StartClient();
        ASSERT_TRUE(RunUntilInGame());
        auto& store = Ornavel::Services::PurchaseHandler::Instance()->Store();
        // The list empties only when the client has confirmed the purchase with the store, which
        // shows that it got an answer it accepted in either case.
        ASSERT_TRUE(RunUntil([&] { return store.Unconfirmed().empty(); })) << "the purchase is confirmed";
        TestSupport::SettleTransfers(*runner_);
        // The pack holds 80, so one grant gives exactly 80 more; a grant for each send would show
        // as 160 in the second pass.
        EXPECT_EQ(ServerBalance(user, kHard), hard + 80);
        EXPECT_EQ(Booked(), booked + 1);
        // The client shows what the server holds: the items once, whichever send booked them.
        const auto* stuff = DataManager::Instance()->Stuffs().Get(static_cast<Ornavel::E_StuffTypeId>(kHard));
        ASSERT_TRUE(stuff && *stuff);
        EXPECT_EQ((*stuff)->Count, ServerBalance(user, kHard));
        // The client goes before its data folder is deleted, as it works in that folder while it
        // runs.
        StopClient();
        // The next install is a new account.
        std::filesystem::remove_all(clientData_.Path());
        // The same path is handed to the next client, so the folder has to exist again, now empty.
        std::filesystem::create_directories(clientData_.Path());
    }
}

}  // namespace
