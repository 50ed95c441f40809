// Asynchronous saves and loads, the results' delivery, and atomic writes on disk.
#include "runtime/world.h"
#include "support/support.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {
// Keeps the async events it receives in order of arrival. Nothing clears the list, so a later
// index in a test counts from the start of that test.
class listener : public rt::Entity {
  public:
    std::vector<rt::AsyncEvent> results;
    void on_async(const rt::AsyncEvent& e) override { results.push_back(e); }
};
} // namespace

RT_TYPE(listener, rt::Entity) {
    // Registers the type as a receiver of async events, which on_async above relies on.
    t.receives_async();
}

namespace {
// Copies the characters as they are, without a closing zero, so "hello" becomes five bytes.
rt::Bytes bytes(const std::string& s) {
    return rt::Bytes(s.begin(), s.end());
}

// A running world with an empty room and one listener in it. The room is started before the
// listener is created, so that the listener is made in a running room. The world owns the
// listener; l is a plain pointer that is good for as long as w lives.
struct Fixture {
    std::unique_ptr<rt::World> w = test::make_world();
    listener* l = nullptr;
    Fixture() {
        w->rooms().add_json("E", R"({"name":"E","layers":[]})");
        w->start_room("E");
        l = w->create<listener>(0, 0, 0);
    }
    // The cast holds while the world still has the memory storage it was made with. After
    // set_storage with another kind, as in the read error test below, this must not be called.
    rt::MemoryStorage& mem() { return static_cast<rt::MemoryStorage&>(w->save_area().storage()); }
};
} // namespace

TEST(SaveArea, ResultsArriveInTheNextFrameWithIdStatusAndError) {
    Fixture f;
    auto& area = f.w->save_area();
    // A request is put together between group_begin and group_end, and group_end returns the id
    // that its result will carry.
    area.group_begin("asyncsavegroup");
    area.group_option("slottitle", "game");
    area.save("a.sav", bytes("hello"));
    int save_id = area.group_end();
    // The options of a group can still be read after it has ended.
    EXPECT_EQ(area.last_options().text("slottitle"), "game");
    // Shared, because the load fills it later, during a frame. It starts with one byte and has to
    // end with five, so the load sets the size as well.
    auto into = std::make_shared<rt::Bytes>(1, 0);
    area.group_begin("asyncsavegroup");
    area.load("a.sav", into);
    int load_id = area.group_end();
    // Queuing alone delivers nothing; results come with the frame.
    EXPECT_TRUE(f.l->results.empty());
    f.w->frame();
    ASSERT_EQ(f.l->results.size(), 2u);
    EXPECT_EQ(f.l->results[0].id, save_id);
    EXPECT_EQ(f.l->results[0].status, 1);
    // Requests are served in the order they were made: the load was queued before the save had
    // run, yet it finds "hello" in the same frame.
    EXPECT_EQ(f.l->results[1].id, load_id);
    EXPECT_EQ(*into, bytes("hello"));
}

TEST(SaveArea, FailuresAndMissingFiles) {
    Fixture f;
    auto& area = f.w->save_area();
    // Starts with old content to show that loading a missing file empties the buffer and does not
    // just leave it alone.
    auto into = std::make_shared<rt::Bytes>(bytes("stale"));
    area.load("missing.sav", into);
    // A request also works without a group_begin before it.
    area.group_end();
    // Set after the load was queued and before the frame runs, so both requests are carried out
    // with it on; it concerns the save.
    f.mem().fail_writes = true;
    area.save("b.sav", bytes("x"));
    area.group_end();
    f.w->frame();
    ASSERT_EQ(f.l->results.size(), 2u);
    EXPECT_EQ(f.l->results[0].status, 1); // a missing file loads as empty
    EXPECT_TRUE(into->empty());
    EXPECT_EQ(f.l->results[1].status, -1);
    // A failed write leaves no file behind under that name.
    EXPECT_FALSE(f.mem().exists("b.sav"));
    // There is no b.sav, which would otherwise load as empty with status 1. The read error takes
    // precedence and is reported as a failure.
    f.mem().fail_reads = true;
    area.load("b.sav", into);
    area.group_end();
    f.w->frame();
    // Index 2, because the two results of the first frame are still in the list.
    EXPECT_EQ(f.l->results[2].status, -1);
    EXPECT_EQ(f.l->results[2].error, 1002);
}

