/*
 * Builds two texts as strings, a manual page and a bash script, and leaves writing them to the
 * caller. Both walk cli_options() when called, so a row added to that table turns up in both
 * without a change here. Strings from the tables and the arguments pass through roff() on their
 * way into the page, while the fixed text around them carries its own escapes. Nothing is kept
 * between calls.
 */
#include "app/cli_docs.h"

#include <map>

#include "app/cli_table.h"
#include "race/level_catalogue.h"

namespace ps {

namespace {

// Text safe in man(7): backslashes and hyphens escaped, no line starting with a control character.
std::string roff(const std::string& text) {
  std::string out;
  for (char c : text) {
    if (c == '\\')
      out += "\\e";
    else if (c == '-')
      out += "\\-";
    else
      out += c;
  }
  // Only the first character is checked, so the text must be a single line; ".5" becomes "\&.5",
  // where \& prints nothing.
  if (!out.empty() && (out[0] == '.' || out[0] == '\'')) out.insert(0, "\\&");
  return out;
}

}  // namespace

std::string man_page(const std::string& version, const std::string& examples_dir) {
  std::string m = ".TH PATHSPRINT 6 \"\" \"pathsprint " + roff(version) + "\" \"Games\"\n";
  m += ".SH NAME\npathsprint \\- hold to run and race three runners to the finish\n";
  m += ".SH SYNOPSIS\n.B pathsprint\n.RI [ options ]\n";
  m +=
      ".SH DESCRIPTION\n"
      "A 3D racing game played with one control: your runner moves while you hold it and stops the moment "
      "you let go.\nDodge the obstacles, beat up to three opponents over " +
      std::to_string(levels::kLastLevel + 1) +
      " levels and spend your winnings on new runners in the store.\n.PP\n"
      "Started from a desktop, the game opens a window.\n"
      "With \\-\\-headless it runs without one, in fixed frames, driven by a script, a recording or its bot, "
      "and prints what happens.\n"
      "The advertisements and usage statistics are simulated inside the game: nothing is sent off the "
      "machine.\n";
  m += ".SH OPTIONS\n";
  // The macro depends on the value: a flag gets .B, while --seed gives .BI "\-\-seed " "N". .BI
  // joins its arguments without a gap, so the space has to sit inside the first pair of quotes.
  for (const CliOption& o : cli_options()) {
    m +=
        ".TP\n" +
        (o.value.empty() ? ".B " + roff(o.name) : ".BI \"" + roff(o.name) + " \" \"" + roff(o.value) + "\"") +
        "\n";
    m += roff(o.help) + "\n";
  }
  m += ".PP\nEvery option takes its value after a space or after \\(aq=\\(aq (\\-\\-seed=5).\n";
  m += ".SH EXIT STATUS\n";
  for (const ExitStatus& e : exit_statuses())
    m += ".TP\n.B " + std::to_string(e.code) + "\n" + roff(e.meaning) + "\n";
  m +=
      ".SH FILES\n"
      ".TP\n.I $XDG_DATA_HOME/pathsprint\n"
      "The saves (prefs.db) and the analytics queue; ~/.local/share/pathsprint when XDG_DATA_HOME is unset.\n"
      ".TP\n.I $XDG_STATE_HOME/pathsprint/pathsprint.log\n"
      "The log; under ~/.local/state when XDG_STATE_HOME is unset.\n"
      ".TP\n.I $XDG_CONFIG_HOME/pathsprint/settings.json\n"
      "The window settings; under ~/.config when XDG_CONFIG_HOME is unset.\n";
  m += ".SH EXAMPLES\n"
       "The scripts in\n.I " +
       roff(examples_dir) +
       "\nshow the script language; one plays the first race and checks the win:\n"
       ".PP\n.nf\npathsprint \\-\\-headless \\-\\-data\\-dir /tmp/ps \\e\n"
       "    \\-\\-script " +
       roff(examples_dir) +
       "/first_win.script\n"
       "pathsprint \\-\\-headless \\-\\-race all    # the bot plays every level\n.fi\n";
  return m;
}

std::string bash_completion() {
  // Option names by the kind of value they take, joined with "|" to serve as bash case patterns:
  // folder becomes "--data-dir|--content".
  std::map<OptionValue, std::string> takes;
  std::string all;
  for (const CliOption& o : cli_options()) {
    takes[o.kind] += (takes[o.kind].empty() ? "" : "|") + o.name;
    // The "=" marks an option that takes a value; the script tests for it later to leave out the
    // space after the word.
    all += (all.empty() ? "" : " ") + o.name + (o.value.empty() ? "" : "=");
  }
  std::string levels = "all";
  for (int l = 0; l <= levels::kLastLevel; ++l) levels += " " + std::to_string(l);
  std::string s = "# bash completion for pathsprint, written from its option table\n";
  s += "_pathsprint() {\n"
       "  local cur prev words cword split\n"
       "  _init_completion -s || return\n"
       "  case $prev in\n";
  // Each kind looked up from here on needs at least one option in the table: an empty string would
  // leave a case pattern with nothing in it, which bash rejects as a syntax error.
  s += "  " + takes[OptionValue::folder] + ")\n    _filedir -d\n    return\n    ;;\n";
  s += "  " + takes[OptionValue::file] + ")\n    _filedir\n    return\n    ;;\n";
  s += "  " + takes[OptionValue::level] + ")\n    COMPREPLY=($(compgen -W '" + levels +
       "' -- \"$cur\"))\n    return\n    ;;\n";
  // Free values such as a seed return with no suggestion, rather than falling through to the
  // option names.
  s += "  " + takes[OptionValue::number] + "|" + takes[OptionValue::size] + "|" +
       takes[OptionValue::seconds_and_file] + ")\n    return\n    ;;\n";
  // With --seed=5, _init_completion -s sets split and puts the option in prev, so a value the case
  // did not handle ends here. The file after --screenshot-after needs its own test because prev is
  // then the seconds; cword must be at least 2 for the index to exist.
  s += "  esac\n"
       "  $split && return\n"
       "  # the file after --screenshot-after S\n"
       "  if [[ $cword -ge 2 && ${words[cword - 2]} == @(" +
       takes[OptionValue::seconds_and_file] +
       ") ]]; then\n"
       "    _filedir png\n"
       "    return\n"
       "  fi\n"
       "  if [[ $cur == -* ]]; then\n"
       "    COMPREPLY=($(compgen -W '" +
       all +
       "' -- \"$cur\"))\n"
       "    [[ ${COMPREPLY-} == *= ]] && compopt -o nospace\n"
       "  fi\n"
       "}\n"
       "complete -F _pathsprint pathsprint\n";
  return s;
}

}  // namespace ps
