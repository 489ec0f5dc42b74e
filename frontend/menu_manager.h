// The main menu: panels, the game-wide sound switch, level buttons by progress, and starting a race.
#pragma once

#include <string>
#include <vector>

#include "engine/effects.h"
#include "engine/type_registry.h"
#include "engine/visuals.h"
#include "game/menu_statics.h"

namespace ps {

// Derives from MenuStatics so that `MenuManager::CurrentLevel` is the same class-wide value the race reads.
class MenuManager : public Component, public MenuStatics {
 public:
  static constexpr std::string_view kTypeName = "MenuManager";
  static void reflect(TypeBuilder<MenuManager>& b);

  static constexpr double kLoadingSeconds = 2.0;

  static inline bool IsSound = true;  // class-wide, never saved

  ObjRef levelpanel;
  ObjRef loading;
  ObjRef menupanel;
  ObjRef storepanel;
  ObjRef privacypanel;
  ObjRef exitpanel;
  std::vector<ObjRef> levelsbtn;
  CompRef<AudioSource> menu;
  CompRef<AudioSource> buttonclick;
  CompRef<Image> Soundbtn;
  std::vector<std::string> SoundOnOff;
  // Store pages, from the deployment settings; only http and https addresses open.
  std::string more_games_url;
  std::string rate_url;

  void on_load() override;
  void on_start() override;

  void play();
  void storeback();
  void selectcar();
  void level_back();
  void privacy();
  void privacyback();
  void exit();
  void no();
  void yes();
  void more();
  void rate();
  void OnClickSound();
  void load_level(int lvl);

 private:
  void unlocklevels();
  void loadlevel();
  void show_sound(bool on);
};

}  // namespace ps