TEST(SaveArea, ResultsWaitWhileNoReceiverIsActive) {
    Fixture f;
    f.w->save_area().save("c.sav", bytes("y"));
    f.w->save_area().group_end();
    f.w->deactivate_all(nullptr);
    // The result becomes ready while the listener is inactive. It has to be held over these
    // frames, not dropped.
    f.w->run_frames(3);
    f.w->activate_all();
    // Waking the listener delivers nothing by itself; the next frame does, and the result arrives
    // once.
    EXPECT_TRUE(f.l->results.empty());
    f.w->frame();
    EXPECT_EQ(f.l->results.size(), 1u);
}

TEST(SaveArea, GamepadArrivalAndLossAreEvents) {
    Fixture f;
    f.w->input().pad_connect(2);
    // A frame between connecting and disconnecting lets both changes be seen; the events arrive
    // through the same on_async as save results.
    f.w->frame();
    f.w->input().pad_disconnect(2);
    f.w->frame();
    ASSERT_EQ(f.l->results.size(), 2u);
    EXPECT_EQ(f.l->results[0].event_type, "gamepad discovered");
    EXPECT_EQ(f.l->results[1].event_type, "gamepad lost");
    EXPECT_EQ(f.l->results[1].pad_index, 2);
}

TEST(DirectoryStorage, AWriteCutShortLeavesTheOldFileWholeAndABackupIsKept) {
    // The process id keeps test runs at the same time out of each other's folder.
    std::string dir = ::testing::TempDir() + "/kibbet_storage_" + std::to_string(::getpid());
    std::filesystem::remove_all(dir);
    rt::DirectoryStorage disk(dir);
    ASSERT_TRUE(disk.write("s.sav", bytes("first version")));
    ASSERT_TRUE(disk.write("s.sav", bytes("second version")));
    // From here a write breaks off after 3 bytes, in the middle of the new content.
    disk.fail_after_bytes = 3;
    EXPECT_FALSE(disk.write("s.sav", bytes("third version, cut short")));
    rt::Bytes got;
    EXPECT_EQ(disk.read("s.sav", got), rt::ReadResult::Ok);
    // The new content does not go straight into s.sav, so the second version survives. The backup
    // still holds the first, so the failed write has not advanced it either.
    EXPECT_EQ(got, bytes("second version"));
    EXPECT_EQ(disk.read("s.sav.bak", got), rt::ReadResult::Ok);
    EXPECT_EQ(got, bytes("first version"));
    for (auto& e : std::filesystem::directory_iterator(dir))
        EXPECT_EQ(e.path().extension().string().find("tmp"), std::string::npos) << e.path();
    EXPECT_EQ(disk.read("none.sav", got), rt::ReadResult::Missing);
    // A name that leads out of the storage folder is refused.
    EXPECT_FALSE(disk.write("../escape.sav", bytes("no")));
    // Keeping aside renames the file to its name plus ".corrupt".
    EXPECT_TRUE(disk.keep_aside("s.sav"));
    EXPECT_TRUE(disk.exists("s.sav.corrupt"));
    std::filesystem::remove_all(dir);
}

namespace {

// A fresh folder per test, removed afterwards.
struct TempFolder {
    // Declared before the storage in the tests, so it is destroyed after it and removes the folder
    // last.
    std::string path;
    explicit TempFolder(const std::string& tag)
        : path(::testing::TempDir() + "/kibbet_" + tag + "_" + std::to_string(::getpid())) {
        // An earlier run with the same process id may have left a folder behind.
        std::filesystem::remove_all(path);
        std::filesystem::create_directories(path);
    }
    ~TempFolder() { std::filesystem::remove_all(path); }
    std::string operator/(const std::string& name) const { return path + "/" + name; }
};

// Lists names whose last extension is exactly ".tmp": "s.sav.123.tmp" is listed, "s.sav.bak" is
// not.
std::vector<std::string> temporaries(const std::string& folder) {
    std::vector<std::string> out;
    for (auto& e : std::filesystem::directory_iterator(folder))
        if (e.path().extension() == ".tmp") out.push_back(e.path().filename().string());
    return out;
}

// Writes past the storage, which therefore does not know the content as one of its own saves. The
// unnamed stream is closed when the statement ends, so the file can be read at once.
void put_file(const std::string& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
}

// Gives the content as text. A missing file also gives "<unreadable>", so a failed comparison
// prints something telling.
std::string read_all(rt::Storage& s, const std::string& name) {
    rt::Bytes b;
    if (s.read(name, b) != rt::ReadResult::Ok) return "<unreadable>";
    return std::string(b.begin(), b.end());
}

} // namespace

