# SPDX-License-Identifier: GPL-2.0-or-later
# Runs one fuzz target for a bounded time and fails on any finding (cmake -P).
#   FUZZER   the fuzz target            SEEDS    the committed seed corpus
#   WORK     a working folder           OPTIONS  libFuzzer options, separated by "|"
# The working corpus starts afresh from the seeds each run; a failing input is written to WORK
# (crash-*, timeout-*, oom-*) and stays there.
string(REPLACE "|" ";" options "${OPTIONS}")
file(REMOVE_RECURSE ${WORK}/corpus)
file(MAKE_DIRECTORY ${WORK}/corpus)

execute_process(
  COMMAND ${FUZZER} ${options} -artifact_prefix=${WORK}/ ${WORK}/corpus ${SEEDS}
  RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "${FUZZER} reported a finding (exit ${result}); the input is in ${WORK}. "
                      "Reproduce with: ${FUZZER} <input>")
endif()
