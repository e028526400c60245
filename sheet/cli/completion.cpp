// SPDX-License-Identifier: GPL-2.0-or-later
#include "sheet/cli/completion.h"

#include "calc/shape_presets.h"
#include "calc/wind_load_2012.h"
#include "sheet/cli/options.h"

namespace sheet {

namespace {

// The patterns of a case label that name an option: "-c|--category".
std::string CasePattern(const OptionRow& o) {
  std::string pattern;
  if (o.shortName != 0) pattern += std::string("-") + o.shortName + "|";
  return pattern + "--" + o.name;
}

std::string Words2001() {
  std::string words;
  for (const calc::ShapePreset& p : calc::ShapePresets())
    words += (words.empty() ? "" : " ") + std::string(p.name);
  return words;
}

std::string Words2012() {
  std::string words;
  for (const calc::code2012::LocalPreset& p : calc::code2012::LocalPresets()) {
    words += (words.empty() ? "" : " ") + std::string(p.name);
  }
  return words;
}

}  // namespace

std::string BashCompletionScript() {
  std::string longOptions;
  std::string valueCases;
  std::string freeValues;  // options whose value is a number or any text: nothing to offer
  for (const OptionRow& o : OptionTable()) {
    longOptions += (longOptions.empty() ? "" : " ") + std::string("--") + o.name +
                   (o.argument != nullptr ? "=" : "");
    if (o.argument == nullptr) continue;
    if (o.id == OptionId::kShape) {
      valueCases += "        " + CasePattern(o) +
                    ")\n"
                    "            if _morvane_sheet_code_2012; then\n"
                    "                COMPREPLY=($(compgen -W '" +
                    Words2012() +
                    "' -- \"$cur\"))\n"
                    "            else\n"
                    "                COMPREPLY=($(compgen -W '" +
                    Words2001() +
                    "' -- \"$cur\"))\n"
                    "            fi\n"
                    "            return\n"
                    "            ;;\n";
    } else if (o.completesFiles) {
      valueCases += "        " + CasePattern(o) +
                    ")\n            _filedir\n            return\n            ;;\n";
    } else if (!o.choices.empty()) {
      valueCases += "        " + CasePattern(o) + ")\n            COMPREPLY=($(compgen -W '" +
                    o.choices + "' -- \"$cur\"))\n            return\n            ;;\n";
    } else {
      freeValues += (freeValues.empty() ? "" : "|") + CasePattern(o);
    }
  }
  if (!freeValues.empty()) {
    valueCases += "        " + freeValues + ")\n            return\n            ;;\n";
  }

  return "# SPDX-License-Identifier: GPL-2.0-or-later\n"
         "# bash completion for morvane-sheet; generated from its option table at build time.\n"
         "\n"
         "# Whether the words typed so far choose --code 2012 (the last --code counts).\n"
         "_morvane_sheet_code_2012()\n"
         "{\n"
         "    local i code=2001\n"
         "    for ((i = 1; i < cword; i++)); do\n"
         "        case ${words[i]} in\n"
         "            --code=*) code=${words[i]#--code=} ;;\n"
         "            --code) code=${words[i + 1]-} ;;\n"
         "        esac\n"
         "    done\n"
         "    [[ $code == 2012 ]]\n"
         "}\n"
         "\n"
         "_morvane_sheet()\n"
         "{\n"
         "    local cur prev words cword split\n"
         "    _init_completion -s || return\n"
         "\n"
         "    case $prev in\n" +
         valueCases +
         "    esac\n"
         "\n"
         "    $split && return\n"
         "\n"
         "    if [[ $cur == -* ]]; then\n"
         "        COMPREPLY=($(compgen -W '" +
         longOptions +
         "' -- \"$cur\"))\n"
         "        [[ ${COMPREPLY-} == *= ]] && compopt -o nospace\n"
         "    fi\n"
         "} &&\n"
         "    complete -F _morvane_sheet morvane-sheet\n";
}

}  // namespace sheet
