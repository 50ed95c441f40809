#pragma once
// The frame every boss follows: it waits for the hero to arrive, talks once per visit, starts its fight 12
// steps after the talk closes, takes hits with a white flash until its health is spent, sinks the arena's
// boss buttons and leaves a corpse that drops the key. A boss class gives its values in a BossSettings,
// calls the frame's pieces from its own step in its own order, and overrides the hooks where it differs.
//   user event 0  start_boss_fight: the dialog box at the talk's close, or the boss when the talk is skipped
//   alarm 6       ready to talk, 42 steps after the entry (a boss may name another alarm)
//   alarm 7       the fight starts
//   alarm 1       the white flash ends (the frame's default; a boss may name another)
//   walkers only: alarm 0 ground grace, alarms 2 and 3 the end of a turn, alarms 4 and 5 the fall in a hole
#include "runtime/world.h"
#include "shared/bosses.h"
#include "shared/games.h"

#include <string>

class kibbet;

// The values a boss gives the frame. Fields read by the frame only; the boss sets them in its constructor.
struct BossSettings {
    BossGame game = BossGame::fourth;
    int number = 1;              // 1 to 15 for the earlier games' bosses, 1 to 5 for this game's
    int health = 1;              // hits it takes
    int hard_health = 1;         // the same in hard mode
    int entry_alarm = 6;         // counts the 42 steps from the entry to the talk
    bool entry_x_test = false;   // also the hero's x greater than the boss's x - 356
    bool entry_no_wait = false;  // ready to talk on the step of the entry
    bool strict_talk = false;    // the hero must also have left the ground he waits in
    int flash_alarm = 1;         // ends the white flash of a hit, 12 steps later
    double hit_shake = 0;        // camera shake of a hit (0: none)
    bool hit_rumble = false;     // "Big Thud Left/Right" at a hit
    bool walker = false;         // walks the arena floor with the frame's ground handling
    bool holes = false;          // a walker that falls through open hole blocks
    bool possum_screech = false; // an earlier game's boss that opens the screech exchange in possum mode
};

// The one conversation of a boss: paragraphs separated by "|", spoken in turn by the two keys.
struct BossTalk {
    std::string text;
    std::string speaker_1;
    std::string speaker_2;
};

class boss_frame : public rt::Entity {
  public:
    enum : int {
        ev_start_boss_fight = 0, // user event: the dialog box's close, or the boss itself
        al_ground_amnesty = 0,   // walkers: lowers the ground grace every 0.6 steps
        al_turned_right = 2,     // walkers: the right walking image after a turn
        al_turned_left = 3,      // walkers: the left walking image after a turn
        al_fall_image = 4,       // walkers: the second falling image, 24 steps into a hole
        al_drop = 5,             // walkers: the drop into the pit, 30 steps into a hole
        al_ready_to_talk = 6,    // the standard entry alarm
        al_fight_start = 7       // 12 steps after start_boss_fight
    };

    // Frame fields (each boss adds its own).
    rt::Ref<rt::Entity> dude; // the hero, taken on the first step
    bool has_entered = false;
    bool ready_to_talk = false;
    bool dialog_complete = false; // the talk opened; at most once per boss instance
    bool go = false;              // the fight runs
    int boss_health = 1;
    bool hurt = false;
    bool dead = false;
    bool flash_white = false;
    bool face_left = true;
    double starting_y = 0; // the floor line: y at create
    bool on_ground = true, ground_check = true;
    double ground_amnesty = 0;
    bool fall = false, no_gravity = false;
    double gravity_speed = 48; // px per step
    double walk_speed = 0;     // speed units
    rt::Layer* tiles = nullptr;

    // A walker's images; those left unset keep the current one.
    struct WalkerPictures {
        rt::SpriteId walk_left = rt::no_sprite, walk_right = rt::no_sprite;
        rt::SpriteId turn_left = rt::no_sprite,
                     turn_right = rt::no_sprite; // shown while turning to that side
        rt::SpriteId fall_left = rt::no_sprite, fall_right = rt::no_sprite;
        rt::SpriteId fall2_left = rt::no_sprite, fall2_right = rt::no_sprite;
    };
    WalkerPictures walker_pics;

