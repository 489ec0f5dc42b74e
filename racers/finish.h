// finish: the finish line; the first runner across freezes the other side of the race.
#pragma once

#include "engine/type_registry.h"
#include "race/opponents.h"

namespace ps {

class finish : public Component {
 public:
  static constexpr std::string_view kTypeName = "finish";
  static void reflect(TypeBuilder<finish>& b) {
    b.state("player", &finish::player)
        .state("oppoch1", &finish::oppoch1)
        .state("oppoch2", &finish::oppoch2)
        .state("oppoch3", &finish::oppoch3);
  }

  ObjRef player;
  ObjRef oppoch1, oppoch2, oppoch3;

  static inline finish* instance = nullptr;

  void on_start() override;
  void on_trigger_enter(GameObject& other) override;

 private:
  OpponentFields opponents() { return {&oppoch1, &oppoch2, &oppoch3}; }
};

}  // namespace ps
