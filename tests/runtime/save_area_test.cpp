// Asynchronous saves and loads, the results' delivery, and atomic writes on disk.
#include "runtime/world.h"
#include "support/support.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <unistd.h>

namespace {
class listener : public rt::Entity {
  public:
    std::vector<nlohmann::json> results;
    void on_async(const rt::AsyncEvent& e) override { results.push_back(e.data); }
};
} // namespace

RT_TYPE(listener, rt::Entity) {
    t.receives_async();
}

namespace {
rt::Bytes bytes(const std::string& s) {
    return rt::Bytes(s.begin(), s.end());
}

struct Fixture {
    std::unique_ptr<rt::World> w = test::make_world();
    listener* l = nullptr;
    Fixture() {
        w->rooms().add_json("E", R"({"name":"E","layers":[]})");
        w->start_room("E");
        l = w->create<listener>(0, 0, 0);
    }
    rt::MemoryStorage& mem() { return static_cast<rt::MemoryStorage&>(w->save_area().storage()); }
};
} // namespace

TEST(SaveArea, ResultsArriveInTheNextFrameWithIdStatusAndError) {
    Fixture f;
    auto& area = f.w->save_area();
    area.group_begin("asyncsavegroup");
    area.group_option("slottitle", "game");
    area.save("a.sav", bytes("hello"));
    int save_id = area.group_end();
    EXPECT_EQ(area.last_options()["slottitle"], "game");
    auto into = std::make_shared<rt::Bytes>(1, 0);
    area.group_begin("asyncsavegroup");
    area.load("a.sav", into);
    int load_id = area.group_end();
    EXPECT_TRUE(f.l->results.empty());
    f.w->frame();
    ASSERT_EQ(f.l->results.size(), 2u);
    EXPECT_EQ(f.l->results[0]["id"], save_id);
    EXPECT_EQ(f.l->results[0]["status"], 1);
    EXPECT_EQ(f.l->results[1]["id"], load_id);
    EXPECT_EQ(*into, bytes("hello"));
}

TEST(SaveArea, FailuresAndMissingFiles) {
    Fixture f;
    auto& area = f.w->save_area();
    auto into = std::make_shared<rt::Bytes>(bytes("stale"));
    area.load("missing.sav", into);
    area.group_end();
    f.mem().fail_writes = true;
    area.save("b.sav", bytes("x"));
    area.group_end();
    f.w->frame();
    ASSERT_EQ(f.l->results.size(), 2u);
    EXPECT_EQ(f.l->results[0]["status"], 1); // a missing file loads as empty
    EXPECT_TRUE(into->empty());
    EXPECT_EQ(f.l->results[1]["status"], -1);
    EXPECT_FALSE(f.mem().exists("b.sav"));
    f.mem().fail_reads = true;
    area.load("b.sav", into);
    area.group_end();
    f.w->frame();
    EXPECT_EQ(f.l->results[2]["status"], -1);
    EXPECT_EQ(f.l->results[2]["error"], 1002);
}

TEST(SaveArea, ResultsWaitWhileNoReceiverIsActive) {
    Fixture f;
    f.w->save_area().save("c.sav", bytes("y"));
    f.w->save_area().group_end();
    f.w->deactivate_all(nullptr);
    f.w->run_frames(3);
    f.w->activate_all();
    EXPECT_TRUE(f.l->results.empty());
    f.w->frame();
    EXPECT_EQ(f.l->results.size(), 1u);
}

TEST(SaveArea, GamepadArrivalAndLossAreEvents) {
    Fixture f;
    f.w->input().pad_connect(2);
    f.w->frame();
    f.w->input().pad_disconnect(2);
    f.w->frame();
    ASSERT_EQ(f.l->results.size(), 2u);
    EXPECT_EQ(f.l->results[0]["event_type"], "gamepad discovered");
    EXPECT_EQ(f.l->results[1]["event_type"], "gamepad lost");
    EXPECT_EQ(f.l->results[1]["pad_index"], 2);
}

TEST(DirectoryStorage, AWriteCutShortLeavesTheOldFileWholeAndABackupIsKept) {
    std::string dir = ::testing::TempDir() + "/kibbet_storage_" + std::to_string(::getpid());
    std::filesystem::remove_all(dir);
    rt::DirectoryStorage disk(dir);
    ASSERT_TRUE(disk.write("s.sav", bytes("first version")));
    ASSERT_TRUE(disk.write("s.sav", bytes("second version")));
    disk.fail_after_bytes = 3;
    EXPECT_FALSE(disk.write("s.sav", bytes("third version, cut short")));
    rt::Bytes got;
    EXPECT_EQ(disk.read("s.sav", got), rt::ReadResult::Ok);
    EXPECT_EQ(got, bytes("second version"));
    EXPECT_EQ(disk.read("s.sav.bak", got), rt::ReadResult::Ok);
    EXPECT_EQ(got, bytes("first version"));
    for (auto& e : std::filesystem::directory_iterator(dir))
        EXPECT_EQ(e.path().extension().string().find("tmp"), std::string::npos) << e.path();
    EXPECT_EQ(disk.read("none.sav", got), rt::ReadResult::Missing);
    EXPECT_FALSE(disk.write("../escape.sav", bytes("no")));
    EXPECT_TRUE(disk.keep_aside("s.sav", ".corrupt"));
    EXPECT_TRUE(disk.exists("s.sav.corrupt"));
    std::filesystem::remove_all(dir);
}