    explicit boss_frame(const BossSettings& s) : settings(s) {}
    const BossSettings settings;

    // The handlers a boss overrides call these first (or at the point its order needs).
    void on_create() override;
    void on_step() override;       // frame_step(), then the walker handling for walkers
    void on_alarm(int n) override; // frame_alarm(n), else boss_alarm(n)
    void on_user(int n) override;
    void on_draw(rt::Canvas& c) override;

    // The boss's row of the bosses table, by its game and number.
    const BossInfo& info() const;
    // The dialog-read flag of `global` that this boss shares with its number.
    bool& dialog_read() const;
    // "k4_boss1" .. "k4_boss5", or "boss1" .. "boss15".
    std::string speaker_key() const;
    // The looping theme of the boss's game.
    std::string theme() const;
    // The conversation as opened, or none (empty text) when the game's rule skips it.
    BossTalk conversation() const;

    // Pieces of the step.
    void take_dude();        // the hero, once
    void entry_test();       // while neither entered nor fighting
    void talk();             // while ready to talk
    void frame_step();       // take_dude, entry_test and talk
    bool frame_alarm(int n); // the entry alarm, the fight start, the flash; true when n was one of them
    // The walker handling of the frame, in its order; then the holes for walkers with holes.
    void walker_ground_probe();
    void walker_land_on_walls();
    void walker_settle();
    void walker_gravity();
    void walker_floor_line();
    void walker_walk();
    void walker_holes();
    // An open hole at `hole_x` within 1 px of the walker's x: it stops over it, the boss buttons are
    // disabled, and unless already falling it cries out (`voice`) and hangs 30 steps (the second fall
    // image at 24) before it drops.
    void drop_into_hole(double hole_x, const std::string& voice);
    void walker_step(); // all of the above in order
    bool walker_alarm(int n);

    // The frame's hit reaction: false when ignored (hurt or the boss's guard).
    bool take_hit();
    // The white flash, cleared by `flash_alarm` 12 steps later.
    void flash();
    // "<name> Left" when the hero is right of the boss, else "<name> Right".
    void sided_rumble(const std::string& name) const;
    // Ground-level puffs for a landing: bottom-left straight up, middle up-left, bottom-right up-right.
    void landing_puffs() const;
    // The rising key, dropped by the boss itself from its centre.
    void drop_rising_key(double key_number = 0) const;
    void stop_theme() const;

    // Touching a fighting boss kills the hero. A boss registers it as its hero contact.
    static void touch_hero(kibbet& k, rt::Entity& boss);

  protected:
    // What the boss says, by the game's possum-mode rule (the frame picks the speakers): the [normal] and
    // [possum] blocks of data/conversations/<speaker key>.txt. The tests' fixture boss gives its own.
    virtual std::string dialog_text() const;
    virtual std::string possum_dialog_text() const;
    // Hooks of the frame.
    virtual void on_fight_start() {}
    virtual bool hit_guarded() const { return false; } // a boss's own guard against hits
    virtual void hurt_reaction() {}                    // the hurt image and knock-back of a hit it survives
    virtual void defeat() {}                           // health spent
    virtual void on_recover() {}                       // a hurt walker landed (a dead one dies here)
    virtual void boss_alarm(int /*n*/) {}              // alarms the frame does not use

    rt::SpriteId open_block_id = rt::no_sprite; // an opened block's image: a hole, and no floor

  private:
    void start_fight();
};
RT_CODE_BASE(boss_frame, rt::Entity);

// A rising key with its top-left corner at (kx, ky): 128 px up over 36 steps, hovering from step 39.
void drop_rising_key_at(double kx, double ky, double key_number = 0);
// Ground-level puffs of a landing: bottom-left straight up, middle up-left, bottom-right up-right.
void landing_puffs(const rt::Entity& e);
// Every boss button sinks 32 px over 18 steps and hides: the defeated boss's command.
void sink_boss_buttons();
// Writes `disable` of every boss button: a walker falling into a hole, and landing hurt.
void disable_boss_buttons(bool on);