TEST(DirectoryStorage, WhatIsNoSmallRegularFileIsUnreadable) {
    TempFolder dir("unreadable");
    // A std::function, since some of the makers capture the folder and so do not fit a plain
    // function pointer.
    struct Case {
        const char* what;
        std::function<void(const std::string& path)> make;
    };
    // Plain opening and reading would go wrong on these in different ways: opening a pipe for
    // reading blocks until somebody writes to it, and /dev/zero has no end. The check therefore
    // has to come before the content is read, or the test would hang.
    const std::vector<Case> cases = {
        {"a folder", [](const std::string& p) { std::filesystem::create_directory(p); }},
        {"a pipe", [](const std::string& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0644), 0); }},
        {"a link to a device", [](const std::string& p) { std::filesystem::create_symlink("/dev/zero", p); }},
        {"a link to a folder",
         [&](const std::string& p) { std::filesystem::create_directory_symlink(dir.path, p); }},
        {"a dangling link",
         [&](const std::string& p) { std::filesystem::create_symlink(dir / "nowhere", p); }},
        {"a file over 1 MiB",
         [](const std::string& p) {
             put_file(p, "");
             // One byte over the limit. resize_file needs an existing file, hence the empty one
             // first.
             std::filesystem::resize_file(p, rt::max_file_bytes + 1);
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string name = "s.sav";
        // When the name is a link, remove_all takes away the link and not its target. That matters
        // here, as one case links to the test folder itself.
        std::filesystem::remove_all(dir / name);
        c.make(dir / name);
        rt::DirectoryStorage disk(dir.path);
        // Filled beforehand to show that an unreadable file leaves the caller's buffer as it was.
        rt::Bytes got = bytes("kept");
        EXPECT_EQ(disk.read(name, got), rt::ReadResult::Unreadable);
        EXPECT_EQ(rt::read_regular_file(dir / name, got), rt::ReadResult::Unreadable);
        EXPECT_EQ(got, bytes("kept"));
        // Moved aside by a rename, whatever it is, and the place is free for a save.
        EXPECT_TRUE(disk.keep_aside(name));
        EXPECT_FALSE(disk.exists(name));
        EXPECT_TRUE(disk.write(name, bytes("fresh")));
        EXPECT_EQ(read_all(disk, name), "fresh");
        std::filesystem::remove_all(dir / name);
        // The next case needs these names free again; a leftover ".corrupt" would push its file to
        // a numbered name.
        std::filesystem::remove_all(dir / (name + ".corrupt"));
        std::filesystem::remove_all(dir / (name + ".bak"));
    }
    // Exactly 1 MiB is still a save.
    put_file(dir / "big.sav", std::string(rt::max_file_bytes, 'x'));
    rt::DirectoryStorage disk(dir.path);
    // The limit itself is allowed: max_file_bytes can be read, max_file_bytes + 1 cannot.
    EXPECT_EQ(read_all(disk, "big.sav").size(), rt::max_file_bytes);
    rt::Bytes whole;
    EXPECT_EQ(rt::read_regular_file(dir / "big.sav", whole), rt::ReadResult::Ok);
    EXPECT_EQ(whole.size(), rt::max_file_bytes);
    EXPECT_EQ(rt::read_regular_file(dir / "none.sav", whole), rt::ReadResult::Missing);
    rt::MemoryStorage mem;
    // The memory storage keeps the same limit, so tests that use it see the same answer as on
    // disk.
    mem.files["big.sav"] = rt::Bytes(rt::max_file_bytes + 1, 'x');
    rt::Bytes got;
    EXPECT_EQ(mem.read("big.sav", got), rt::ReadResult::Unreadable);
}

