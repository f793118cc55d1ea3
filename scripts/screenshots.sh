#!/usr/bin/env bash
# Builds the release game if needed and draws the game's main screens offscreen (no display
# needed) into build/release/screenshots/: city-day, hud-fight, menu, mission-list, medals, shop,
# shop-skins, results, profile, leaderboard, battle-cover, zombie-wave, battle-end, settings, daily-reward,
# lucky-draw, recommended, rewarded-video.
# Every run has its own fresh user data folder and a fixed seed, so the pictures repeat; each
# run's log lies beside its picture. Menus are reached by the scripted touches in
# scripts/screenshots/*.txt.
set -euo pipefail
cd "$(dirname "$0")/.."
cmake --preset release >/dev/null
cmake --build --preset release --target ravozi
game="$PWD/build/release/ravozi"
inputs="$PWD/scripts/screenshots"
out="$PWD/build/release/screenshots"
mkdir -p "$out"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

# shot NAME DATA_DIR SECONDS [more game flags]
shot() {
  local name="$1" data="$2" seconds="$3"
  shift 3
  mkdir -p "$data"
  if ! "$game" --offscreen --size 1280x720 --seed 5 --data-dir "$data" --seconds "$seconds" \
      --screenshot "$out/$name.png" --log "$out/$name.log" "$@" >"$out/$name.out" 2>&1; then
    echo "screenshots.sh: $name failed; see $out/$name.out and $out/$name.log" >&2
    return 1
  fi
  echo "screenshots.sh: $out/$name.png ($(grep -o 'outcome=[a-z]*' "$out/$name.out" || true))"
}

# The promotion configuration asks for the recommended-game panel at a run's first menu visit;
# the screens below are pictured without it: each run's folder holds a local value standing for
# the remote one that asks for no panel (the "recommended" picture at the end shows the panel).
no_start_panel() {
  mkdir -p "$1"
  printf '%s\n' '{"cross_promotion_config": {"ShowInterval": 4, "IsStartRecommented": 0, "AdContent": []}}' \
    >"$1/remote_config.json"
}
for run in menu played shop skins settings daily wheel video; do no_start_panel "$work/$run"; done

# A street of the city as mission 1 opens, before anyone moves.
shot city-day "$work/city" 2 --mission 1
# The autoplayer in the first fight of mission 1: enemies in view, the HUD over them.
shot hud-fight "$work/fight" 17 --mission 1 --autoplay
# Mission 6: traffic driving its lanes round the blocks while the autoplayer shoots it up.
shot traffic "$work/traffic" 14 --mission 6 --autoplay
# The main menu once its opening has played.
shot menu "$work/menu" 6
# The autoplayer finishes mission 2; the run ends on its results screen. The same player,
# now with missions up to 3 open, then opens the story mission list from the main menu.
shot results "$work/played" 40 --mission 2 --autoplay
cp -r "$work/played" "$work/list"
cp -r "$work/played" "$work/medals"
shot mission-list "$work/list" 6 --input "$inputs/menu-to-mission-list.txt"
# The medals screen of that player once its reveal is over: the medals won bright, the rest dimmed.
shot medals "$work/medals" 5 --input "$inputs/menu-to-medals.txt"
# The shop, from the main menu, once its opening has played.
shot shop "$work/shop" 4 --input "$inputs/menu-to-shop.txt"
# The shop's Skins tab: the hero in the look he wears, which offers no purchase.
shot shop-skins "$work/skins" 5 --input "$inputs/menu-to-shop-skins.txt"
# Two installs on one cloud folder: a newcomer's game starts once and signs in; then the player who
# finished mission 2 signs in to the same folder and opens the leaderboards, where both are ranked,
# and afterwards opens the profile and picks the fourth head picture.
mkdir -p "$work/newcomer"
"$game" --headless --seed 7 --data-dir "$work/newcomer" --cloud-dir "$work/cloud" --seconds 3 >"$out/newcomer.out" 2>&1
cp -r "$work/played" "$work/ranks"
shot leaderboard "$work/ranks" 5 --cloud-dir "$work/cloud" --input "$inputs/menu-to-leaderboard.txt"
shot profile "$work/ranks" 5 --cloud-dir "$work/cloud" --input "$inputs/menu-to-profile.txt"
# Battle mode: Map1's first wave working its way forward from wall to crate against the autoplayer.
shot battle-cover "$work/battle-cover" 21 --scene Map1 --autoplay
# A zombie wave closing in on the hero at night on MapZombie1.
shot zombie-wave "$work/zombie-wave" 16 --scene MapZombie1 --autoplay
# The autoplayer wins Map1; the run ends on the battle's end panel with its reward counted up.
shot battle-end "$work/battle-end" 52 --scene Map1 --autoplay
# A player who owns a vehicle from the shop finds it beside him as a mission starts ("FirstVelchile"
# in the preference store: ShopItem5 the sports car, ShopItem23 the tank). He gets in and drifts
# the car through the first street, leaving skid marks; in the tank he turns the turret and fires.
owns() {
  mkdir -p "$1"
  "$game" --headless --data-dir "$1" --frames 1 >/dev/null 2>&1
  sqlite3 "$1/preferences.sqlite" "insert or replace into prefs values('FirstVelchile', 3, '$2')"
}
owns "$work/car" ShopItem5
shot car-drift "$work/car" 15.6 --mission 1 --input "$inputs/own-car-drift.txt"
owns "$work/tank" ShopItem23
shot tank-fire "$work/tank" 13.1 --mission 1 --input "$inputs/own-tank-fire.txt"
# Mission 28: the enemy helicopter hovering over the airfield while the autoplayer takes on its units.
shot helicopter "$work/helicopter" 20 --mission 28 --autoplay
# The settings screen from the menu's option row, every row showing the settings in force.
shot settings "$work/settings" 5 --input "$inputs/menu-to-settings.txt"
# The seven-day reward of a fresh player: day 1 to collect, the other days counting down.
shot daily-reward "$work/daily" 5 --input "$inputs/menu-to-daily-reward.txt"
# The prize wheel after the day's free draw has stopped on its prize and paid it.
shot lucky-draw "$work/wheel" 20 --input "$inputs/menu-to-lucky-draw.txt"
# A first start's main menu with the recommended-game panel over it (the shipped configuration).
shot recommended "$work/recommended" 6
# The rewarded clip of the menu's video button, a few seconds in: a scene of the game's features,
# the progress bar, the countdown and the skip button.
shot rewarded-video "$work/video" 8 --input "$inputs/menu-video-reward.txt"
# Touch builds ("Platform Android" in a copy of the content): the sports car the player owns,
# driven on the car's sticks (the aiming stick gone), and his helicopter up over the street.
touch="$work/touch-content"
cp -r content "$touch"
sed -i 's/^Platform PC/Platform Android/' "$touch/Data/Globals.txt"
owns "$work/touch-car" ShopItem5
shot touch-car "$work/touch-car" 17.1 --mission 1 --content "$touch" --input "$inputs/touch-car-drive.txt"
owns "$work/touch-helicopter" ShopItem21
shot touch-helicopter "$work/touch-helicopter" 17.8 --mission 1 --content "$touch" --input "$inputs/touch-helicopter.txt"
