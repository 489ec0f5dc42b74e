// pathsprint in a browser page: the arguments page.js made of the address's query (the content and the
// saves folder, --script, --seed, --race), the same runtime as the desktop, and the browser's display loop.
#include <emscripten.h>
#include <emscripten/html5.h>

#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/cli.h"
#include "app/players.h"
#include "app/runtime/runtime.h"
#include "app/script/script.h"
#include "app/script/script_player.h"
#include "app/web/page_hook.h"
#include "app/web/pointer_gate.h"
#include "app/web/web_game.h"
#include "engine/log.h"

namespace {

using namespace ps;

// Everything of the running page; it lives until the page goes.
struct Page {
  std::unique_ptr<Runtime> rt;
  Players players;
  std::unique_ptr<PointerGate> gate;
  std::unique_ptr<WebGame> game;
};

Page* the_page = nullptr;

// Each display refresh with its timestamp, so the fixed frames follow the refreshes, not the moment the
// browser got round to the callback.
EM_BOOL refresh(double time_ms, void*) {
  return the_page->game->refresh(time_ms / 1000.0) ? EM_TRUE : EM_FALSE;
}

// A run that ends before the loop starts (bad arguments, a malformed script, bad content).
int end_before_start(int code, const std::string& what) {
  page::console_line(true, "pathsprint: " + what);
  page::set_result(false, code, what);
  return code;
}

int start(const std::vector<std::string>& args) {
  CliOptions cli;
  try {
    cli = parse_cli(args);
  } catch (const UsageError& e) {
    return end_before_start(2, e.what());
  }
  auto* p = new Page;
  the_page = p;
  try {
    std::optional<Script> script;
    if (cli.script) script = load_script(*cli.script);
    RuntimeOptions ro;
    ro.content_dir = cli.content_dir.value_or("/content");
    ro.data_dir = cli.data_dir.value_or("/data");
    ro.seed = cli.seed.value_or(1);
    ro.console_log = [](const LogLine& l) {
      page::console_line(l.level == LogLevel::Error, log_line_text(l));
    };
    p->rt = std::make_unique<Runtime>(ro);
    if (script && !ScriptPlayer::run_prelude(*p->rt, *script))
      return end_before_start(p->rt->exit_code(), p->rt->finish_message());
    p->players = start_players(*p->rt, cli.race, std::move(script), cli.autoplay);
    if (ScriptPlayer* player = p->players.script.get()) {
      p->gate = std::make_unique<PointerGate>(*p->rt);
      player->set_pointer_gate(
          [gate = p->gate.get()](const std::string& name, Button& control, PointerPhase phase, bool tap) {
            return gate->perform(name, control, phase, tap);
          });
    }
    p->game = std::make_unique<WebGame>(*p->rt, p->gate.get());
    // Only now: the page answers through `the_page->game`, and an answer while it was being made was lost,
    // so the first layout ignored the notch until the screen turned.
    page::request_insets();
  } catch (const std::exception& e) {
    return end_before_start(2, e.what());
  }
  emscripten_request_animation_frame_loop(refresh, nullptr);
  return 0;
}

}  // namespace

extern "C" {

EMSCRIPTEN_KEEPALIVE void ps_pointer(int down, int id, int mouse, double x, double y) {
  if (the_page && the_page->game) the_page->game->pointer(down != 0, id, mouse != 0, x, y);
}

EMSCRIPTEN_KEEPALIVE void ps_insets(double left, double right, double bottom, double top) {
  if (the_page && the_page->game) the_page->game->set_insets(left, right, bottom, top);
}

EMSCRIPTEN_KEEPALIVE void ps_page_hidden(int hidden) {
  if (the_page && the_page->game) the_page->game->page_hidden(hidden != 0);
}

}  // extern "C"

int main(int argc, char** argv) {
  return start(std::vector<std::string>(argv + 1, argv + argc));
}
