/*
 * Moves the player between the main menu's panels by turning one object off and another on. The
 * way to a race runs from play() through the store and the level panel to load_level(), which
 * shows the loading panel and has loadlevel() change the scene after a delay. The saved sound
 * value, 0 for on and 1 for off, is applied as the scene loads and starts, and OnClickSound()
 * keeps it in step with IsSound and the button's picture.
 */
#include "frontend/menu_manager.h"

#include "ads/ad_manager.h"
#include "engine/button.h"
#include "engine/engine.h"
#include "game/saved.h"
#include "game/scenes.h"

namespace ps {

void MenuManager::reflect(TypeBuilder<MenuManager>& b) {
  using M = MenuManager;
  b.field("levelpanel", &M::levelpanel)
      .field("loading", &M::loading)
      .field("menupanel", &M::menupanel)
      .field("storepanel", &M::storepanel)
      .field("privacypanel", &M::privacypanel)
      .field("exitpanel", &M::exitpanel)
      .field("levelsbtn", &M::levelsbtn)
      .field("menu", &M::menu)
      .field("buttonclick", &M::buttonclick)
      .field("Soundbtn", &M::Soundbtn)
      .field("SoundOnOff", &M::SoundOnOff)
      .field("more_games_url", &M::more_games_url)
      .field("rate_url", &M::rate_url)
      .op("play", &M::play)
      .op("storeback", &M::storeback)
      .op("selectcar", &M::selectcar)
      .op("level_back", &M::level_back)
      .op("privacy", &M::privacy)
      .op("privacyback", &M::privacyback)
      .op("exit", &M::exit)
      .op("no", &M::no)
      .op("yes", &M::yes)
      .op("more", &M::more)
      .op("rate", &M::rate)
      .op("OnClickSound", &M::OnClickSound)
      .op("load_level", &M::load_level)
      .op("loadlevel", &M::loadlevel);
}

void MenuManager::on_load() {
  if (!saved::kSound.present(engine())) saved::kSound.write(engine(), 0);
  // The music starts as the scene loads, and a window mixes sound between frames, before the start below:
  // a sound switched off already holds then, or the menu opens with a blip of its music.
  if (saved::kSound.read(engine()) == 1) engine().set_audio_paused(true);
}

// IsSound outlives the scene but is not saved, so it is set again here from the saved value. A
// value other than 0 or 1 would leave the audio, the picture and IsSound as they were.
void MenuManager::on_start() {
  unlocklevels();
  buttonclick->stop();
  int sound = saved::kSound.read(engine());
  if (sound == 0) {
    engine().set_audio_paused(false);
    show_sound(true);
  } else if (sound == 1) {
    engine().set_audio_paused(true);
    show_sound(false);
  }
  AdManager& ads = ad_instance();
  ads.showBanner();
  ads.hideRectangle();
  ads.hidebaraBanner();
}

// SoundOnOff must hold the "on" picture first and the "off" picture second; OnClickSound() relies
// on the same order.
void MenuManager::show_sound(bool on) {
  Soundbtn->sprite = at(SoundOnOff, on ? 0 : 1);
  IsSound = on;
}

// Button i can be pressed while i is at most the saved level: with 2 saved, buttons 0, 1 and 2
// respond and button 3 does not. It runs from on_start() alone, so later progress shows when the
// menu next starts.
void MenuManager::unlocklevels() {
  engine().log().info("1111");
  int unlocked = saved::kUnlockLevel.read(engine());
  for (std::size_t i = 0; i < levelsbtn.size(); ++i) {
    engine().log().info("2222");
    levelsbtn[i]->require_component<Button>().interactable = static_cast<int>(i) <= unlocked;
  }
}

void MenuManager::play() {
  storepanel->set_active(true);
  menupanel->set_active(false);
  ad_instance().hideBanner();
}

void MenuManager::storeback() {
  storepanel->set_active(false);
  menupanel->set_active(true);
}

void MenuManager::selectcar() {
  storepanel->set_active(false);
  levelpanel->set_active(true);
}

void MenuManager::level_back() {
  levelpanel->set_active(false);
  storepanel->set_active(true);
}

void MenuManager::privacy() {
  menupanel->set_active(false);
  privacypanel->set_active(true);
}

void MenuManager::privacyback() {
  privacypanel->set_active(false);
  menupanel->set_active(true);
}

void MenuManager::exit() {
  menupanel->set_active(false);
  exitpanel->set_active(true);
  AdManager& ads = ad_instance();
  ads.ShowInterstitail();
  ads.hideBanner();
}

void MenuManager::no() {
  exitpanel->set_active(false);
  menupanel->set_active(true);
  ad_instance().showBanner();
}

void MenuManager::yes() {
  engine().device().quit();
  menu->stop();
}

void MenuManager::more() {
  engine().device().open_url(more_games_url);
}
void MenuManager::rate() {
  engine().device().open_url(rate_url);
}

// IsSound holds the state before the press until the last line flips it, so the branch taken is
// the one that leaves that state.
void MenuManager::OnClickSound() {
  if (IsSound) {
    engine().set_audio_paused(true);
    saved::kSound.write(engine(), 1);
    Soundbtn->sprite = at(SoundOnOff, 1);
    engine().log().info("sound Off");
  } else {
    engine().set_audio_paused(false);
    saved::kSound.write(engine(), 0);
    Soundbtn->sprite = at(SoundOnOff, 0);
    engine().log().info("sound On");
  }
  IsSound = !IsSound;
}

void MenuManager::load_level(int lvl) {
  // Must be set before the loading panel is enabled: LoadingScreen reads the level in its
  // on_enable() and would otherwise show the previous one.
  CurrentLevel = lvl;
  engine().log().info("Current level is " + std::to_string(CurrentLevel));
  saved::kSelectedLevel.write(engine(), lvl);
  levelpanel->set_active(false);
  loading->set_active(true);
  // The loading panel stays up for kLoadingSeconds, 2, before loadlevel() asks for the race scene.
  invoke(&MenuManager::loadlevel, kLoadingSeconds);
  ad_instance().showBanner();
}

void MenuManager::loadlevel() {
  engine().load_scene(scenes::kRace.index);
  menu->stop();
}

}  // namespace ps
