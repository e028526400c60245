# SPDX-License-Identifier: GPL-2.0-or-later
# Checks each catalogue in po/: msgfmt --check passes and reports no untranslated or fuzzy
# message, and every message that xgettext finds in the sources now is translated in it (so a
# new text in the code fails here until the catalogue has it). The committed template must hold
# every message too.
file(REMOVE_RECURSE ${WORK_DIR})
file(MAKE_DIRECTORY ${WORK_DIR})
list(TRANSFORM SOURCE_GLOBS PREPEND ${SOURCE_DIR}/ OUTPUT_VARIABLE globs)
file(GLOB_RECURSE sources RELATIVE ${SOURCE_DIR} ${globs})
list(SORT sources)
execute_process(
  COMMAND ${XGETTEXT} ${XGETTEXT_ARGS} -o ${WORK_DIR}/sources.pot ${sources}
  WORKING_DIRECTORY ${SOURCE_DIR}
  RESULT_VARIABLE status ERROR_VARIABLE errors)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "xgettext failed: ${errors}")
endif()

set(failed FALSE)
execute_process(
  COMMAND ${MSGCMP} --use-untranslated ${SOURCE_DIR}/po/morvane.pot ${WORK_DIR}/sources.pot
  RESULT_VARIABLE status ERROR_VARIABLE errors)
if(NOT status EQUAL 0)
  message(SEND_ERROR "po/morvane.pot lacks messages of the sources; run the morvane-pot target:\n${errors}")
  set(failed TRUE)
endif()

foreach(lang IN LISTS LANGUAGES)
  set(po ${SOURCE_DIR}/po/${lang}.po)
  execute_process(
    COMMAND ${MSGFMT} --check --statistics -o ${WORK_DIR}/${lang}.mo ${po}
    RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE statistics)
  message(STATUS "${lang}: ${statistics}")
  if(NOT status EQUAL 0)
    message(SEND_ERROR "msgfmt --check failed on ${lang}.po:\n${statistics}")
    set(failed TRUE)
  elseif(statistics MATCHES "untranslated|fuzzy" OR NOT statistics MATCHES "translated")
    message(SEND_ERROR "${lang}.po is not complete: ${statistics}")
    set(failed TRUE)
  endif()
  execute_process(
    COMMAND ${MSGCMP} ${po} ${WORK_DIR}/sources.pot
    RESULT_VARIABLE status ERROR_VARIABLE errors)
  if(NOT status EQUAL 0)
    message(SEND_ERROR "${lang}.po lacks a translation of a message in the sources:\n${errors}")
    set(failed TRUE)
  endif()
endforeach()
if(failed)
  message(FATAL_ERROR "the catalogues do not match the sources")
endif()