TEST(DirectoryStorage, ReadErrorsAreUnreadableAndTheLoadReportsCorruptData) {
    TempFolder dir("read_errors");
    put_file(dir / "s.sav", "whole");
    // The file is whole; a fault is put into one step of reading it at a time.
    for (const char* step : {"open", "stat", "read"}) {
        SCOPED_TRACE(step);
        auto disk = std::make_unique<rt::DirectoryStorage>(dir.path);
        // The hook gets the name of the step about to run and returns the error number to pretend,
        // or 0 to go on. The captured step belongs to this round of the loop, and so does the
        // world that takes the storage.
        disk->fault = [&](std::string_view s) { return s == step ? EIO : 0; };
        Fixture f;
        // The world takes over the storage, so disk is null after this.
        f.w->save_area().set_storage(std::move(disk));
        auto into = std::make_shared<rt::Bytes>(1, 0);
        f.w->save_area().load("s.sav", into);
        f.w->save_area().group_end();
        f.w->frame();
        ASSERT_EQ(f.l->results.size(), 1u);
        // A missing file loads as empty with status 1, so the caller can tell a save that cannot
        // be read from no save at all.
        EXPECT_EQ(f.l->results[0].status, -1);
        EXPECT_EQ(f.l->results[0].error, 1002);
    }
}

TEST(DirectoryStorage, KeepingAsideNeverReplacesAnEarlierFileKeptAside) {
    TempFolder dir("aside");
    rt::DirectoryStorage disk(dir.path);
    put_file(dir / "s.sav", "first bad");
    ASSERT_TRUE(disk.keep_aside("s.sav"));
    put_file(dir / "s.sav", "second bad");
    // The name s.sav.corrupt is taken by now, so the second file gets ".corrupt.1" and the first
    // bad one is still there to look at.
    ASSERT_TRUE(disk.keep_aside("s.sav"));
    EXPECT_EQ(read_all(disk, "s.sav.corrupt"), "first bad");
    EXPECT_EQ(read_all(disk, "s.sav.corrupt.1"), "second bad");
    EXPECT_FALSE(disk.keep_aside("s.sav")); // nothing there to move
    // With the rename refused, keep_aside returns false and the file stays in its place with its
    // content.
    disk.fault = [](std::string_view s) { return s == "rename" ? EACCES : 0; };
    put_file(dir / "s.sav", "third bad");
    EXPECT_FALSE(disk.keep_aside("s.sav"));
    EXPECT_EQ(read_all(disk, "s.sav"), "third bad");
}

TEST(DirectoryStorage, BackupOnlyFromAWholeVersionAndNeverByCopying) {
    TempFolder dir("backup");
    {
        rt::DirectoryStorage disk(dir.path);
        // Put there by hand, as if left by an earlier run: this storage has neither written nor
        // checked the file.
        put_file(dir / "s.sav", "damaged");
        put_file(dir / "s.sav.bak", "good backup");
        // The damaged file was never vouched for: saving over it leaves the backup alone.
        ASSERT_TRUE(disk.write("s.sav", bytes("one")));
        EXPECT_EQ(read_all(disk, "s.sav.bak"), "good backup");
        // "one" was written by this same storage, which knows it to be whole, so it becomes the
        // backup now.
        ASSERT_TRUE(disk.write("s.sav", bytes("two")));
        EXPECT_EQ(read_all(disk, "s.sav.bak"), "one");
    }
    {
        // A later run: what it loaded and checked becomes the backup at its first save.
        rt::DirectoryStorage disk(dir.path);
        // A new storage object knows nothing of earlier writes. Without this call "two" would be
        // treated like the damaged file above and not become the backup.
        disk.vouch("s.sav", bytes("two"));
        ASSERT_TRUE(disk.write("s.sav", bytes("three")));
        EXPECT_EQ(read_all(disk, "s.sav.bak"), "two");
        EXPECT_EQ(read_all(disk, "s.sav"), "three");
        // The backup is a file of its own, not a link to the save.
        EXPECT_NE(std::filesystem::hard_link_count(dir / "s.sav.bak"), 2u);
    }
    EXPECT_TRUE(temporaries(dir.path).empty());
}

