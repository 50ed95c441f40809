// The save file and the save queue of the global controller.
#include "runtime/ini.h"
#include "runtime/list_text.h"
#include "shared/console_modes.h"
#include "shell/save_file.h"
#include "shell/shell.h"
#include "shell_fixture.h"

#include "runtime/data_dir.h"

#include <filesystem>
#include <fstream>
#include <sys/stat.h>
#include <unistd.h>

using namespace shelltest;

namespace {

// Turns text into storage bytes. By default a closing zero byte is added, the form the game itself
// writes; zero = false gives the bare text for buffers that end without one.
rt::Bytes bytes_of(const std::string& text, bool zero = true) {
    rt::Bytes b(text.begin(), text.end());
    if (zero) b.push_back(0);
    return b;
}

// Builds a one-section save, so {{"highest_level", "3"}} becomes "[save1]\nhighest_level=3\n".
// Values go in exactly as given: a caller that wants a quoted string has to pass the quotes as
// part of the value.
std::string ini_with(const std::vector<std::pair<std::string, std::string>>& keys) {
    std::string s = "[save1]\n";
    for (auto& [k, v] : keys)
        s += k + "=" + v + "\n";
    return s;
}

// Starts the shell and leaves the frames to the test. Requests are queued first and then stepped
// by hand, since a save or load starts in one frame and its result arrives in a later one.
class SaveQueue : public ShellTest {
  protected:
    void SetUp() override {
        ShellTest::SetUp();
        start();
    }
    // Plants the file straight in the storage map, past the queue, so it has to be called before
    // request_load and starts no save of its own.
    void put_save(const std::string& text, bool zero = true) {
        storage().files[save_file_name] = bytes_of(text, zero);
    }
    // Reads the stored file, not the globals. The fallback of -999 matches no expected value, so
    // an absent key fails the comparison instead of passing as 0.
    double saved_number(const std::string& key) {
        return rt::IniText::parse(saved_text()).read_real("save1", key, -999);
    }
};

// Requests made before the controller's next step merge into one, because they raise a pending
// state rather than add entries to a list.
TEST_F(SaveQueue, ThreeRequestsInOneFrameMakeOneSave) {
    request_save();
    request_save();
    request_save();
    // Two frames finish one save. The third leaves room for a second save to show itself, had the
    // extra requests been counted separately.
    w->run_frames(3);
    EXPECT_EQ(storage().writes, 1);
    EXPECT_EQ(log_count("saving..."), 1);
    EXPECT_EQ(log_count("save complete."), 1);
    EXPECT_FALSE(controller().saving);
}

TEST_F(SaveQueue, RequestDuringASaveIsWrittenAfterItWithTheLaterValues) {
    request_save();
    w->frame(); // the save starts
    ASSERT_TRUE(controller().saving);
    request_save();
    // Set after the first save took its values and before the second starts, so 0 must reach the
    // first file and 5 the second.
    global.highest_level = 5;
    // Starting a save writes nothing yet: the write count moves in the frame that delivers the
    // result.
    EXPECT_EQ(storage().writes, 0);
    w->frame(); // the first result arrives and the waiting save starts with the values of this moment
    EXPECT_EQ(storage().writes, 1);
    EXPECT_EQ(saved_number("highest_level"), 0);
    EXPECT_TRUE(controller().saving);
    global.highest_level = 6; // too late for the second save
    w->run_frames(2);
    EXPECT_EQ(storage().writes, 2);
    EXPECT_EQ(saved_number("highest_level"), 5);
}

// If the save ran beside the load, it would write the defaults over the file, and level 7 would
// become 0. It has to wait until the loaded values are in the globals.
TEST_F(SaveQueue, SaveDuringTheStartUpLoadWaitsAndWritesTheLoadedValues) {
    put_save(ini_with(
        {{"highest_level", "7"}, {"stars_list", "\"" + rt::list_write(std::vector<double>{3, 4}) + "\""}}));
    request_load();
    w->frame(); // the load starts
    request_save();
    w->run_frames(3);
    EXPECT_EQ(global.highest_level, 7);
    EXPECT_EQ(saved_number("highest_level"), 7);
    // Two layers are undone here: the INI reader takes the quotes off, then list_read decodes the
    // list text. The result is tested before use because it holds no list when decoding fails.
    auto stars = rt::list_read(rt::IniText::parse(saved_text()).read_string("save1", "stars_list", ""));
    ASSERT_TRUE(stars);
    EXPECT_EQ(stars->size(), 2u);
}

// The load is requested first on purpose. The log must still show the save first, which proves
// that the order comes from the controller's step and not from the order of the requests.
TEST_F(SaveQueue, SaveAndLoadStartInOneStepSaveFirst) {
    request_load();
    request_save();
    w->frame();
    EXPECT_TRUE(controller().saving);
    EXPECT_TRUE(controller().loading);
    const auto& lines = rt::debug_log().lines();
    auto save_at = std::find(lines.begin(), lines.end(), "saving...");
    auto load_at = std::find(lines.begin(), lines.end(), "loading...!!!!!!!!!");
    // Both lines must be found before their positions are compared; an iterator at the end would
    // make the order check meaningless.
    ASSERT_NE(save_at, lines.end());
    ASSERT_NE(load_at, lines.end());
    EXPECT_LT(save_at, load_at);
}

TEST_F(SaveQueue, FileIsZeroTerminatedIniWithTheThirteenKeysInOrder) {
    request_save();
    w->run_frames(2);
    const rt::Bytes& raw = storage().files[save_file_name];
    ASSERT_FALSE(raw.empty());
    EXPECT_EQ(raw.back(), 0);
    const std::string text = saved_text();
    EXPECT_EQ(text.rfind("[save1]", 0), 0u);
    const char* keys[] = {"highest_level",
                          "last_stage_played",
                          "sound_disabled",
                          "music_disabled",
                          "vibrate",
                          "hard_mode",
                          "direction_hint",
                          "custom_direction_hint",
                          "custom_direction_hint_pos",
                          "stars_list",
                          "hard_list",
                          "best_times",
                          "best_times_h"};
    std::size_t at = 0;
    for (const char* k : keys) {
        // The newline before and the "=" after pin the whole key name, so "best_times" cannot
        // match "best_times_h" and "direction_hint" cannot match inside "custom_direction_hint".
        // Searching onward from the previous hit is what checks the order.
        std::size_t found = text.find(std::string("\n") + k + "=", at);
        ASSERT_NE(found, std::string::npos) << k;
        at = found + 1;
    }
    const auto& options = w->save_area().last_options();
    EXPECT_EQ(options.text("slottitle"), "kibbet4");
    EXPECT_EQ(options.text("subtitle"), "Save game file");
    EXPECT_EQ(options.number("saveslotsize"), 1);
}

// Nearly every value differs from its default, so a key that is dropped on the way out or in shows
// up as a mismatch after the reset.
TEST_F(SaveQueue, WrittenAndReadBackGivesTheSameValuesAndTypes) {
    global.highest_level = 50;
    global.last_stage_played = 37;
    global.sound_disabled = true;
    global.music_disabled = true;
    global.vibrate = false;
    global.hard_mode = true;
    global.direction_hint = false;
    global.custom_direction_hint = true;
    global.custom_direction_hint_pos = 137.5;
    global.stars_list = {3, 12, 45};
    global.hard_list = {50, 1};
    global.best_times[4] = "01:02:03";
    // The many decimals matter: the comparison below is exact, so a number rounded to a few places
    // when written would fail.
    global.best_times_h[4] = 6203.3333337;
    const Global before = global;
    request_save();
    w->run_frames(2);

    // Without this reset the globals would still hold the values set above, and the test would
    // pass even if the load did nothing.
    global.reset_defaults();
    request_load();
    w->run_frames(2);
    EXPECT_TRUE(logged("load complete."));
    EXPECT_EQ(global.highest_level, before.highest_level);
    EXPECT_EQ(global.last_stage_played, before.last_stage_played);
    EXPECT_EQ(global.sound_disabled, before.sound_disabled);
    EXPECT_EQ(global.music_disabled, before.music_disabled);
    EXPECT_EQ(global.vibrate, before.vibrate);
    EXPECT_EQ(global.hard_mode, before.hard_mode);
    EXPECT_EQ(global.direction_hint, before.direction_hint);
    EXPECT_EQ(global.custom_direction_hint, before.custom_direction_hint);
    EXPECT_EQ(global.custom_direction_hint_pos, before.custom_direction_hint_pos);
    EXPECT_EQ(global.stars_list, before.stars_list);
    EXPECT_EQ(global.hard_list, before.hard_list);
    EXPECT_EQ(global.best_times, before.best_times);
    EXPECT_EQ(global.best_times_h, before.best_times_h);
}

// An absent file is an ordinary first start, not a failure: the load still ends with "load
// complete." and changes nothing.
TEST_F(SaveQueue, FirstStartWithoutASaveFileLeavesEveryDefault) {
    request_load();
    w->run_frames(3);
    EXPECT_TRUE(logged("load complete."));
    EXPECT_EQ(global.highest_level, 0);
    EXPECT_EQ(global.last_stage_played, 0);
    EXPECT_FALSE(global.sound_disabled);
    EXPECT_FALSE(global.music_disabled);
    EXPECT_TRUE(global.vibrate);
    EXPECT_TRUE(global.direction_hint);
    EXPECT_FALSE(global.custom_direction_hint);
    EXPECT_EQ(global.custom_direction_hint_pos, 24);
    EXPECT_FALSE(global.hard_mode);
    EXPECT_TRUE(global.stars_list.empty());
    EXPECT_TRUE(global.hard_list.empty());
    // Both time tables hold 50 entries even before anything is played; one stores text and the
    // other numbers.
    EXPECT_EQ(global.best_times, std::vector<std::string>(50, "10:00:00"));
    EXPECT_EQ(global.best_times_h, std::vector<double>(50, 0.0));
}

TEST_F(SaveQueue, LoadWithoutStarsListLeavesTheList) {
    // A list that is not the default empty one, so that "left alone" can be told from "reset to
    // the default".
    global.stars_list = {5, 6};
    put_save(ini_with({{"highest_level", "3"}}));
    request_load();
    w->run_frames(2);
    EXPECT_EQ(global.highest_level, 3);
    EXPECT_EQ(global.stars_list, (std::vector<double>{5, 6}));
}

TEST_F(SaveQueue, CorruptLoadLogsKeepsValuesAndKeepsTheFileAside) {
    put_save(ini_with({{"highest_level", "12"}}));
    storage().fail_reads = true;
    // 4 is neither the default 0 nor the 12 in the file, so finding it afterwards shows that the
    // failed load neither reset the value nor read it.
    global.highest_level = 4;
    request_load();
    w->run_frames(2);
    EXPECT_TRUE(logged("slot contained corrupt data"));
    EXPECT_FALSE(logged("load complete."));
    EXPECT_EQ(global.highest_level, 4);
    EXPECT_FALSE(controller().loading);
    // The file is set aside as part of handling the failed load, before any save could replace it.
    EXPECT_EQ(storage().files.count(save_file_name + ".corrupt"), 1u);

    // A later save replaces the file, but the unreadable one stays beside it.
    storage().fail_reads = false;
    request_save();
    w->run_frames(2);
    EXPECT_EQ(text_of_buffer(storage().files[save_file_name + ".corrupt"]).find("highest_level=12") !=
                  std::string::npos,
              true);
}

// A save and a load are in flight together. The failing save must clear its own state and leave
// the load to finish, so both flags end down and level 9 still arrives.
TEST_F(SaveQueue, FailedSaveDoesNotLoseTheLoadInFlight) {
    put_save(ini_with({{"highest_level", "9"}}));
    storage().fail_writes = true;
    request_save();
    request_load();
    w->run_frames(2);
    EXPECT_TRUE(logged("out of space on device"));
    EXPECT_FALSE(controller().saving);
    EXPECT_FALSE(controller().loading);
    EXPECT_EQ(global.highest_level, 9);
}

TEST_F(SaveQueue, AnyStatusButSuccessIsAFailure) {
    put_save(ini_with({{"highest_level", "9"}}));
    request_load();
    w->frame(); // the load is in flight now
    ASSERT_TRUE(controller().loading);
    // A result with a status that is neither success nor failure arrives before the real one.
    rt::AsyncEvent odd;
    // The id of the running load makes the controller take this event as its own result. Status 0
    // then has to end the load without reading anything, which is why level 9 from the file must
    // not appear.
    odd.id = controller().loadid;
    odd.status = 0;
    w->post_async(odd);
    w->frame();
    EXPECT_FALSE(controller().loading);
    EXPECT_FALSE(logged("load complete."));
    EXPECT_EQ(global.highest_level, 0); // nothing was read from a result that did not succeed
}

// One key and the text that stands after its "=", quotes included where the value is a list.
struct BadKey {
    std::string key, value;
};

// GoogleTest finds this function by argument-dependent lookup, so it must stay in the namespace of
// BadKey. Failures then show "key=value" instead of raw bytes.
void PrintTo(const BadKey& k, std::ostream* os) {
    *os << k.key << "=" << k.value;
}

// SaveQueue already brings in the GoogleTest base class, so the parameter comes from the bare
// interface; TestWithParam would add a second copy of that base.
class SaveFileChecks : public SaveQueue, public ::testing::WithParamInterface<BadKey> {};

// Refusal goes key by key: one bad value must not cost the rest of the file. The same checks run
// for every case, whichever key is bad, and keys absent from the file must hold still too.
TEST_P(SaveFileChecks, KeyOutOfShapeTakesItsDefaultWithALogLine) {
    // Both lists start at {2}, so a refused list is seen to leave the present one in place.
    global.stars_list = {2};
    global.hard_list = {2};
    // direction_hint=0 is the opposite of its default, which proves that the file was really read.
    // The buffer is also written without a closing zero byte.
    put_save(ini_with({{GetParam().key, GetParam().value}, {"direction_hint", "0"}}), false);
    request_load();
    w->run_frames(2);
    EXPECT_TRUE(logged("load complete."));
    EXPECT_FALSE(global.direction_hint); // the good key of the same file still counts
    EXPECT_EQ(global.highest_level, 0);
    EXPECT_EQ(global.last_stage_played, 0);
    // A list with one bad entry is refused as a whole: {12, 91} must not survive as {12}.
    EXPECT_EQ(global.stars_list, std::vector<double>{2});
    EXPECT_EQ(global.hard_list, std::vector<double>{2});
    EXPECT_EQ(global.best_times.size(), 50u);
    EXPECT_EQ(global.best_times_h.size(), 50u);
    EXPECT_EQ(global.custom_direction_hint_pos, 24);
    EXPECT_FALSE(global.sound_disabled);
    EXPECT_TRUE(global.vibrate);
    EXPECT_TRUE(logged("save file: bad value of " + GetParam().key + ", default used"));
}

std::string quoted_list(const rt::ListData& l) {
    return "\"" + rt::list_write(l) + "\"";
}

// The cases cover wrong types, fractions, values out of range and wrong lengths. Level 51 lies
// just past the accepted 50, tables of 49 and 51 entries miss the required 50 on either side, a
// repeated level spoils a list, and 1e999 is too large for a double.
INSTANTIATE_TEST_SUITE_P(
    Shapes, SaveFileChecks,
    ::testing::Values(
        BadKey{"highest_level", "many"}, BadKey{"last_stage_played", "1e999"}, BadKey{"highest_level", "51"},
        BadKey{"highest_level", "-1"}, BadKey{"highest_level", "2.5"}, BadKey{"last_stage_played", "91"},
        BadKey{"stars_list", quoted_list({12.0, 91.0})}, BadKey{"stars_list", quoted_list({3.0, 3.0})},
        BadKey{"hard_list", quoted_list({0.0})}, BadKey{"hard_list", quoted_list({4.5})},
        BadKey{"stars_list", quoted_list({3.0, std::string("x")})}, BadKey{"hard_list", "\"garbage\""},
        BadKey{"best_times", quoted_list(rt::ListData(49, std::string("10:00:00")))},
        BadKey{"best_times", quoted_list(rt::ListData(50, 0.0))},
        BadKey{"best_times_h", quoted_list(rt::ListData(51, 0.0))},
        BadKey{"best_times_h", quoted_list(rt::ListData(50, std::string("0")))},
        BadKey{"best_times_h", quoted_list(rt::ListData(50, -1.0))},
        BadKey{"best_times", quoted_list(rt::ListData(50, std::string(200, '9')))},
        BadKey{"custom_direction_hint_pos", "-5"}, BadKey{"custom_direction_hint_pos", "100000"},
        BadKey{"custom_direction_hint_pos", "nan"}, BadKey{"sound_disabled", "2"}, BadKey{"vibrate", "0.5"}),
    [](const ::testing::TestParamInfo<BadKey>& i) {
        // Test names must be unique and made of letters, digits and underscores, so the value
        // itself cannot be used. The index separates cases of one key, as in highest_level_0 and
        // highest_level_2.
        return i.param.key + "_" + std::to_string(i.index); // several bad values per key
    });

// The accepting side of the limits: 50 and 0 are valid, and the list keeps the order of the file,
// 12, 50, 1, without being sorted.
TEST_F(SaveQueue, LevelNumbersWithinTheGameAreKept) {
    put_save(ini_with({{"highest_level", "50"},
                       {"last_stage_played", "0"},
                       {"stars_list", quoted_list({12.0, 50.0, 1.0})}}));
    request_load();
    w->run_frames(2);
    EXPECT_EQ(global.highest_level, 50);
    EXPECT_EQ(global.stars_list, (std::vector<double>{12, 50, 1}));
}

// The closing zero ends the text but is not part of it, so both forms give the same string, and an
// empty buffer gives empty text.
TEST_F(SaveQueue, BufferWithoutZeroByteIsReadWhole) {
    EXPECT_EQ(text_of_buffer(bytes_of("[save1]\nhighest_level=3", false)), "[save1]\nhighest_level=3");
    EXPECT_EQ(text_of_buffer(bytes_of("[save1]\nhighest_level=3")), "[save1]\nhighest_level=3");
    EXPECT_EQ(text_of_buffer(rt::Bytes{}), "");
}

TEST_F(SaveQueue, LoadSetsMusicGainsAndEveryGamesAmbiences) {
    // Both switches are off by default, so the zero gains below have to come from applying the
    // loaded values.
    put_save(ini_with({{"music_disabled", "1"}, {"sound_disabled", "1"}}));
    request_load();
    w->run_frames(2);
    auto& a = w->audio();
    for (const char* t : {"k4_title_theme", "k4_menu_theme", "k4_ending_theme", "k4_boss_theme",
                          "k4_garden_theme", "k4_yard_theme", "k4_factory_theme", "k4_sky_theme",
                          "k4_pit_theme", "k1_boss_theme", "k2_boss_theme", "k3_boss_theme"})
        EXPECT_EQ(a.gain(t), 0) << t;
    // Sound off silences this game's worlds as well as the earlier games' beds.
    for (const char* t : {"garden_ambience", "yard_ambience", "factory_ambience", "sky_ambience",
                          "pit_ambience", "jungle_ambience", "castle_ambience"})
        EXPECT_EQ(a.gain(t), 0) << t;
}

TEST_F(SaveQueue, ResultsArrivingDuringTheDeathFreezeWaitForTheController) {
    put_save(ini_with({{"highest_level", "8"}}));
    request_load();
    w->frame(); // the load is in flight
    auto* keeper = w->create<shell_test_dummy>(0, 0, 0);
    // The predicate picks out what stays active. The controller is not spared, so it is frozen
    // while frames go on running.
    w->deactivate_all([&](const rt::Entity& e) { return &e == keeper; });
    // Far more frames than a result needs to arrive. It must be held for the frozen controller and
    // applied after waking, not dropped.
    w->run_frames(30);
    EXPECT_EQ(global.highest_level, 0);
    EXPECT_TRUE(controller().loading);
    w->activate_all();
    w->frame();
    EXPECT_EQ(global.highest_level, 8);
    EXPECT_FALSE(controller().loading);
}

// The other half of the freeze: here the request is made while the controller sleeps, so the save
// has not even started. It must survive the five frames and be written once.
TEST_F(SaveQueue, RequestsMadeDuringAFreezeWaitInTheQueue) {
    auto* keeper = w->create<shell_test_dummy>(0, 0, 0);
    w->deactivate_all([&](const rt::Entity& e) { return &e == keeper; });
    request_save();
    w->run_frames(5);
    EXPECT_EQ(storage().writes, 0);
    w->activate_all();
    w->run_frames(2);
    EXPECT_EQ(storage().writes, 1);
}

// The modes run one after another in the same world and the counters are never reset, so each
// expected count includes the steps before it.
TEST_F(SaveQueue, ConsoleModes) {
    global.console_mode = console_xbox;
    global.active_user = 77;
    request_save();
    w->run_frames(2);
    EXPECT_EQ(console->binds, 1);
    EXPECT_EQ(console->bound_user, 77);

    global.console_mode = console_switch;
    request_save();
    w->run_frames(2);
    // A count of exactly 1 also shows that the Xbox save above made no commit.
    EXPECT_EQ(console->commits, 1);

    // The direct-file Switch build writes its settings at once and never loads.
    global.console_mode = console_switch_ini;
    // The counter still holds the earlier saves, so the last check compares with this snapshot
    // instead of zero.
    const int writes = storage().writes;
    request_save();
    request_load();
    // Checked before a frame has run, which is what shows that the request itself does the work.
    // The pending flags must stay down as well, or a later frame would start an ordinary save or
    // load.
    EXPECT_EQ(console->settings_files, std::vector<std::string>{"Kibbet4.ini"});
    EXPECT_EQ(console->commits, 2);
    EXPECT_FALSE(controller().try_to_save);
    EXPECT_FALSE(controller().try_to_load);
    w->run_frames(2);
    EXPECT_EQ(storage().writes, writes);
}

// --- damaged and unreadable saves ----------------------------------------------------------------

// A save file of tests/fixtures/saves.
rt::Bytes fixture(const std::string& name) {
    // Binary mode keeps zero bytes and line ends as they are. A file that cannot be opened gives
    // empty bytes and no error, so the first damaged-save test asserts that its input is not
    // empty.
    std::ifstream in(rt::data_path("tests/fixtures/saves/" + name), std::ios::binary);
    return rt::Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

class DamagedSave : public SaveQueue, public ::testing::WithParamInterface<const char*> {};

TEST_P(DamagedSave, TheWholeBackupIsLoadedAndTheDamagedFileKeptAside) {
    const rt::Bytes damaged = fixture(GetParam());
    const rt::Bytes backup = fixture("whole_level12.sav");
    ASSERT_FALSE(damaged.empty());
    // The test depends on this pair of facts: if the fixture were whole or the backup damaged, the
    // checks below would say nothing about recovery.
    ASSERT_FALSE(save_is_whole(damaged));
    ASSERT_TRUE(save_is_whole(backup));
    storage().files[save_file_name] = damaged;
    storage().files[save_file_name + ".bak"] = backup;
    request_load();
    w->run_frames(2);
    EXPECT_EQ(global.highest_level, 12);
    EXPECT_EQ(global.stars_list, (std::vector<double>{3, 12}));
    EXPECT_TRUE(logged("save file damaged: kibbet4_save.sav.bak was loaded"));
    EXPECT_EQ(storage().files[save_file_name + ".corrupt"], damaged);
    // The damaged file was moved, not copied. With no main file left, the next save has nothing to
    // turn into a backup, so the .bak that just loaded survives.
    EXPECT_EQ(storage().files.count(save_file_name), 0u);

    // The next save keeps the backup that loaded, never the damaged file.
    global.highest_level = 13;
    request_save();
    w->run_frames(2);
    EXPECT_EQ(storage().files[save_file_name + ".bak"], backup);
    EXPECT_EQ(saved_number("highest_level"), 13);
    EXPECT_EQ(storage().files[save_file_name + ".corrupt"], damaged);
}

// A backup may be replaced only by a whole version, even when the backup itself is damaged. The
// damaged main file must never take its place.
TEST_P(DamagedSave, WithoutAWholeBackupTheBackupIsNeverReplacedByTheDamage) {
    const rt::Bytes damaged = fixture(GetParam());
    const rt::Bytes old_backup = fixture("truncated.sav");
    storage().files[save_file_name] = damaged;
    storage().files[save_file_name + ".bak"] = old_backup;
    request_load();
    w->run_frames(2);
    EXPECT_TRUE(logged("save file damaged and no whole backup: what could be read was kept"));
    request_save();
    w->run_frames(2);
    // The first save after it had no whole version to keep, so the old backup stays as it was.
    EXPECT_EQ(storage().files[save_file_name + ".bak"], old_backup);
    request_save();
    w->run_frames(2);
    // The second keeps the first.
    EXPECT_TRUE(save_is_whole(storage().files[save_file_name]));
    EXPECT_TRUE(save_is_whole(storage().files[save_file_name + ".bak"]));
    EXPECT_EQ(storage().files[save_file_name + ".corrupt"], damaged);
}

INSTANTIATE_TEST_SUITE_P(Fixtures, DamagedSave,
                         ::testing::Values("truncated.sav", "garbage.sav", "hint_outside_the_view.sav",
                                           "zero_inside.sav"),
                         [](const ::testing::TestParamInfo<const char*>& i) {
                             // A dot is not allowed in a test name, so "truncated.sav" becomes
                             // "truncated".
                             std::string name = i.param;
                             name = name.substr(0, name.find('.'));
                             return name;
                         });

TEST_F(SaveQueue, AWholeLoadIsTheNextSavesBackupAndAnOlderFileWithoutSomeKeysIsWhole) {
    // One key out of thirteen, its number in quotes: the file still counts as whole and reads as
    // 21. Absent keys are not damage.
    storage().files[save_file_name] = bytes_of(ini_with({{"highest_level", "\"21\""}}));
    request_load();
    w->run_frames(2);
    EXPECT_EQ(global.highest_level, 21);
    EXPECT_FALSE(logged("save file damaged: kibbet4_save.sav.bak was loaded"));
    request_save();
    w->run_frames(2);
    // The backup is the earlier file as it was, quotes included, not a fresh writing of the loaded
    // values.
    EXPECT_EQ(text_of_buffer(storage().files[save_file_name + ".bak"]),
              ini_with({{"highest_level", "\"21\""}}));
}

TEST_F(SaveQueue, UnreadableSaveIsMovedAsideOrNothingIsSavedOverIt) {
    const rt::Bytes progress = fixture("whole_level12.sav");
    storage().files[save_file_name] = progress;
    storage().fail_reads = true;
    // With renames failing too, the unreadable file cannot be moved out of the way. Saving would
    // destroy progress that may still be intact, so the controller turns saves off.
    storage().fail_renames = true;
    request_load();
    w->run_frames(2);
    // Reads work again from here, yet saving must stay off for the rest of the run.
    storage().fail_reads = false;
    EXPECT_TRUE(logged("slot contained corrupt data"));
    EXPECT_TRUE(controller().saves_off);
    // Several requests are made because the warning below has to be logged once in total, not once
    // per request.
    for (int i = 0; i < 3; ++i) {
        request_save();
        w->run_frames(2);
    }
    EXPECT_EQ(storage().writes, 0);
    EXPECT_EQ(storage().files[save_file_name], progress);
    EXPECT_EQ(
        log_count("the save file that failed to load cannot be kept aside: the game runs without saving"), 1);
}

TEST_F(SaveQueue, ASaveThatIsAFolderOnDiskStartsOnDefaultsAndIsMovedAside) {
    // The process id keeps test processes that run at the same time out of each other's folders.
    const std::string dir = ::testing::TempDir() + "/kibbet_save_folder_" + std::to_string(::getpid());
    std::filesystem::remove_all(dir);
    // The inner folder makes this one non-empty, so it cannot be cleared by a plain remove.
    // Finding "inside" under the .corrupt name later shows that it was moved with its contents.
    std::filesystem::create_directories(dir + "/" + save_file_name + "/inside");
    w->save_area().set_storage(std::make_unique<rt::DirectoryStorage>(dir));
    request_load();
    EXPECT_NO_THROW(w->run_frames(2));
    EXPECT_TRUE(logged("{\"error\":1002,\"id\":1,\"status\":-1}"));
    EXPECT_TRUE(logged("slot contained corrupt data"));
    EXPECT_EQ(global.highest_level, 0);
    EXPECT_TRUE(std::filesystem::is_directory(dir + "/" + save_file_name + ".corrupt/inside"));
    global.highest_level = 3;
    request_save();
    w->run_frames(2);
    EXPECT_TRUE(logged("save complete."));
    EXPECT_TRUE(std::filesystem::is_regular_file(dir + "/" + save_file_name));
    std::filesystem::remove_all(dir);
}

// --- progress kept across starts: a save folder on disk, a whole backup beside a save that fails ---------

class SaveAcrossStarts : public SaveQueue {
  protected:
    // Clears leftovers of an earlier run and puts a whole level 12 backup in place. Tests that
    // need another backup overwrite or remove it.
    void SetUp() override {
        SaveQueue::SetUp();
        dir = ::testing::TempDir() + "/kibbet_save_starts_" + std::to_string(::getpid());
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        put_file(save_file_name + ".bak", fixture("whole_level12.sav"));
    }
    void TearDown() override {
        SaveQueue::TearDown();
        std::filesystem::remove_all(dir);
    }
    void put_file(const std::string& name, const rt::Bytes& bytes) {
        // The stream is a temporary, so the file is flushed and closed by the end of the statement
        // and the game can read it at once. Existing content is replaced.
        std::ofstream(dir + "/" + name, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }
    rt::Bytes file(const std::string& name) {
        std::ifstream in(dir + "/" + name, std::ios::binary);
        return rt::Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    // A new run of the game on the folder, up to its start-up load.
    rt::DirectoryStorage& start_game() {
        // Begins a run with a fresh log. The checks that a message is absent on the second start
        // depend on this.
        start();
        auto disk = std::make_unique<rt::DirectoryStorage>(dir);
        // Taken before the pointer is moved away. The save area owns the storage from then on, so
        // the reference is good only while that storage stays installed.
        rt::DirectoryStorage& d = *disk;
        w->save_area().set_storage(std::move(disk));
        request_load();
        w->run_frames(2);
        return d;
    }
    // A run that loads and then saves, as a level start does.
    void play_a_start() {
        // The save after the load is what puts a whole main file back, so the next start no longer
        // needs the backup.
        start_game();
        request_save();
        w->run_frames(2);
    }
    std::string dir;
};

TEST_F(SaveAcrossStarts, AnEmptySaveOrOneOfZerosBesideAWholeBackupLoadsTheBackup) {
    // Three forms of an empty save: no bytes, nothing but zeros, and real text behind a leading
    // zero. The text ends at the first zero, so the third is empty too, whatever follows. The
    // traces show sizes 0, 4096 and 26.
    for (const rt::Bytes& debris :
         {rt::Bytes{}, rt::Bytes(4096, 0), bytes_of(std::string(1, '\0') + "[save1]\nhighest_level=12")}) {
        SCOPED_TRACE(debris.size());
        put_file(save_file_name, debris);
        // The copy from the previous round has to go, or the comparison below could be looking at
        // the wrong debris.
        std::filesystem::remove(dir + "/" + save_file_name + ".corrupt");
        play_a_start();
        EXPECT_EQ(global.highest_level, 12);
        EXPECT_EQ(global.stars_list, (std::vector<double>{3, 12}));
        EXPECT_TRUE(logged("save file empty: kibbet4_save.sav.bak was loaded"));
        EXPECT_TRUE(logged("the save file that failed to load was kept aside as kibbet4_save.sav.corrupt"));
        EXPECT_EQ(file(save_file_name + ".corrupt"), debris);

        // The first run saved the recovered values, so this start reads a whole main file and must
        // not mention the backup.
        play_a_start();
        EXPECT_EQ(global.highest_level, 12);
        EXPECT_EQ(global.stars_list, (std::vector<double>{3, 12}));
        EXPECT_FALSE(logged("save file empty: kibbet4_save.sav.bak was loaded"));
        // The second run's save keeps the first run's file as the backup. That file was written
        // from the same loaded values, so its bytes still equal the fixture.
        EXPECT_EQ(file(save_file_name + ".bak"), fixture("whole_level12.sav"));
    }
}

// With no whole backup, an empty save is treated like no save: the defaults apply, nothing is kept
// aside, and the next save simply replaces the zeros.
TEST_F(SaveAcrossStarts, WithoutAWholeBackupAnEmptySaveIsAFirstStart) {
    put_file(save_file_name + ".bak", fixture("truncated.sav"));
    put_file(save_file_name, rt::Bytes(4096, 0));
    play_a_start();
    EXPECT_EQ(global.highest_level, 0);
    EXPECT_FALSE(logged("save file empty: kibbet4_save.sav.bak was loaded"));
    EXPECT_FALSE(std::filesystem::exists(dir + "/" + save_file_name + ".corrupt"));
    EXPECT_TRUE(save_is_whole(file(save_file_name)));
}

TEST_F(SaveAcrossStarts, AnUnreadableSaveBesideAWholeBackupLoadsTheBackup) {
    const std::string save = dir + "/" + save_file_name;
    // Two things that can stand at the save's path without being a regular file. Opening a pipe
    // for reading normally blocks until a writer appears, so the load has to turn it down without
    // waiting.
    const std::function<void()> unreadable[] = {
        [&] { std::filesystem::create_directories(save + "/inside"); },
        [&] { ASSERT_EQ(::mkfifo(save.c_str(), 0644), 0); },
    };
    for (const auto& make : unreadable) {
        // remove_all is needed because the path may hold a folder with contents or the regular
        // file saved in the previous round.
        std::filesystem::remove_all(save);
        std::filesystem::remove_all(save + ".corrupt");
        make();
        play_a_start();
        EXPECT_TRUE(logged("slot contained corrupt data"));
        EXPECT_TRUE(logged("save file unreadable: kibbet4_save.sav.bak was loaded"));
        EXPECT_EQ(global.highest_level, 12);
        EXPECT_EQ(global.stars_list, (std::vector<double>{3, 12}));
        EXPECT_TRUE(std::filesystem::exists(save + ".corrupt"));
        // What was set aside is the folder or pipe itself, not a file made from it.
        EXPECT_FALSE(std::filesystem::is_regular_file(save + ".corrupt"));

        play_a_start();
        EXPECT_FALSE(logged("slot contained corrupt data"));
        EXPECT_EQ(global.highest_level, 12);
        EXPECT_EQ(global.stars_list, (std::vector<double>{3, 12}));
        EXPECT_EQ(file(save_file_name + ".bak"), fixture("whole_level12.sav"));
    }
}

// Nothing can be recovered here, so the run goes on with the defaults, and the log has to say so
// rather than look like a first start.
TEST_F(SaveAcrossStarts, AnUnreadableSaveWithoutAWholeBackupStartsOnDefaultsAndSaysSo) {
    std::filesystem::remove(dir + "/" + save_file_name + ".bak");
    std::filesystem::create_directories(dir + "/" + save_file_name);
    play_a_start();
    EXPECT_EQ(global.highest_level, 0);
    EXPECT_TRUE(logged("save file unreadable and no whole backup: the defaults were kept"));
}

TEST_F(SaveAcrossStarts, AReadOnlyFolderLogsTheSystemsReasonAndKeepsTheProgress) {
    put_file(save_file_name, fixture("whole_level12.sav"));
    // The second run shows that the failed save of the first did no harm: the folder still loads
    // as level 12.
    for (int run = 0; run < 2; ++run) {
        rt::DirectoryStorage& d = start_game();
        EXPECT_EQ(global.highest_level, 12);
        global.highest_level = 13;
        // What creating the save's temporary file in a read-only folder answers (the load only reads).
        d.fault = [](std::string_view step) { return step == "open" ? EROFS : 0; };
        request_save();
        w->run_frames(2);
        const auto& lines = rt::debug_log().lines();
        auto at = std::find(lines.begin(), lines.end(), "out of space on device");
        ASSERT_NE(at, lines.end());
        // The reason must be the very next log line. This check keeps the test from reading past
        // the end when the general message is the last one.
        ASSERT_NE(at + 1, lines.end());
        EXPECT_EQ(*(at + 1), "the save was not written: open: Read-only file system");
        // The new value 13 is lost, but both files keep level 12 byte for byte: a save that fails
        // at its first step must not have touched either of them.
        EXPECT_EQ(file(save_file_name), fixture("whole_level12.sav"));
        EXPECT_EQ(file(save_file_name + ".bak"), fixture("whole_level12.sav"));
    }
}

} // namespace