TEST(DirectoryStorage, AFaultAtAnyStepOfASaveLeavesThePreviousSaveWhole) {
    TempFolder dir("faults");
    // Count the steps of one save with a backup.
    int steps = 0;
    {
        rt::DirectoryStorage disk(dir.path);
        disk.vouch("s.sav", bytes("v1"));
        // Counts the steps and returns 0, so none of them fails. The comma drops the count from
        // the result.
        disk.fault = [&](std::string_view) { return ++steps, 0; };
        ASSERT_TRUE(disk.write("s.sav", bytes("v2")));
    }
    // The loop below runs over this count; if the hook were not called it would pass without
    // having tested anything.
    ASSERT_GT(steps, 8);
    for (int err : {ENOSPC, EIO}) {
        for (int at = 0; at < steps; ++at) {
            SCOPED_TRACE(std::string(err == ENOSPC ? "no space" : "read error") + " at step " +
                         std::to_string(at));
            // Each round starts from the same state: v2 in s.sav and v1 in its backup. The folder
            // goes as well, so the first write has to create it again.
            std::filesystem::remove_all(dir.path);
            rt::DirectoryStorage disk(dir.path);
            ASSERT_TRUE(disk.write("s.sav", bytes("v1")));
            ASSERT_TRUE(disk.write("s.sav", bytes("v2")));
            int step = 0;
            // Exactly one step fails. The later calls return 0, so the clean-up after the fault
            // can do its work.
            disk.fault = [&](std::string_view) { return step++ == at ? err : 0; };
            // The write reports failure even when the fault comes after the new save is already in
            // place.
            EXPECT_FALSE(disk.write("s.sav", bytes("v3")));
            // The failing step and the system's words for the error, for the log.
            EXPECT_TRUE(disk.failure().ends_with(std::string(": ") + std::strerror(err))) << disk.failure();
            // Reading goes through the same hook, so it is taken off before the result is looked
            // at.
            disk.fault = nullptr;
            // v2 may stand in both files when the fault falls after the backup was made and before
            // v3 took its place. What must not appear is a partial content or a missing save.
            const std::string now = read_all(disk, "s.sav"), backup = read_all(disk, "s.sav.bak");
            // Either nothing changed, or the new save is in place with the previous one as its backup.
            EXPECT_TRUE((now == "v2" && (backup == "v1" || backup == "v2")) ||
                        (now == "v3" && backup == "v2"))
                << now << " / " << backup;
            // A failed write removes its own temporary.
            EXPECT_TRUE(temporaries(dir.path).empty());
        }
    }
}

TEST(DirectoryStorage, WritesNeverFollowLinksAndStaleTemporariesGo) {
    TempFolder dir("links");
    const std::string outside = dir / "outside.txt";
    put_file(outside, "not ours");
    // The name this process would use for its temporary: the save's name, the process id and
    // ".tmp". A link placed there leads to outside.txt, so a write that followed it would
    // overwrite that file.
    const std::string mine = "s.sav." + std::to_string(::getpid()) + ".tmp";
    std::filesystem::create_symlink(outside, dir / mine);
    {
        rt::DirectoryStorage disk(dir.path);
        ASSERT_TRUE(disk.write("s.sav", bytes("save")));
        EXPECT_EQ(read_all(disk, "outside.txt"), "not ours");
        EXPECT_EQ(read_all(disk, "s.sav"), "save");
        // A link in the save's own place is replaced, its target untouched.
        std::filesystem::remove(dir / "s.sav");
        std::filesystem::create_symlink(outside, dir / "s.sav");
        ASSERT_TRUE(disk.write("s.sav", bytes("again")));
        EXPECT_FALSE(std::filesystem::is_symlink(dir / "s.sav"));
        EXPECT_EQ(read_all(disk, "outside.txt"), "not ours");
    }
    // A temporary of a process that has ended goes at the next start; one of a running process stays.
    pid_t child = ::fork();
    // The child exists for its process id alone. _exit ends it without running the exit handlers
    // or flushing the buffers it shares with the test program.
    if (child == 0) ::_exit(0);
    ASSERT_GT(child, 0);
    ::waitpid(child, nullptr, 0);
    // The child has been waited for, so its id no longer belongs to a process.
    const std::string stale = "s.sav." + std::to_string(child) + ".tmp";
    // The parent of the test program serves as a running process other than this one.
    const std::string running = "s.sav." + std::to_string(::getppid()) + ".tmp";
    put_file(dir / stale, "half");
    put_file(dir / running, "in flight");
    put_file(dir / "notes.tmp", "not a save's");
    // Creating the storage is what sweeps the folder; no save is needed for it.
    rt::DirectoryStorage disk(dir.path);
    EXPECT_FALSE(std::filesystem::exists(dir / stale));
    EXPECT_TRUE(std::filesystem::exists(dir / running));
    // It ends in ".tmp" but has no save name and process id before that, so the sweep leaves it
    // alone.
    EXPECT_TRUE(std::filesystem::exists(dir / "notes.tmp"));
}
